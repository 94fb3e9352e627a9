#include "net/body_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/block.h"

namespace {

const unsigned char* bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string body_of_size(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
  return body;
}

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

// Reads go straight into the buffer's free room; released, the same block
// is the byte array.
TEST(BodyBuffer, ReadsLandInTheBlockThatBecomesTheByteArray) {
  BodyBuffer body;
  const std::string expected = std::string("page\0with a zero", 16) + std::string(300000, 'x');
  size_t at = 0;
  while (at < expected.size()) {
    int32_t room = 0;
    unsigned char* space = body.space(40000, room);
    ASSERT_NE(space, nullptr);
    ASSERT_GE(room, 1);
    ASSERT_LE(room, 40000);
    const size_t take = std::min<size_t>(static_cast<size_t>(room), expected.size() - at);
    std::memcpy(space, expected.data() + at, take);
    body.commit(static_cast<int32_t>(take));
    at += take;
  }
  ASSERT_EQ(body.size(), static_cast<int32_t>(expected.size()));
  ByteArray* bytes = body.release();
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(byte_array_count(bytes), static_cast<int32_t>(expected.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(byte_array_data(bytes)), expected.size()), expected);
  // The buffer is empty afterwards.
  EXPECT_EQ(body.size(), 0);
  EXPECT_EQ(body.release(), nullptr);
  free_block(bytes);
}

TEST(BodyBuffer, AReservedLengthNeverMovesTheBytes) {
  BodyBuffer body;
  const int32_t length = 5 << 20;
  ASSERT_TRUE(body.reserve(length + 1));
  int32_t room = 0;
  unsigned char* first = body.space(102400, room);
  ASSERT_NE(first, nullptr);
  const std::string piece = body_of_size(102400);
  int32_t held = 0;
  while (held < length) {
    unsigned char* space = body.space(102400, room);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space, first + held);
    const int32_t take = std::min(room, length - held);
    std::memcpy(space, piece.data(), static_cast<size_t>(take));
    body.commit(take);
    held += take;
  }
  // The one byte past the length is still there for the read that sees the end.
  ASSERT_NE(body.space(102400, room), nullptr);
  EXPECT_EQ(room, 1);
  EXPECT_EQ(body.data(), first);
}

TEST(BodyBuffer, HoldsNoMoreThanItsLimit) {
  BodyBuffer body(100000);
  const std::string piece(30000, 'p');
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(body.append(bytes(piece), 30000));
  // Past the limit nothing is appended...
  EXPECT_FALSE(body.append(bytes(piece), 30000));
  EXPECT_EQ(body.size(), 90000);
  // ...and the room for reads ends at it.
  int32_t room = 0;
  unsigned char* space = body.space(102400, room);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(room, 10000);
  body.commit(room);
  EXPECT_EQ(body.space(102400, room), nullptr);
  EXPECT_EQ(room, 0);
  ByteArray* kept = body.release();
  EXPECT_EQ(byte_array_count(kept), 100000);
  free_block(kept);
}

TEST(BodyBuffer, AReservationPastTheLimitStopsAtTheLimit) {
  BodyBuffer body(4096);
  ASSERT_TRUE(body.reserve(int64_t{1} << 40));  // a lying length costs no more than the limit
  int32_t room = 0;
  ASSERT_NE(body.space(102400, room), nullptr);
  EXPECT_EQ(room, 4096);
}

TEST(BodyBuffer, ReleasedEmptyGivesAbsent) {
  BodyBuffer body;
  ASSERT_TRUE(body.reserve(1 << 20));
  EXPECT_EQ(body.release(), nullptr);
}

}  // namespace
