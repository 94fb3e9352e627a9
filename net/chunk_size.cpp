/*
 * Reads a Content-Length value by one rule into ContentLength. Both the read size and the framed
 * length come from that one reading.
 */
#include "net/chunk_size.h"

#include <cstdint>

#include "text/ascii.h"

ContentLength read_content_length(std::string_view value) {
  ContentLength length;
  std::string_view::size_type at = 0;
  while (at < value.size() && is_blank(value[at])) ++at;
  const bool signed_value = at < value.size() && (value[at] == '+' || value[at] == '-');
  if (signed_value) length.negative = value[at++] == '-';
  for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
    length.digits = true;
    const int digit = value[at] - '0';
    // Saturates instead of overflowing: once another digit would pass INT64_MAX, the number stays
    // at INT64_MAX.
    length.number = length.number > (INT64_MAX - digit) / 10 ? INT64_MAX : length.number * 10 + digit;
  }
  while (at < value.size() && is_blank(value[at])) ++at;
  length.plain = length.digits && !signed_value && at == value.size();
  return length;
}

int32_t chunk_size_for(const char* content_length) {
  if (!content_length) return default_chunk;
  const ContentLength length = read_content_length(content_length);
  if (!length.digits || length.negative || length.number <= 0) return default_chunk;
  // For example, "500" gives 501, and "200000" gives largest_chunk.
  return length.number >= largest_chunk ? largest_chunk : static_cast<int32_t>(length.number + 1);
}

int64_t framed_length(std::string_view value) {
  const ContentLength length = read_content_length(value);
  return length.plain ? length.number : no_framed_length;
}
