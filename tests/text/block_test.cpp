/*
 * Exercises the block allocator. Freeing null or any byte of a recorded constant segment does
 * nothing. A failed allocation ends the process through a default message or an installed handler,
 * while the try_ variants return null instead. Byte arrays are laid out as a little-endian 1, then
 * the count, then the bytes. Blocks of mapped_block_size and up get mappings of their own on 2 MiB
 * boundaries, counted by mapped_block_count, and resizing keeps the bytes as a block moves between
 * the heap and a mapping.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

#include "text/block.h"
#include "text/text.h"

TEST(Block, FreeingNullOrAnAddressInsideTheConstantSegmentDoesNothing) {
  static const unsigned char segment[16] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 0};
  // Registering the range makes free_block ignore every address inside it: its start, middle and
  // last byte.
  record_constant_segment(segment, sizeof segment);
  free_block(nullptr);
  free_block(segment);
  free_block(segment + 9);
  free_block(segment + 15);
  EXPECT_EQ(segment[9], 'a');  // still there; a real free would have crashed under ASan
}

TEST(Block, AllocatedBlocksAreWritableToTheirSize) {
  // Size 0 must still give a non-null block; memset then writes nothing.
  for (int32_t size : {0, 1, 7, 4096}) {
    void* block = allocate_block(size);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, static_cast<size_t>(size));
    free_block(block);
  }
}

// ExitedWithCode(255) matches an exit status of -1, which is kept to its low eight bits.
TEST(BlockDeathTest, FailedAllocationEndsWithTheSizeInTheMessage) {
  // "分配 -5 字节内存失败!" in GBK, on standard error, exit code -1.
  EXPECT_EXIT(allocate_block(-5), ::testing::ExitedWithCode(255),
              "\xB7\xD6\xC5\xE4 -5 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!");
}

namespace {
// The handler receives the message text; exiting with its length lets the test tell from the exit
// code alone which message the allocator built.
[[noreturn]] void exit_with_message_length(const char* message) { std::_Exit(static_cast<int>(std::strlen(message))); }
}  // namespace

TEST(BlockDeathTest, FailedAllocationGoesThroughTheInstalledHandler) {
  // gtest runs the death-test statement in a child process, so installing the handler there leaves
  // later tests with the default one.
  EXPECT_EXIT(
      {
        set_allocation_failure_handler(exit_with_message_length);
        allocate_block(-1);
      },
      ::testing::ExitedWithCode(21), "");  // the GBK message for -1 is 21 bytes long
}

TEST(ByteArray, LayoutIsOneThenCountThenBytes) {
  const unsigned char bytes[] = {'a', 0, 'b'};
  ByteArray* array = make_byte_array(bytes, 3);
  const auto* raw = reinterpret_cast<const unsigned char*>(array);
  // A count of 1, then 3, each four bytes little-endian, then the bytes with their embedded zero.
  const unsigned char expected[] = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b'};
  EXPECT_EQ(std::memcmp(raw, expected, sizeof expected), 0);
  EXPECT_EQ(byte_array_count(array), 3);
  EXPECT_EQ(byte_array_data(array), raw + 8);
  free_block(array);

  EXPECT_EQ(byte_array_count(nullptr), 0);
  EXPECT_EQ(byte_array_data(nullptr), nullptr);
}

namespace {

constexpr std::uintptr_t huge_page = std::uintptr_t{2} << 20;

// True when every page of [address, address + size) is mapped.
bool is_mapped(const void* address, std::size_t size) {
  const auto begin = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t{4095};
  // msync fails on any unmapped page, so success means the whole range is mapped; the address is
  // first rounded down to its 4096-byte page.
  return msync(reinterpret_cast<void*>(begin), size, MS_ASYNC) == 0;
}

void fill(void* block, std::size_t size, unsigned seed) {
  auto* bytes = static_cast<unsigned char*>(block);
  // Without the i / 4093 term, i * 7 repeats every 256 bytes, so every 4096-byte page would hold
  // the same bytes and a page moved to the wrong offset would go unseen.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7 + i / 4093);
}

bool holds(const void* block, std::size_t size, unsigned seed) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] != static_cast<unsigned char>(seed + i * 7 + i / 4093)) return false;
  }
  return true;
}

}  // namespace

TEST(Block, TryingANegativeSizeGivesNullAndTheProgramGoesOn) {
  EXPECT_EQ(try_allocate_block(-1), nullptr);
  void* block = allocate_block(16);
  // A failed resize returns null and leaves the old block in place, which is why that block is
  // still freed afterwards.
  EXPECT_EQ(try_resize_block(block, -1), nullptr);
  free_block(block);
}

TEST(Block, LargeBlocksGetHugePageAlignedMappingsOfTheirOwn) {
  const int before = mapped_block_count();
  void* small = allocate_block(mapped_block_size - 1);
  EXPECT_EQ(mapped_block_count(), before);
  void* large = allocate_block(mapped_block_size);
  EXPECT_EQ(mapped_block_count(), before + 1);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % huge_page, 0u);
  std::memset(large, 0x5A, mapped_block_size);
  free_block(large);
  EXPECT_EQ(mapped_block_count(), before);
  EXPECT_FALSE(is_mapped(large, mapped_block_size));
  free_block(small);
}

TEST(Block, ResizingKeepsTheBytes) {
  const int before = mapped_block_count();
  // From nothing, on the heap, into a mapping, growing, and shrinking again.
  void* block = try_resize_block(nullptr, 1000);
  ASSERT_NE(block, nullptr);
  fill(block, 1000, 1);
  block = try_resize_block(block, 300000);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(holds(block, 1000, 1));
  fill(block, 300000, 2);
  block = try_resize_block(block, 3 << 20);
  ASSERT_NE(block, nullptr);
  // Growing into 3 MiB adds exactly one mapping; the later resizes replace it rather than add
  // more, as the count after shrinking shows.
  EXPECT_EQ(mapped_block_count(), before + 1);
  EXPECT_TRUE(holds(block, 300000, 2));
  fill(block, 3 << 20, 3);
  block = try_resize_block(block, 64 << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(holds(block, 3 << 20, 3));
  fill(block, 64 << 20, 4);
  block = try_resize_block(block, 5 << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(holds(block, 5 << 20, 4));
  EXPECT_EQ(mapped_block_count(), before + 1);
  free_block(block);
  EXPECT_EQ(mapped_block_count(), before);
}

TEST(Block, AMappedBlockThatCannotGrowInPlaceMovesItsPagesNotItsBytes) {
  void* block = allocate_block(4 << 20);
  fill(block, 4 << 20, 9);
  // Something right after the block keeps it from growing where it is.
  void* after = static_cast<unsigned char*>(block) + (4 << 20);
  // MAP_FIXED_NOREPLACE fails instead of replacing an existing mapping, so the assertion proves
  // the page really sits right after the block.
  void* blocker = mmap(after, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  ASSERT_EQ(blocker, after);
  void* grown = try_resize_block(block, 32 << 20);
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, block);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grown) % huge_page, 0u);
  EXPECT_TRUE(holds(grown, 4 << 20, 9));
  std::memset(static_cast<unsigned char*>(grown) + (4 << 20), 1, 28 << 20);
  // The old address range is unmapped after the move.
  EXPECT_FALSE(is_mapped(block, 4 << 20));
  munmap(blocker, 4096);
  free_block(grown);
}

TEST(ByteArray, MadeInPlaceFromABlockWithRoomForTheHeader) {
  auto* block = static_cast<unsigned char*>(allocate_block(byte_array_header_size + 3));
  std::memcpy(block + byte_array_header_size, "a\0b", 3);
  // Writes the header into the block's first byte_array_header_size bytes and returns the block
  // itself.
  ByteArray* array = byte_array_in_block(block, 3);
  EXPECT_EQ(static_cast<void*>(array), static_cast<void*>(block));
  const unsigned char expected[] = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b'};
  EXPECT_EQ(std::memcmp(block, expected, sizeof expected), 0);
  EXPECT_EQ(byte_array_count(array), 3);
  free_block(array);
}
