// The pull client on its own: the Content-Length it reports, the size of each
// read, and what a read gives when the transfer breaks.
#include "net/http_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopback_server.h"
#include "net/chunk_size.h"
#include "net/session_slot.h"

namespace {

using namespace std::chrono_literals;

// Reads a request to its end in reads of `chunk` bytes.
struct ReadLog {
  std::vector<int32_t> counts;  // every read's count, the final 0 included
  std::string body;
  bool failed = false;
};

// Calls read until it gives a count of 0 or returns false. A false return ends the log at once
// with failed set, keeping the counts and body gathered so far, so a test can check which bytes
// arrived before a break.
ReadLog read_all(HttpRequest& request, int32_t chunk) {
  ReadLog log;
  std::vector<unsigned char> buffer(static_cast<size_t>(chunk));
  for (;;) {
    int32_t count = -1;
    if (!request.read(buffer.data(), chunk, count)) {
      log.failed = true;
      return log;
    }
    log.counts.push_back(count);
    if (count == 0) return log;
    log.body.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(count));
  }
}

// send() fails the test through EXPECT and returns null when no session or address is had, so a
// test's ASSERT_TRUE(request) stops it. Requests go to "/page", which the redirect test's handler
// matches on.
class PullClient : public testing::Test {
 protected:
  std::unique_ptr<HttpRequest> send(const LoopbackServer& server, ClientOptions options = {}) {
    HttpSession* session = slot_.acquire();
    EXPECT_NE(session, nullptr);
    if (!session) return nullptr;
    const std::optional<RequestAddress> address = parse_address(server.url("/page").c_str());
    EXPECT_TRUE(address);
    return address ? HttpRequest::send(*session, *address, options) : nullptr;
  }

  SessionSlot slot_;
};

// The expected read size is one more than the reported length, so the single read of 5 leaves room
// and the next read gives 0; the table below fits the same rule capped at 102400.
TEST_F(PullClient, LengthFiveGivesOneReadOfFiveThenTheEnd) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "hello")); });
  std::unique_ptr<HttpRequest> request = send(server);
  ASSERT_TRUE(request);
  ASSERT_STREQ(request->content_length(), "5");
  const int32_t chunk = chunk_size_for(request->content_length());
  EXPECT_EQ(chunk, 6);
  const ReadLog log = read_all(*request, chunk);
  EXPECT_FALSE(log.failed);
  EXPECT_EQ(log.counts, (std::vector<int32_t>{5, 0}));
  EXPECT_EQ(log.body, "hello");
}

// chunk is the read size chunk_size_for must give for the reported value; body_size is the number
// of bytes the server sends after the head.
struct LengthCase {
  const char* header;       // the Content-Length header line, or "" for none
  const char* reported;     // what content_length() gives, null for none
  int32_t chunk;
  size_t body_size;
};

class ReportedLength : public testing::TestWithParam<LengthCase> {
 protected:
  SessionSlot slot_;
};

// Every read must fit in the chosen chunk, and the whole body must arrive whether it ends at the
// announced length or when the server closes the connection.
TEST_P(ReportedLength, SetsTheReadSizeAndTheWholeBodyArrives) {
  const LengthCase& c = GetParam();
  const std::string body = body_of(c.body_size);
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(response_head("200 OK", c.header));
    exchange.send(body);
  });
  const std::optional<RequestAddress> address = parse_address(server.url().c_str());
  ASSERT_TRUE(address);
  std::unique_ptr<HttpRequest> request = HttpRequest::send(*slot_.acquire(), *address, {});
  ASSERT_TRUE(request);
  if (c.reported) {
    EXPECT_STREQ(request->content_length(), c.reported);
  } else {
    EXPECT_EQ(request->content_length(), nullptr);
  }
  const int32_t chunk = chunk_size_for(request->content_length());
  EXPECT_EQ(chunk, c.chunk);
  const ReadLog log = read_all(*request, chunk);
  for (int32_t count : log.counts) EXPECT_LE(count, chunk);
  EXPECT_EQ(log.body, body);
}

// "abc" is reported as it stands, while the long zero-padded length is reported as null. Both fall
// back to reads of 10240, as no header does.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ReportedLength,
    testing::Values(
        LengthCase{"Content-Length: 102399\r\n", "102399", 102400, 102399},
        LengthCase{"Content-Length: 102400\r\n", "102400", 102400, 102400},
        LengthCase{"Content-Length: 500000\r\n", "500000", 102400, 500000},
        // No usable length: reads of 10,240 and a body that ends when the server closes.
        LengthCase{"", nullptr, 10240, 25000},
        LengthCase{"Content-Length: abc\r\n", "abc", 10240, 25000},
        LengthCase{"Content-Length: 000000000000000000000000000000025000\r\n", nullptr, 10240, 25000}));

