#include <gtest/gtest.h>

#include <cstring>

#include "text/block.h"
#include "text/text.h"

TEST(Block, FreeingNullOrAnAddressInsideTheConstantSegmentDoesNothing) {
  static const unsigned char segment[16] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 0};
  record_constant_segment(segment, sizeof segment);
  free_block(nullptr);
  free_block(segment);
  free_block(segment + 9);
  free_block(segment + 15);
  EXPECT_EQ(segment[9], 'a');  // still there; a real free would have crashed under ASan
}

TEST(Block, AllocatedBlocksAreWritableToTheirSize) {
  for (int32_t size : {0, 1, 7, 4096}) {
    void* block = allocate_block(size);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, static_cast<size_t>(size));
    free_block(block);
  }
}

TEST(BlockDeathTest, FailedAllocationEndsWithTheSizeInTheMessage) {
  // "分配 -5 字节内存失败!" in GBK, on standard error, exit code -1.
  EXPECT_EXIT(allocate_block(-5), ::testing::ExitedWithCode(255),
              "\xB7\xD6\xC5\xE4 -5 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!");
}

namespace {
[[noreturn]] void exit_with_message_length(const char* message) { std::_Exit(static_cast<int>(std::strlen(message))); }
}  // namespace

TEST(BlockDeathTest, FailedAllocationGoesThroughTheInstalledHandler) {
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
  const unsigned char expected[] = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b'};
  EXPECT_EQ(std::memcmp(raw, expected, sizeof expected), 0);
  EXPECT_EQ(byte_array_count(array), 3);
  EXPECT_EQ(byte_array_data(array), raw + 8);
  free_block(array);

  EXPECT_EQ(byte_array_count(nullptr), 0);
  EXPECT_EQ(byte_array_data(nullptr), nullptr);
}
