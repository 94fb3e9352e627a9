#include "net/body_buffer.h"

#include <cstdlib>
#include <cstring>

#include "text/text.h"

namespace {

constexpr std::size_t growth_slack = 128;
// A byte array counts its bytes in 32 bits, its header included.
constexpr int64_t largest_body = INT32_MAX - byte_array_header_size;

}  // namespace

BodyBuffer::~BodyBuffer() { std::free(data_); }

bool BodyBuffer::append(const unsigned char* bytes, int32_t count) {
  if (count <= 0) return true;
  const int64_t new_size = int64_t{size_} + count;
  if (new_size > largest_body) return false;
  if (static_cast<std::size_t>(new_size) > capacity_) {
    const std::size_t new_capacity = static_cast<std::size_t>(new_size) + growth_slack;
    void* grown = std::realloc(data_, new_capacity);
    if (!grown) return false;
    data_ = static_cast<unsigned char*>(grown);
    capacity_ = new_capacity;
  }
  std::memcpy(data_ + size_, bytes, static_cast<std::size_t>(count));
  size_ = static_cast<int32_t>(new_size);
  return true;
}