// The server sends only a head, so nothing is read. Zero and negative values are still reported as
// given, yet neither sets the read size.
TEST_F(PullClient, LengthZeroAndNegativeGiveTheDefaultReadSize) {
  for (const char* value : {"0", "-25000"}) {
    LoopbackServer server([&](Exchange& exchange) {
      exchange.send(response_head("200 OK", std::string("Content-Length: ") + value + "\r\n"));
    });
    std::unique_ptr<HttpRequest> request = send(server);
    ASSERT_TRUE(request) << value;
    EXPECT_STREQ(request->content_length(), value);
    EXPECT_EQ(chunk_size_for(request->content_length()), 10240);
  }
}

// 70000 is 7 times 10000, so every data read is full, and the bytes must match across the points
// where the server's sends end.
TEST_F(PullClient, ReadsSmallerThanOneDeliveryKeepEveryByteInOrder) {
  const std::string body = body_of(70000);
  LoopbackServer server([&](Exchange& exchange) { exchange.send(response("200 OK", body)); });
  std::unique_ptr<HttpRequest> request = send(server);
  ASSERT_TRUE(request);
  const ReadLog log = read_all(*request, 7);
  EXPECT_FALSE(log.failed);
  EXPECT_EQ(log.body, body);
}

// The server announces 10000 bytes but sends 3000 and closes. The first read still succeeds with
// those 3000; only the next read fails, and it sets count to 0.
TEST_F(PullClient, BytesBeforeABreakComeFirstThenTheFailure) {
  const std::string body = body_of(3000);
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(response_head("200 OK", "Content-Length: 10000\r\n"));
    exchange.send(body);
  });
  std::unique_ptr<HttpRequest> request = send(server);
  ASSERT_TRUE(request);
  std::vector<unsigned char> buffer(10001);
  int32_t count = 0;
  ASSERT_TRUE(request->read(buffer.data(), 10001, count));
  EXPECT_EQ(count, 3000);
  EXPECT_FALSE(request->read(buffer.data(), 10001, count));
  EXPECT_EQ(count, 0);
}

// The handler holds the connection open, so only stall_limit ends the read. The request is
// destroyed before the server, which closes the client side and lets the handler's wait return.
TEST_F(PullClient, AStalledBodyFailsAfterTheLimitKeepingItsBytes) {
  const std::string body = body_of(3000);
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(response_head("200 OK", "Content-Length: 10000\r\n"));
    exchange.send(body);
    exchange.wait_until_peer_closes();
  });
  ClientOptions options;
  options.stall_limit = 300ms;
  std::unique_ptr<HttpRequest> request = send(server, options);
  ASSERT_TRUE(request);
  const ReadLog log = read_all(*request, 10001);
  EXPECT_TRUE(log.failed);
  EXPECT_EQ(log.body, body);
}

// wait_until_peer_closes also returns when the server stops, so the handler ends even if the
// client side is still open.
TEST_F(PullClient, SendingFailsWhenNoHeadersCome) {
  LoopbackServer server([](Exchange& exchange) { exchange.wait_until_peer_closes(); });
  ClientOptions options;
  options.stall_limit = 300ms;
  EXPECT_FALSE(send(server, options));
}

// After stop() the listening socket is closed, so connecting to the same port is refused.
TEST_F(PullClient, SendingFailsWhenTheConnectionIsRefused) {
  LoopbackServer server([](Exchange&) {});
  const std::string address = server.url();
  server.stop();
  HttpSession* session = slot_.acquire();
  ASSERT_TRUE(session);
  EXPECT_FALSE(HttpRequest::send(*session, *parse_address(address.c_str()), {}));
}

// The redirect's body is longer than the final page, so a length taken from the first response
// would not give "5".
TEST_F(PullClient, ReportsTheLengthOfTheFinalResponseAfterARedirect) {
  LoopbackServer server([](Exchange& exchange) {
    if (exchange.target() == "/page") {
      exchange.send(response("302 Found", "moved, and longer than the page", "Location: /final\r\n"));
    } else {
      exchange.send(response("200 OK", "final"));
    }
  });
  std::unique_ptr<HttpRequest> request = send(server);
  ASSERT_TRUE(request);
  EXPECT_STREQ(request->content_length(), "5");
  EXPECT_EQ(read_all(*request, 6).body, "final");
}

}  // namespace
