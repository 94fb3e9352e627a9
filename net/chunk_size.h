#pragma once
// How many bytes the page fetch asks for in one read.

#include <cstdint>

// Largest read, and the read size used when no positive length is announced.
constexpr int32_t largest_chunk = 102400;
constexpr int32_t default_chunk = 10240;

// The read size for a response whose Content-Length value is `content_length`
// (null when the response has none). The value is read as a signed decimal:
// leading white space skipped, an optional sign, then the digits up to the
// first other character. A number n > 0 gives n + 1, at most largest_chunk;
// anything else (0, negative, no digits, no value) gives default_chunk.
// Numbers too large for any integer type count as very large, not as garbage.
int32_t chunk_size_for(const char* content_length);
