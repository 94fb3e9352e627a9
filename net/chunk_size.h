#pragma once
// The Content-Length value, read by one rule, and the read size it gives.

#include <cstdint>
#include <string_view>

// Largest read, and the read size used when no positive length is announced.
constexpr int32_t largest_chunk = 102400;
constexpr int32_t default_chunk = 10240;

// A Content-Length value read as a signed decimal: leading white space
// skipped, an optional sign, then the digits up to the first other character.
struct ContentLength {
  bool digits = false;    // at least one digit came
  bool negative = false;  // a minus sign came before the digits
  // Digits and nothing else but blanks around them: a length that frames a
  // body the way HTTP means it.
  bool plain = false;
  // The digits' value; INT64_MAX for numbers too large for it.
  int64_t number = 0;
};
ContentLength read_content_length(std::string_view value);

// The read size for a response whose Content-Length value is `content_length`
// (null when the response has none). A number n > 0 gives n + 1, at most
// largest_chunk; anything else (0, negative, no digits, no value) gives
// default_chunk. Numbers too large for any integer type count as very large,
// not as garbage.
int32_t chunk_size_for(const char* content_length);

// The body length that the Content-Length value `value` frames: the number
// when the value is plain, 0 included; else no_framed_length (the body then
// ends with the connection).
constexpr int64_t no_framed_length = -1;
int64_t framed_length(std::string_view value);
