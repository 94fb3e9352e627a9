#include "net/body_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const unsigned char* bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

TEST(BodyBuffer, GrowsToTheNewLengthPlus128AndKeepsWhatItHolds) {
  BodyBuffer body;
  EXPECT_EQ(body.size(), 0);
  const std::string first(100, 'a');
  ASSERT_TRUE(body.append(bytes(first), 100));
  EXPECT_EQ(body.capacity(), 228u);
  // Fits in the slack: no growth.
  const std::string second(128, 'b');
  ASSERT_TRUE(body.append(bytes(second), 128));
  EXPECT_EQ(body.capacity(), 228u);
  const std::string third(std::string(1, '\0') + "c");
  ASSERT_TRUE(body.append(bytes(third), 2));
  EXPECT_EQ(body.capacity(), 230u + 128u);
  ASSERT_EQ(body.size(), 230);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data()), 230), first + second + third);
}

TEST(BodyBuffer, KeepsEveryByteAcrossManyEnlargements) {
  // Pieces of the largest read size, past several megabytes.
  BodyBuffer body;
  std::string expected;
  std::string piece(102400, '\0');
  for (int round = 0; round < 70; ++round) {
    for (size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>(round * 7 + i % 251);
    ASSERT_TRUE(body.append(bytes(piece), static_cast<int32_t>(piece.size())));
    expected += piece;
    ASSERT_EQ(body.capacity(), expected.size() + 128);
  }
  ASSERT_EQ(body.size(), static_cast<int32_t>(expected.size()));
  EXPECT_TRUE(std::string(reinterpret_cast<const char*>(body.data()), expected.size()) == expected);
}

TEST(BodyBuffer, AppendingNothingChangesNothing) {
  BodyBuffer body;
  EXPECT_TRUE(body.append(nullptr, 0));
  EXPECT_EQ(body.size(), 0);
  EXPECT_EQ(body.capacity(), 0u);
}

}  // namespace
