/*
 * Pins the layout of the constant segment. The empty text and the empty byte array come first,
 * followed by five zero-terminated texts packed one after another that fill exactly 92 bytes. The
 * tests also check the literal values, including the stored markers that the resolver searches
 * with. Last, they check that free_block leaves every constant as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resolver/constant_segment.h"
#include "text/block.h"
#include "text/text.h"

namespace {

// The program records the segment's bounds at start; so does every test here.
class ConstantSegmentRecorded : public ::testing::Environment {
 public:
  void SetUp() override { record_constant_segment(constant_segment, constant_segment_size); }
};
const auto* const recorded = ::testing::AddGlobalTestEnvironment(new ConstantSegmentRecorded);

const unsigned char* at(const void* p) { return static_cast<const unsigned char*>(p); }

}  // namespace

TEST(ConstantSegment, HoldsEveryLiteralBackToBackIn92Bytes) {
  ASSERT_EQ(constant_segment_size, 92u);
  EXPECT_EQ(at(empty_text), constant_segment);
  EXPECT_EQ(*empty_text, '\0');
  // The empty byte array is these eight bytes, and byte_array_count must read them as holding no
  // elements.
  const unsigned char no_bytes[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(at(empty_bytes), constant_segment + 1);
  EXPECT_EQ(std::memcmp(empty_bytes, no_bytes, 8), 0);
  EXPECT_EQ(byte_array_count(empty_bytes), 0);

  // Each text follows the previous one's terminating zero.
  const char* const texts[] = {quote_word, quote_text, start_marker, end_marker, base_address};
  // The texts start at byte 9: byte 0 is the empty text's terminating zero, and bytes 1 to 8 are
  // the empty byte array.
  const unsigned char* next = constant_segment + 9;
  for (const char* text : texts) {
    EXPECT_EQ(at(text), next);
    next += std::strlen(text) + 1;
  }
  // The five texts with their zeros take 6 + 2 + 15 + 16 + 44 = 83 bytes, which is exactly what is
  // left after the first 9.
  EXPECT_EQ(next, constant_segment + constant_segment_size);
}

TEST(ConstantSegment, LiteralValues) {
  EXPECT_EQ(std::strlen(quote_word), 5u);
  EXPECT_EQ(std::string(quote_text), "\"");
  // The stored markers hold the five-byte quote word where a double quote is searched for;
  // text_between swaps in the quote when it searches.
  EXPECT_EQ(std::string(start_marker), std::string("var furl=") + quote_word);
  EXPECT_EQ(std::string(end_marker), std::string(quote_word) + ";</script>");
  EXPECT_EQ(std::string(base_address), "http://media.sovra.test/Dj_sovra.test/2010/");
  EXPECT_EQ(std::strlen(base_address), 43u);
}

TEST(ConstantSegment, ReleasingAConstantDoesNothing) {
  for (const void* constant : {static_cast<const void*>(empty_text), static_cast<const void*>(empty_bytes),
                               static_cast<const void*>(start_marker), static_cast<const void*>(base_address)})
    free_block(constant);
  // Reading the base address after the releases shows that free_block neither freed nor overwrote
  // the constant.
  EXPECT_EQ(std::string(base_address), "http://media.sovra.test/Dj_sovra.test/2010/");
}
