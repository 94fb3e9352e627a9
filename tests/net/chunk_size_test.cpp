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

namespace {

struct FramingCase {
  const char* value;
  int64_t framed;
};

class FramedLength : public testing::TestWithParam<FramingCase> {};

// The same reading of the value decides whether it frames the body: only a
// plain number does, 0 included (an empty body).
TEST_P(FramedLength, IsAPlainNumberOnly) { EXPECT_EQ(framed_length(GetParam().value), GetParam().framed); }

INSTANTIATE_TEST_SUITE_P(
    Values, FramedLength,
    testing::Values(FramingCase{"5", 5}, FramingCase{"102400", 102400}, FramingCase{" 42 ", 42},
                    FramingCase{"00012", 12}, FramingCase{"2147483648", 2147483648},
                    // Longer than any 64-bit number: very large, still a length.
                    FramingCase{"99999999999999999999999", INT64_MAX}, FramingCase{"0", 0}, FramingCase{" 000 ", 0},
                    // What the read-size rule takes leniently does not frame a body.
                    FramingCase{"+5", no_framed_length}, FramingCase{"7abc", no_framed_length},
                    FramingCase{"5 5", no_framed_length}, FramingCase{"-5", no_framed_length},
                    FramingCase{"-0", no_framed_length}, FramingCase{"", no_framed_length},
                    FramingCase{"abc", no_framed_length}));

TEST(ContentLengthValue, IsReadOnceForBothUses) {
  const ContentLength lenient = read_content_length("  \t+5x");
  EXPECT_TRUE(lenient.digits);
  EXPECT_FALSE(lenient.negative);
  EXPECT_FALSE(lenient.plain);
  EXPECT_EQ(lenient.number, 5);
  const ContentLength negative = read_content_length("-25000");
  EXPECT_TRUE(negative.negative);
  EXPECT_EQ(negative.number, 25000);
  const ContentLength plain = read_content_length("25000");
  EXPECT_TRUE(plain.plain);
  EXPECT_EQ(plain.number, 25000);
}

}  // namespace
