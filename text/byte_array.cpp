/*
 * Builds and reads byte arrays. Each is one block with an 8-byte header, the little-endian 32-bit
 * words 1 and the count, followed by the bytes. make_byte_array allocates the block and copies
 * into it, while byte_array_in_block writes only the header over a block that is already filled.
 * The readers decode the count or step past the header, and they treat null as empty.
 */
#include <cstring>

#include "text/block.h"
#include "text/text.h"

namespace {

const unsigned char* raw(const ByteArray* bytes) {
  return reinterpret_cast<const unsigned char*>(bytes);
}

// Writing low byte first, one byte at a time, makes the layout independent of the host's byte
// order and alignment.
void store_le32(unsigned char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t load_le32(const unsigned char* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

}  // namespace

ByteArray* make_byte_array(const void* data, int32_t count) {
  if (count < 0) count = 0;
  // A count above INT32_MAX - 8 would overflow count + header, so it ends the program through
  // fail_allocation instead.
  if (count > INT32_MAX - byte_array_header_size) fail_allocation(int64_t{count} + byte_array_header_size);
  auto* block = static_cast<unsigned char*>(allocate_block(count + byte_array_header_size));
  if (count > 0) std::memcpy(block + byte_array_header_size, data, static_cast<size_t>(count));
  return byte_array_in_block(block, count);
}

ByteArray* byte_array_in_block(void* block, int32_t count) {
  auto* raw_block = static_cast<unsigned char*>(block);
  store_le32(raw_block, 1);
  store_le32(raw_block + 4, static_cast<uint32_t>(count < 0 ? 0 : count));
  return reinterpret_cast<ByteArray*>(raw_block);
}

int32_t byte_array_count(const ByteArray* bytes) {
  if (!bytes) return 0;
  return static_cast<int32_t>(load_le32(raw(bytes) + 4));
}

const unsigned char* byte_array_data(const ByteArray* bytes) {
  return bytes ? raw(bytes) + byte_array_header_size : nullptr;
}
