// Making, joining, measuring and cutting texts: plain bytes, no character steps.
#include <cstring>

#include "text/block.h"
#include "text/text.h"

namespace {

// A new text of `length` bytes copied from `bytes`; null when length is 0.
char* copy_to_text(const void* bytes, int32_t length) {
  // Every empty result from make_text and slice_text returns null here, before any allocation.
  if (length <= 0) return nullptr;
  // length + 1 would overflow int32 at INT32_MAX, so that length goes straight to fail_allocation,
  // which does not return.
  if (length == INT32_MAX) fail_allocation(int64_t{length} + 1);
  auto* text = static_cast<char*>(allocate_block(length + 1));
  std::memcpy(text, bytes, static_cast<size_t>(length));
  text[length] = '\0';
  return text;
}

}  // namespace

int32_t count_bytes(const char* text) {
  return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}

char* make_text(const ByteArray* bytes) {
  const int32_t count = byte_array_count(bytes);
  if (count <= 0) return nullptr;
  const unsigned char* data = byte_array_data(bytes);
  // The search is bounded by count because a byte array's bytes carry no terminator; a zero inside
  // them cuts the text short.
  const void* zero = std::memchr(data, 0, static_cast<size_t>(count));
  const int32_t length = zero ? static_cast<int32_t>(static_cast<const unsigned char*>(zero) - data) : count;
  return copy_to_text(data, length);
}

char* make_text(const char* text) {
  return copy_to_text(text, count_bytes(text));
}

char* join_texts(std::initializer_list<const char*> parts) {
  int64_t total = 0;
  for (const char* part : parts) total += count_bytes(part);
  // The total is summed in 64 bits so that many long parts cannot wrap before this check.
  if (total + 1 > INT32_MAX) fail_allocation(total + 1);
  auto* joined = static_cast<char*>(allocate_block(static_cast<int32_t>(total + 1)));
  char* end = joined;
  for (const char* part : parts) {
    const int32_t length = count_bytes(part);
    if (length > 0) std::memcpy(end, part, static_cast<size_t>(length));
    end += length;
  }
  *end = '\0';
  return joined;
}

char* slice_text(const char* text, int32_t start, int32_t count) {
  const int32_t length = count_bytes(text);
  if (start < 1 || start > length || count <= 0) return nullptr;
  const int32_t available = length - start + 1;
  // Example: "abcdef", start 3, count 2 gives available 4, so two bytes are copied from offset 2,
  // giving "cd".
  return copy_to_text(text + (start - 1), count < available ? count : available);
}
