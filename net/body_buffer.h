#pragma once
// The growing buffer that gathers a page body before it becomes a byte array.

#include <cstddef>
#include <cstdint>

class BodyBuffer {
 public:
  BodyBuffer() = default;
  BodyBuffer(const BodyBuffer&) = delete;
  BodyBuffer& operator=(const BodyBuffer&) = delete;
  ~BodyBuffer();

  // Appends `count` bytes. When they do not fit, the buffer is enlarged to
  // the new length plus 128 bytes, keeping what it holds. False, with
  // nothing appended, when memory cannot be had or the body would grow past
  // the largest byte array.
  bool append(const unsigned char* bytes, int32_t count);

  const unsigned char* data() const { return data_; }
  int32_t size() const { return size_; }
  // The room the buffer has been enlarged to.
  std::size_t capacity() const { return capacity_; }

 private:
  bool enlarge(std::size_t capacity);

  unsigned char* data_ = nullptr;
  int32_t size_ = 0;
  std::size_t capacity_ = 0;
  // When address space for the largest body could be reserved, data_ is that
  // reservation and `committed_` bytes of it are usable; else data_ comes
  // from malloc.
  bool reserved_ = false;
  void* reservation_ = nullptr;
  std::size_t committed_ = 0;
};
