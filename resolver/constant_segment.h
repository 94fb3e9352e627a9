#pragma once
// The program's constant segment: every literal the resolver uses, in one
// contiguous 92-byte array that is never released (free_block ignores it once
// its bounds are recorded at start).

#include <cstddef>

struct ByteArray;

extern const unsigned char constant_segment[92];
constexpr std::size_t constant_segment_size = sizeof(constant_segment);

extern const char* const empty_text;        // a single zero byte
extern const ByteArray* const empty_bytes;  // 01 00 00 00 00 00 00 00: no bytes
extern const char* const quote_word;        // five bytes that stand for a double quote in a marker
extern const char* const quote_text;        // the double quote alone
extern const char* const start_marker;      // var furl= + quote_word
extern const char* const end_marker;        // quote_word + ;</script>
extern const char* const base_address;      // 43 bytes, ends in a slash
