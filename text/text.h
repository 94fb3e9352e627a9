#pragma once
// Texts, byte arrays and the operations on them.
//
// A text is a zero-terminated run of bytes in a block (char*); a byte array is
// one block laid out as int32 LE 1, int32 LE n, then n bytes that may include
// zeros. Null stands for an absent value, which every operation treats as
// empty. Results are new blocks owned by the caller (release with free_block)
// or null where the result would be empty; arguments are only read.
//
// Positions and lengths count bytes, are 1-based, and -1 means not found.
// Searches step one character at a time: a byte of 0x80 or more is taken
// together with the byte after it, and such a byte right before the
// terminating zero ends the scan. Case folding touches only A-Z.

#include <cstdint>
#include <initializer_list>

struct ByteArray;  // opaque: only reached through the functions below

// Size of a byte array's header (the 1 and the count) in bytes.
constexpr int32_t byte_array_header_size = 8;

// A new byte array holding a copy of `count` bytes; always a block.
ByteArray* make_byte_array(const void* data, int32_t count);
// The byte array made in place from `block`, whose first
// byte_array_header_size bytes are room for the header and whose next
// `count` (0 or more) bytes are the bytes: the header is written, nothing is
// copied, and the block is the byte array from then on.
ByteArray* byte_array_in_block(void* block, int32_t count);
// The number of bytes a byte array holds; 0 for an absent one.
int32_t byte_array_count(const ByteArray* bytes);
// The first of its bytes; null for an absent one.
const unsigned char* byte_array_data(const ByteArray* bytes);

// The bytes up to the first zero (or all of them) as a new text; null when
// that leaves nothing.
char* make_text(const ByteArray* bytes);
// A new copy of `text`; null when it is empty.
char* make_text(const char* text);

// The parts one after the other in one new block; never null.
char* join_texts(std::initializer_list<const char*> parts);

// Number of bytes before the terminating zero; 0 for null.
int32_t count_bytes(const char* text);

// Position of the first occurrence of `search` at or after `start` (values of
// 1 or less search from the first byte), or -1. Folds A-Z only when
// `fold_case` is exactly 1.
int32_t locate_text(const char* text, const char* search, int32_t start = 0, int32_t fold_case = 0);

// `count` bytes from position `start`, clipped at the end; null when `start`
// is outside the text or `count` is 0 or less.
char* slice_text(const char* text, int32_t start, int32_t count);

// `text` with occurrences of `search` (from `start`, at most `limit` of them
// when limit >= 0) replaced by `replacement`. Compares bytes exactly when
// `case_sensitive` is non-zero, else folds A-Z. Null when the result is empty.
char* substitute_text(const char* text, const char* search, const char* replacement = nullptr,
                      int32_t start = 0, int32_t limit = -1, int32_t case_sensitive = 0);
