#include "net/chunk_size.h"

#include <gtest/gtest.h>

namespace {

struct ChunkCase {
  const char* content_length;
  int32_t chunk;
};

class ChunkSizeRule : public testing::TestWithParam<ChunkCase> {};

TEST_P(ChunkSizeRule, FollowsTheAnnouncedLength) {
  EXPECT_EQ(chunk_size_for(GetParam().content_length), GetParam().chunk);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ChunkSizeRule,
    testing::Values(
        // A positive length gives one more byte, so the end shows in one read.
        ChunkCase{"5", 6}, ChunkCase{"1", 2}, ChunkCase{"102398", 102399},
        // Capped at 102,400.
        ChunkCase{"102399", 102400}, ChunkCase{"102400", 102400}, ChunkCase{"500000", 102400},
        ChunkCase{"2147483647", 102400}, ChunkCase{"99999999999999999999999", 102400},
        // Leading white space, a sign and trailing junk as a signed decimal read allows.
        ChunkCase{"  \t+5", 6}, ChunkCase{"7abc", 8}, ChunkCase{"00012", 13},
        // Everything else gives the default.
        ChunkCase{nullptr, 10240}, ChunkCase{"", 10240}, ChunkCase{"0", 10240}, ChunkCase{"-5", 10240},
        ChunkCase{"-0", 10240}, ChunkCase{"-99999999999", 10240}, ChunkCase{"abc", 10240},
        ChunkCase{"+", 10240}, ChunkCase{"- 5", 10240}, ChunkCase{"x5", 10240}));

}  // namespace
