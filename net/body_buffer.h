#pragma once
// The growing buffer that gathers a page body and then becomes its byte
// array. The bytes are read straight into the block that will be the byte
// array, after room for its header, so the body is written into memory once.

#include <cstddef>
#include <cstdint>

#include "text/text.h"

// The most bytes a byte array holds: it counts its bytes in 32 bits, its
// header included.
constexpr int32_t largest_body = INT32_MAX - byte_array_header_size;

class BodyBuffer {
 public:
  // A buffer that holds at most `limit` bytes (at most largest_body).
  explicit BodyBuffer(int32_t limit = largest_body);
  BodyBuffer(const BodyBuffer&) = delete;
  BodyBuffer& operator=(const BodyBuffer&) = delete;
  ~BodyBuffer();

  // Makes room for `bytes` bytes in all (at most the limit) at once, as for
  // an announced length, so that the buffer never moves while they come.
  // False when memory cannot be had; the buffer is then as it was.
  bool reserve(int64_t bytes);

  // Appends `count` bytes. False, with nothing appended, when memory cannot
  // be had or the bytes would go past the limit.
  bool append(const unsigned char* bytes, int32_t count);

  // Room at the end for up to `wanted` more bytes, to be written there
  // directly and counted with commit(); the room may be smaller, never 0.
  // Null when the limit is reached or memory cannot be had.
  unsigned char* space(int32_t wanted, int32_t& room);
  // Counts `count` bytes written into the space as held.
  void commit(int32_t count);

  // The bytes as a new byte array owned by the caller, or null when there
  // are none; the buffer is empty afterwards. The block is the buffer's own:
  // nothing is copied.
  ByteArray* release();

  const unsigned char* data() const;
  int32_t size() const { return size_; }
  int32_t limit() const { return limit_; }
  // The room the Part's rule has enlarged the buffer to: whenever bytes do
  // not fit, the new length plus 128 bytes. Underneath, the block grows in
  // larger steps (and by moving page mappings once it is large), which the
  // Part leaves to the implementation.
  std::size_t capacity() const { return capacity_; }

 private:
  bool hold(int64_t bytes);
  bool make_room(int64_t needed);

  unsigned char* block_ = nullptr;  // the byte array's header room, then the bytes
  int64_t held_ = 0;                // bytes the block has room for after the header
  int32_t size_ = 0;
  std::size_t capacity_ = 0;
  int32_t limit_;
};
