#include "net/body_buffer.h"

#include <algorithm>
#include <cstring>

#include "text/block.h"

namespace {

constexpr std::size_t growth_slack = 128;
// The first room the block gets when no length was announced.
constexpr int64_t first_room = int64_t{64} << 10;

}  // namespace

BodyBuffer::BodyBuffer(int32_t limit) : limit_(std::clamp(limit, 0, largest_body)) {}

BodyBuffer::~BodyBuffer() { free_block(block_); }

const unsigned char* BodyBuffer::data() const { return block_ ? block_ + byte_array_header_size : nullptr; }

// Gives the block room for `bytes` bytes after the header, keeping what it
// holds.
bool BodyBuffer::hold(int64_t bytes) {
  if (bytes <= held_) return true;
  void* grown = try_resize_block(block_, static_cast<int32_t>(bytes + byte_array_header_size));
  if (!grown) return false;
  block_ = static_cast<unsigned char*>(grown);
  held_ = bytes;
  return true;
}

bool BodyBuffer::reserve(int64_t bytes) { return hold(std::min<int64_t>(bytes, limit_)); }

// Room for `needed` bytes in all, within the limit. A growing block at least
// doubles, so that it moves seldom; past mapped_block_size a move shifts page
// mappings, not bytes.
bool BodyBuffer::make_room(int64_t needed) {
  if (needed <= held_) return true;
  if (needed > limit_) return false;
  const int64_t doubled = std::min<int64_t>(std::max(held_ * 2, first_room), limit_);
  return hold(std::max(needed, doubled)) || hold(needed);
}

unsigned char* BodyBuffer::space(int32_t wanted, int32_t& room) {
  room = 0;
  const int64_t left = int64_t{limit_} - size_;
  if (wanted <= 0 || left <= 0 || !make_room(int64_t{size_} + 1)) return nullptr;
  room = static_cast<int32_t>(std::min<int64_t>({wanted, held_ - size_, left}));
  return block_ + byte_array_header_size + size_;
}

void BodyBuffer::commit(int32_t count) {
  if (count <= 0) return;
  size_ += count;
  if (static_cast<std::size_t>(size_) > capacity_) capacity_ = static_cast<std::size_t>(size_) + growth_slack;
}

bool BodyBuffer::append(const unsigned char* bytes, int32_t count) {
  if (count <= 0) return true;
  if (!make_room(int64_t{size_} + count)) return false;
  std::memcpy(block_ + byte_array_header_size + size_, bytes, static_cast<std::size_t>(count));
  commit(count);
  return true;
}

ByteArray* BodyBuffer::release() {
  if (size_ == 0) {
    free_block(block_);
    block_ = nullptr;
    held_ = 0;
    capacity_ = 0;
    return nullptr;
  }
  // Room that was never filled goes back; if even that fails, the block
  // simply stays larger than its bytes.
  if (held_ > size_) {
    void* fitted = try_resize_block(block_, size_ + byte_array_header_size);
    if (fitted) block_ = static_cast<unsigned char*>(fitted);
  }
  ByteArray* bytes = byte_array_in_block(block_, size_);
  block_ = nullptr;
  held_ = 0;
  size_ = 0;
  capacity_ = 0;
  return bytes;
}
