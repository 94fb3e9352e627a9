// The page fetch with bodies of tens and hundreds of megabytes: the body
// limit and the memory a large page costs. These move much data, so ctest
// runs them one at a time, apart from the timing-sensitive loopback tests,
// and each in a process of its own, which the peak-memory checks rely on.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "loopback_server.h"
#include "net/client_options.h"
#include "net/fetch_url_body.h"
#include "net/session_slot.h"
#include "text/block.h"

namespace {

long peak_resident_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Pieces of 26 * 40960 bytes keep the letters' cycle whole across pieces.
const std::string& piece() {
  static const std::string piece = body_of(26 * 40960);
  return piece;
}

// Sends `size` body bytes of the letters' cycle, or endlessly when size is 0.
void send_body(Exchange& exchange, size_t size) {
  if (size == 0) {
    exchange.send_forever(piece());
    return;
  }
  for (size_t left = size; left > 0;) {
    const size_t part = std::min(left, piece().size());
    exchange.send(std::string_view(piece()).substr(0, part));
    left -= part;
  }
}

// True when the page holds `size` bytes of the letters' cycle, looked at in
// a few places.
void expect_letters(ByteArray* page, int32_t size) {
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(byte_array_count(page), size);
  const unsigned char* bytes = byte_array_data(page);
  for (int32_t at : {0, 1, 1 << 20, size / 2, size - 1}) {
    EXPECT_EQ(bytes[at], 'a' + at % 26) << "byte " << at;
  }
}

class FetchVolume : public testing::Test {
 protected:
  SessionSlot slot_;
  ClientOptions options_;
};

TEST_F(FetchVolume, AnEndlessBodyStopsAtTheDefaultLimit) {
  LoopbackServer server([](Exchange& exchange) {
    exchange.send(response_head("200 OK"));
    send_body(exchange, 0);
  });
  ByteArray* page = fetch_url_body(server.url().c_str(), slot_, options_);
  expect_letters(page, default_body_limit);
  free_block(page);
}

// A body goes into memory once: read straight into the block that becomes
// the page, not gathered and then copied. With an announced length the
// block is made at once; without one it grows by moving page mappings.
// (The peak is the process's, so each case is a test of its own.)
void expect_cost_of_one_page(bool announced) {
  constexpr size_t size = size_t{48} << 20;
  SessionSlot slot;
  ClientOptions options;
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(response_head("200 OK", announced ? "Content-Length: " + std::to_string(size) + "\r\n" : ""));
    send_body(exchange, size);
  });
  const long before = peak_resident_kb();
  ByteArray* page = fetch_url_body(server.url().c_str(), slot, options);
  const long grown_kb = peak_resident_kb() - before;
  expect_letters(page, static_cast<int32_t>(size));
  free_block(page);
  EXPECT_LT(grown_kb, static_cast<long>((size + (size_t{20} << 20)) >> 10));
}

TEST(FetchMemory, AnAnnouncedLargePageCostsItsSizeOnce) { expect_cost_of_one_page(true); }

TEST(FetchMemory, AnUnannouncedLargePageCostsItsSizeOnce) { expect_cost_of_one_page(false); }

}  // namespace
