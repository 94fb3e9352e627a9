#include "net/chunk_size.h"

namespace {

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int32_t chunk_size_for(const char* content_length) {
  if (!content_length) return default_chunk;
  const char* at = content_length;
  while (is_white(*at)) ++at;
  bool negative = false;
  if (*at == '+' || *at == '-') negative = *at++ == '-';
  // Accumulation stops growing once past the cap, so no digit count overflows.
  int64_t number = 0;
  bool digits = false;
  for (; *at >= '0' && *at <= '9'; ++at) {
    digits = true;
    if (number <= largest_chunk) number = number * 10 + (*at - '0');
  }
  if (!digits || negative || number <= 0) return default_chunk;
  return number >= largest_chunk ? largest_chunk : static_cast<int32_t>(number + 1);
}
