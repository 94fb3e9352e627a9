// Taking the chunked transfer coding off a body, however its bytes are split.
#include "net/chunked_body.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Decoded {
  std::string body;
  bool ended = false;
  bool broken = false;
};

// Decodes `raw` handed over in pieces of `piece` bytes (0: all at once).
Decoded decode(const std::string& raw, size_t piece = 0) {
  ChunkedBody chunks;
  Decoded decoded;
  if (piece == 0) piece = raw.size() ? raw.size() : 1;
  for (size_t from = 0; from < raw.size(); from += piece) {
    const char* at = raw.data() + from;
    const char* const end = raw.data() + std::min(raw.size(), from + piece);
    while (at < end) {
      const std::string_view run = chunks.next(at, end);
      decoded.body += run;
      if (run.empty() && at < end && (chunks.ended() || chunks.broken())) break;
    }
  }
  decoded.ended = chunks.ended();
  decoded.broken = chunks.broken();
  return decoded;
}

struct ChunkCase {
  const char* name;
  std::string raw;
  std::string body;
  bool ended;
  bool broken;
};

class Chunked : public testing::TestWithParam<ChunkCase> {};

TEST_P(Chunked, GivesTheBodyBytesBeforeTheEndOrTheBreak) {
  const ChunkCase& c = GetParam();
  // All at once, and split at every place: the same bytes come out.
  for (size_t piece : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{7}}) {
    const Decoded decoded = decode(c.raw, piece);
    EXPECT_EQ(decoded.body, c.body) << "pieces of " << piece;
    EXPECT_EQ(decoded.ended, c.ended) << "pieces of " << piece;
    EXPECT_EQ(decoded.broken, c.broken) << "pieces of " << piece;
  }
}

std::string two_hundred_chunks() {
  std::string raw;
  for (int i = 0; i < 200; ++i) raw += "3e8\r\n" + std::string(1000, static_cast<char>('a' + i % 26)) + "\r\n";
  return raw;
}

std::string two_hundred_chunks_body() {
  std::string body;
  for (int i = 0; i < 200; ++i) body += std::string(1000, static_cast<char>('a' + i % 26));
  return body;
}

INSTANTIATE_TEST_SUITE_P(
    Codings, Chunked,
    testing::Values(
        ChunkCase{"Whole", "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", "hello world", true, false},
        ChunkCase{"HexDigitsOfBothCases", "a\r\n0123456789\r\nA\r\nabcdefghij\r\n0\r\n\r\n",
                  "0123456789abcdefghij", true, false},
        ChunkCase{"ExtensionsAndTrailers", "5;name=value\r\nhello\r\n0\r\nX-Trailer: 1\r\n\r\n", "hello", true,
                  false},
        ChunkCase{"LineFeedsOnly", "5\nhello\n0\n\n", "hello", true, false},
        ChunkCase{"ZeroBytesInside", std::string("3\r\na\0b\r\n0\r\n\r\n", 13), std::string("a\0b", 3), true,
                  false},
        ChunkCase{"BytesAfterTheLastChunkAreNotBody", "2\r\nok\r\n0\r\n\r\nHTTP/1.1 200 OK\r\n", "ok", true,
                  false},
        ChunkCase{"CutOffInsideAChunk", "a\r\nhello", "hello", false, false},
        ChunkCase{"CutOffBeforeTheLastChunk", "5\r\nhello\r\n", "hello", false, false},
        // Broken codings keep what came before the break.
        ChunkCase{"BadSizeAfterHello", "5\r\nhello\r\nxyz\r\n", "hello", false, true},
        ChunkCase{"TwoHundredChunksThenABadSize", two_hundred_chunks() + "zz\r\n", two_hundred_chunks_body(),
                  false, true},
        ChunkCase{"NoCrLfAfterTheData", "5\r\nhelloX\r\n", "hello", false, true},
        ChunkCase{"NoSizeAtAll", "\r\nhello", "", false, true},
        // libcurl takes at most 16 hex digits and no size past the largest signed 64-bit number.
        ChunkCase{"SixteenDigitsAreTaken", "0000000000000005\r\nhello\r\n0\r\n\r\n", "hello", true, false},
        ChunkCase{"SeventeenDigitsAreNot", "00000000000000005\r\nhello\r\n", "", false, true},
        ChunkCase{"SizePastTheLargestNumber", "8000000000000000\r\nhello", "", false, true},
        ChunkCase{"LargestSize", "7fffffffffffffff\r\nhello", "hello", false, false},
        // Framing that goes on and on between two body bytes ends the body.
        ChunkCase{"EndlessExtension", "2\r\nok\r\n5;" + std::string(ChunkedBody::most_framing, 'x') + "\r\nhello",
                  "ok", false, true},
        ChunkCase{"EndlessCarriageReturns", "2\r\nok" + std::string(ChunkedBody::most_framing + 2, '\r'), "ok",
                  false, true},
        ChunkCase{"LongExtensionsBetweenChunks",
                  "2;" + std::string(1000, 'x') + "\r\nok\r\n2;" + std::string(1000, 'y') + "\r\nok\r\n0\r\n\r\n",
                  "okok", true, false}),
    [](const testing::TestParamInfo<ChunkCase>& case_info) { return std::string(case_info.param.name); });

TEST(ChunkedBody, TakesNothingOnceEnded) {
  ChunkedBody chunks;
  const std::string raw = "0\r\n\r\nmore";
  const char* at = raw.data();
  const char* const end = raw.data() + raw.size();
  while (at < end && !chunks.ended()) EXPECT_TRUE(chunks.next(at, end).empty());
  ASSERT_TRUE(chunks.ended());
  const char* const stop = at;
  EXPECT_TRUE(chunks.next(at, end).empty());
  EXPECT_EQ(at, stop);
}

}  // namespace
