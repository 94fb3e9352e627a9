#include "platform/incr_pieces.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/case_name.h"

namespace {

TEST(SelectionPieceLimit, FitsTheServerAndStaysModest) {
  // A server without BIG-REQUESTS (65535 words), one with it (Xvfb: about
  // 16 MB), and the smallest a server may have (4096 words).
  EXPECT_EQ(platform::selection_piece_limit(65535), 65535u * 4 - 100);
  EXPECT_EQ(platform::selection_piece_limit(4194303), 256u * 1024);
  EXPECT_EQ(platform::selection_piece_limit(4096), 4096u * 4 - 100);
  // A broken answer of 0 is taken as the protocol's minimum.
  EXPECT_EQ(platform::selection_piece_limit(0), 4096u * 4 - 100);
}

struct PiecesCase {
  std::string what;
  std::size_t total, limit;
  std::vector<std::size_t> lengths;  // the last is always the empty piece
};

class IncrPiecesTest : public testing::TestWithParam<PiecesCase> {};

TEST_P(IncrPiecesTest, PiecesCoverTheTextOnceAndEndEmpty) {
  platform::IncrPieces pieces(GetParam().total, GetParam().limit);
  std::vector<std::size_t> lengths;
  std::size_t expected_offset = 0;
  while (!pieces.finished() && lengths.size() < 100) {
    platform::IncrPieces::Piece piece = pieces.next();
    EXPECT_EQ(piece.offset, expected_offset);
    expected_offset += piece.length;
    lengths.push_back(piece.length);
  }
  EXPECT_EQ(lengths, GetParam().lengths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncrPiecesTest,
    testing::Values(PiecesCase{"rest after full pieces", 10, 4, {4, 4, 2, 0}},
                    PiecesCase{"exact multiple", 8, 4, {4, 4, 0}},
                    PiecesCase{"smaller than one piece", 3, 4, {3, 0}},
                    PiecesCase{"one megabyte", 1000000, 262144, {262144, 262144, 262144, 213568, 0}}),
    NameByWhat());

}  // namespace
