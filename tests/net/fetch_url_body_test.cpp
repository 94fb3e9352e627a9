// The page fetch end to end, against servers on 127.0.0.1 that the tests
// start: what leaves the program, and what comes back.
#include "net/fetch_url_body.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "loopback_server.h"
#include "net/client_options.h"
#include "net/session_slot.h"
#include "text/block.h"

namespace {

using namespace std::chrono_literals;

// What a fetch gave: the bytes, or absent.
struct Fetched {
  bool absent = true;
  std::string bytes;
};

Fetched take(ByteArray* result) {
  Fetched fetched;
  if (result) {
    fetched.absent = false;
    fetched.bytes.assign(reinterpret_cast<const char*>(byte_array_data(result)),
                         static_cast<size_t>(byte_array_count(result)));
    free_block(result);
  }
  return fetched;
}

// The environment variables through which libcurl finds a proxy.
const char* const proxy_variables[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                       "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

// Each test fetches on a session of its own, with no proxy from the
// surrounding environment. Only the tests about stalls shorten the stall
// limit: a short one would end the others whenever a busy machine holds
// the server back.
class Fetch : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : proxy_variables) unsetenv(name);
  }
  void TearDown() override {
    for (const char* name : proxy_variables) unsetenv(name);
  }

  Fetched fetch(const std::string& address) { return take(fetch_url_body(address.c_str(), slot_, options_)); }

  SessionSlot slot_;
  ClientOptions options_;
};

// --- The request as it leaves the program ---------------------------------

TEST_F(Fetch, SendsAnHttp10GetWithOnlyItsOwnHeaders) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "page")); });
  EXPECT_EQ(fetch(server.url("/song/1.html?id=7")).bytes, "page");
  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& head = requests[0];
  EXPECT_EQ(request_line(head), "GET /song/1.html?id=7 HTTP/1.0");
  EXPECT_EQ(header_value(head, "User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
  EXPECT_EQ(header_value(head, "Accept"), "*/*");
  EXPECT_EQ(header_value(head, "Host"), "127.0.0.1:" + std::to_string(server.port()));
  // No content coding asked for, nothing meant for a proxy, no credentials.
  EXPECT_EQ(header_names(head), (std::vector<std::string>{"host", "user-agent", "accept"}));
}

struct TargetCase {
  const char* before;  // typed before "http://127.0.0.1:<port>"
  const char* after;   // typed after it
  const char* target;
};

class RequestTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(RequestTarget, IsThePathAndQueryWithoutTheFragment) {
  SessionSlot slot;
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "x")); });
  const std::string address = GetParam().before + server.url("") + GetParam().after;
  EXPECT_EQ(take(fetch_url_body(address.c_str(), slot, ClientOptions{})).bytes, "x") << address;
  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(request_target(requests[0]), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RequestTarget,
    testing::Values(TargetCase{"", "", "/"}, TargetCase{"", "/", "/"}, TargetCase{"", "/a/b", "/a/b"},
                    TargetCase{"", "/p?q=1&r=2", "/p?q=1&r=2"}, TargetCase{"", "/p?q=1#frag", "/p?q=1"},
                    TargetCase{"", "/p#one#two", "/p"}, TargetCase{"", "?only=query", "/?only=query"},
                    TargetCase{"", "/a b?c d", "/a%20b?c%20d"},
                    // The multi-line address box leaves a line break after a pasted address.
                    TargetCase{"", "/song.html\r\n", "/song.html"},
                    TargetCase{"  \r\n", "/song.html \t", "/song.html"}));

TEST_F(Fetch, AnswersAChallengeWithTheAddressCredentialsOnly) {
  struct Scheme {
    const char* challenge;
    const char* answer_prefix;
  };
  for (const Scheme scheme : {Scheme{"Basic realm=\"songs\"", "Basic dXNlcjpwYXNz"},  // user:pass
                              Scheme{"Digest realm=\"songs\", nonce=\"abc123\", qop=\"auth\"",
                                     "Digest username=\"user\""}}) {
    SessionSlot slot;
    LoopbackServer server([&](Exchange& exchange) {
      if (header_value(exchange.head(), "Authorization")) {
        exchange.send(response("200 OK", "secret page"));
      } else {
        exchange.send(response("401 Unauthorized", "who are you",
                               std::string("WWW-Authenticate: ") + scheme.challenge + "\r\n"));
      }
    });
    const std::string address = "http://user:pass@127.0.0.1:" + std::to_string(server.port()) + "/private";
    EXPECT_EQ(take(fetch_url_body(address.c_str(), slot, options_)).bytes, "secret page") << scheme.challenge;
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Nothing is volunteered before the challenge; the target never holds credentials.
    EXPECT_FALSE(header_value(requests[0], "Authorization"));
    EXPECT_EQ(header_value(requests[1], "Authorization").value_or("").rfind(scheme.answer_prefix, 0), 0u)
        << header_value(requests[1], "Authorization").value_or("");
    for (const std::string& head : requests) {
      EXPECT_EQ(request_line(head), "GET /private HTTP/1.0");
    }
  }
}

TEST_F(Fetch, WithoutCredentialsAChallengeGivesItsBody) {
  LoopbackServer server([](Exchange& exchange) {
    exchange.send(response("401 Unauthorized", "who are you", "WWW-Authenticate: Basic realm=\"songs\"\r\n"));
  });
  EXPECT_EQ(fetch(server.url("/private")).bytes, "who are you");
  EXPECT_EQ(server.requests().size(), 1u);
}

// --- What comes back -------------------------------------------------------

struct BodyCase {
  const char* name;
  std::string response;  // sent as it stands, then the server hangs up
  bool absent;
  std::string body;
};

class ResponseBody : public testing::TestWithParam<BodyCase> {};

TEST_P(ResponseBody, IsEveryByteTheServerSent) {
  SessionSlot slot;
  const BodyCase& c = GetParam();
  LoopbackServer server([&](Exchange& exchange) { exchange.send(c.response); });
  const Fetched fetched = take(fetch_url_body(server.url("/page").c_str(), slot, ClientOptions{}));
  EXPECT_EQ(fetched.absent, c.absent);
  EXPECT_EQ(fetched.bytes, c.body);
}

const std::string body_25000 = body_of(25000);
const std::string body_3000 = body_of(3000);
const std::string zeros_inside = std::string("var a=\0\0x;", 10) + std::string(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Responses, ResponseBody,
    testing::Values(
        BodyCase{"Five", response("200 OK", "hello"), false, "hello"},
        BodyCase{"NoLength", response_head("200 OK") + body_25000, false, body_25000},
        // A length ends the body, 0 like any other: what follows is not the page's.
        BodyCase{"LengthZeroButABody", response_head("200 OK", "Content-Length: 0\r\n") + body_25000, true, ""},
        BodyCase{"NegativeLength", response_head("200 OK", "Content-Length: -1\r\n") + body_25000, false,
                 body_25000},
        BodyCase{"LengthNotANumber", response_head("200 OK", "Content-Length: lots\r\n") + body_25000, false,
                 body_25000},
        BodyCase{"LengthLargerThanTheBody", response_head("200 OK", "Content-Length: 10000\r\n") + body_3000,
                 false, body_3000},
        BodyCase{"ZeroBytesInside", response("200 OK", zeros_inside), false, zeros_inside},
        BodyCase{"NotFoundPage", response("404 Not Found", "<html>no such song</html>"), false,
                 "<html>no such song</html>"},
        BodyCase{"ServerError", response("500 Internal Server Error", "oops"), false, "oops"},
        BodyCase{"EmptyBody", response("200 OK", ""), true, ""},
        BodyCase{"EmptyBodyNoLength", response_head("204 No Content"), true, ""},
        BodyCase{"HeadersOnlyThenHangUp", response_head("200 OK", "Content-Length: 50\r\n"), true, ""},
        BodyCase{"NotHttpAtAll", "garbage\r\n\r\n", true, ""},
        BodyCase{"NothingAtAll", "", true, ""}),
    [](const testing::TestParamInfo<BodyCase>& case_info) { return std::string(case_info.param.name); });

TEST_F(Fetch, AConnectionBrokenAfter3000BodyBytesGivesThoseBytes) {
  const std::string body = body_of(3000);
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(response_head("200 OK", "Content-Length: 100000\r\n"));
    exchange.send(body);
  });
  EXPECT_EQ(fetch(server.url()).bytes, body);
}

TEST_F(Fetch, AStalledServerIsGivenUpKeepingTheBytesThatCame) {
  options_.stall_limit = 500ms;
  const std::string body = body_of(3000);
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(response_head("200 OK", "Content-Length: 100000\r\n"));
    exchange.send(body);
    exchange.wait_until_peer_closes();
  });
  EXPECT_EQ(fetch(server.url()).bytes, body);
}

TEST_F(Fetch, AServerThatNeverAnswersIsGivenUp) {
  options_.stall_limit = 500ms;
  LoopbackServer server([](Exchange& exchange) { exchange.wait_until_peer_closes(); });
  EXPECT_TRUE(fetch(server.url()).absent);
}

TEST_F(Fetch, ALargeBodyArrivesWhole) {
  const std::string body = body_of(3 * 1024 * 1024 + 17);
  LoopbackServer server([&](Exchange& exchange) { exchange.send(response("200 OK", body)); });
  const Fetched fetched = fetch(server.url());
  EXPECT_EQ(fetched.bytes.size(), body.size());
  EXPECT_TRUE(fetched.bytes == body);
}

// --- Hostile servers: the bytes that came are kept, within the limits -----

std::string chunked_head() { return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"; }

std::string two_hundred_chunks() {
  std::string chunks;
  for (int i = 0; i < 200; ++i) chunks += "3e8\r\n" + body_of(1000) + "\r\n";
  return chunks;
}

std::string two_hundred_chunks_body() {
  std::string body;
  for (int i = 0; i < 200; ++i) body += body_of(1000);
  return body;
}

// Each response goes out in one send, so that a break arrives in the same
// network read as the bytes before it.
INSTANTIATE_TEST_SUITE_P(
    HostileResponses, ResponseBody,
    testing::Values(
        BodyCase{"Chunked", chunked_head() + "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", false, "hello world"},
        BodyCase{"HelloSurvivesABadChunkSize", chunked_head() + "5\r\nhello\r\nxyz\r\n", false, "hello"},
        BodyCase{"TwoHundredChunksThenABadSize", chunked_head() + two_hundred_chunks() + "zz\r\n", false,
                 two_hundred_chunks_body()},
        BodyCase{"ChunkedCutOffInsideAChunk", chunked_head() + "a\r\nhello", false, "hello"},
        BodyCase{"ChunkedWithoutTheLastChunk", chunked_head() + "5\r\nhello\r\n", false, "hello"},
        BodyCase{"ChunkedBeforeAContentLength",
                 "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: gzip, CHUNKED\r\n\r\n"
                 "5\r\nhello\r\n0\r\n\r\n",
                 false, "hello"},
        BodyCase{"ChunkedWithNothingValid", chunked_head() + "xyz\r\n", true, ""},
        // Other codings are the body's own: handed on as sent, not decoded.
        BodyCase{"GzipTransferCodingNotDecoded", response_head("200 OK", "Transfer-Encoding: gzip\r\n") + "not gzip",
                 false, "not gzip"},
        BodyCase{"GzipContentCodingNotDecoded", response("200 OK", "not gzip either", "Content-Encoding: gzip\r\n"),
                 false, "not gzip either"},
        // A length shorter than the body ends it; the rest is not the page's.
        BodyCase{"LengthShorterThanTheBody", response_head("200 OK", "Content-Length: 3\r\n") + "abcdef", false,
                 "abc"}),
    [](const testing::TestParamInfo<BodyCase>& case_info) { return std::string(case_info.param.name); });

TEST_F(Fetch, HelloSurvivesABadChunkSizeWhereverTheReadsSplitIt) {
  const std::string whole = chunked_head() + "5\r\nhello\r\nxyz\r\n";
  // The first piece always holds the head, so that the body starts; the
  // break then lies in the piece with the bytes before it, or after them.
  for (size_t split = chunked_head().size(); split < whole.size(); ++split) {
    SessionSlot slot;
    LoopbackServer server([&](Exchange& exchange) {
      exchange.send(whole.substr(0, split));
      std::this_thread::sleep_for(20ms);
      exchange.send(whole.substr(split));
    });
    EXPECT_EQ(take(fetch_url_body(server.url().c_str(), slot, options_)).bytes, "hello") << "split at " << split;
  }
}

TEST_F(Fetch, BytesBeforeAResetAreKept) {
  const std::string body = body_of(3000);
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(response_head("200 OK", "Content-Length: 100000\r\n"));
    exchange.send(body);
    exchange.reset_at_end();
  });
  EXPECT_EQ(fetch(server.url()).bytes, body);
}

// An endless body: the page stops at the body limit and holds what came.
struct EndlessCase {
  const char* name;
  std::string head;
  bool chunked;
};

class EndlessBody : public testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessBody, StopsAtTheLimitKeepingTheBytes) {
  const EndlessCase& c = GetParam();
  // Pieces of 26 * 4096 bytes keep the letters' cycle whole across pieces.
  const std::string piece = body_of(26 * 4096);
  const std::string sent = c.chunked ? "1a000\r\n" + piece + "\r\n" : piece;
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(c.head);
    exchange.send_forever(sent);
  });
  SessionSlot slot;
  ClientOptions options;
  options.body_limit = (1 << 20) + 7;
  const Fetched fetched = take(fetch_url_body(server.url().c_str(), slot, options));
  EXPECT_EQ(fetched.bytes.size(), size_t{(1 << 20) + 7});
  EXPECT_TRUE(fetched.bytes == body_of((1 << 20) + 7));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, EndlessBody,
    testing::Values(EndlessCase{"WithoutALength", response_head("200 OK"), false},
                    EndlessCase{"WithAHugeLength", response_head("200 OK", "Content-Length: 99999999999\r\n"), false},
                    // Read as the largest 64-bit number.
                    EndlessCase{"WithALengthPastEveryNumber",
                                response_head("200 OK", "Content-Length: 99999999999999999999999\r\n"), false},
                    EndlessCase{"Chunked", chunked_head(), true}),
    [](const testing::TestParamInfo<EndlessCase>& case_info) { return std::string(case_info.param.name); });

TEST_F(Fetch, EndlessChunkFramingEndsTheFetchKeepingTheBytes) {
  LoopbackServer server([](Exchange& exchange) {
    exchange.send(chunked_head() + "5\r\nhello\r\n5;extension=");
    exchange.send_forever(std::string(4096, 'x'));
  });
  EXPECT_EQ(fetch(server.url()).bytes, "hello");
}

// Framing that outweighs the body many times over ends the fetch once twice
// the body limit has come over the wire, keeping the body bytes.
TEST_F(Fetch, ChunkFramingPastTwiceTheLimitEndsTheFetch) {
  const std::string chunk = "1;" + std::string(30000, 'x') + "\r\nz\r\n";
  LoopbackServer server([&](Exchange& exchange) {
    exchange.send(chunked_head());
    exchange.send_forever(chunk);
  });
  options_.body_limit = 100000;
  const Fetched fetched = fetch(server.url());
  ASSERT_FALSE(fetched.absent);
  EXPECT_LT(fetched.bytes.size(), 100u);
  EXPECT_EQ(fetched.bytes, std::string(fetched.bytes.size(), 'z'));
}

// The body of a response that is not the page (a redirect, a challenge) is
// not read for ever. libcurl reads it to its announced length or its last
// chunk before it follows on, and the fetch gives up once more than 1 MiB of
// such bodies, framing included, has come.
struct UnusedBodyCase {
  const char* name;
  std::string head;
  std::string endless;  // sent over and over after the head
  bool arrives;
};

class EndlessUnusedBody : public testing::TestWithParam<UnusedBodyCase> {};

TEST_P(EndlessUnusedBody, IsNotReadForEver) {
  const UnusedBodyCase& c = GetParam();
  SessionSlot slot;
  LoopbackServer server([&](Exchange& exchange) {
    if (exchange.target() == "/elsewhere" || header_value(exchange.head(), "Authorization")) {
      exchange.send(response("200 OK", "arrived"));
      return;
    }
    exchange.send(c.head);
    exchange.send_forever(c.endless);
  });
  const std::string address = "http://user:pass@127.0.0.1:" + std::to_string(server.port()) + "/page";
  const auto start = std::chrono::steady_clock::now();
  const Fetched fetched = take(fetch_url_body(address.c_str(), slot, ClientOptions{}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(fetched.absent, !c.arrives);
  EXPECT_EQ(fetched.bytes, c.arrives ? "arrived" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Responses, EndlessUnusedBody,
    testing::Values(
        UnusedBodyCase{"RedirectWithALength",
                       "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 99999999999\r\n\r\n",
                       body_of(4096), false},
        UnusedBodyCase{"ChallengeWithALength",
                       "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
                       "Content-Length: 99999999999\r\n\r\n",
                       body_of(4096), false},
        UnusedBodyCase{"ChunkedRedirect",
                       "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nTransfer-Encoding: chunked\r\n\r\n",
                       "1000\r\n" + body_of(4096) + "\r\n", false},
        UnusedBodyCase{"ChunkedRedirectWithEndlessFraming",
                       "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nTransfer-Encoding: chunked\r\n\r\n5;",
                       std::string(4096, 'x'), false}),
    [](const testing::TestParamInfo<UnusedBodyCase>& case_info) { return std::string(case_info.param.name); });

// The no-byte limit counts every byte the server sends: a header line that
// trickles in keeps the transfer alive.
TEST_F(Fetch, AHeaderTricklingInIsNotGivenUp) {
  options_.stall_limit = 300ms;
  LoopbackServer server([](Exchange& exchange) {
    exchange.send("HTTP/1.0 200 OK\r\nX-Slow: ");
    // Four times the stall limit in all, one byte each third of it.
    for (int i = 0; i < 12; ++i) {
      std::this_thread::sleep_for(100ms);
      exchange.send("z");
    }
    exchange.send("\r\nContent-Length: 5\r\n\r\nhello");
  });
  EXPECT_EQ(fetch(server.url()).bytes, "hello");
}

TEST_F(Fetch, AHeaderThatStopsHalfWayIsGivenUp) {
  options_.stall_limit = 300ms;
  LoopbackServer server([](Exchange& exchange) {
    exchange.send("HTTP/1.0 200 OK\r\nX-Slow: ab");
    exchange.wait_until_peer_closes();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(fetch(server.url()).absent);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(Fetch, EndlessHeadersGiveNothing) {
  LoopbackServer server([](Exchange& exchange) {
    exchange.send("HTTP/1.0 200 OK\r\n");
    exchange.send_forever("X-More: and more and more\r\n");
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(fetch(server.url()).absent);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST_F(Fetch, AnEndlessHeaderLineGivesNothing) {
  LoopbackServer server([](Exchange& exchange) {
    exchange.send("HTTP/1.0 200 OK\r\nX-Long: ");
    exchange.send_forever(std::string(4096, 'x'));
  });
  EXPECT_TRUE(fetch(server.url()).absent);
}

// --- Redirects -------------------------------------------------------------

TEST_F(Fetch, FollowsARedirectAndDropsTheRedirectBody) {
  LoopbackServer server([](Exchange& exchange) {
    if (exchange.target() == "/old") {
      exchange.send(response("301 Moved Permanently", "moved", "Location: /new?x=1\r\n"));
    } else {
      exchange.send(response("200 OK", "new page"));
    }
  });
  EXPECT_EQ(fetch(server.url("/old")).bytes, "new page");
  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(request_line(requests[1]), "GET /new?x=1 HTTP/1.0");
}

TEST_F(Fetch, FollowsAtMost30Redirects) {
  for (const int hops : {30, 31}) {
    SessionSlot slot;
    LoopbackServer server([&](Exchange& exchange) {
      const int step = std::atoi(exchange.target().c_str() + 1);
      if (step < hops) {
        exchange.send(response("302 Found", "", "Location: /" + std::to_string(step + 1) + "\r\n"));
      } else {
        exchange.send(response("200 OK", "arrived"));
      }
    });
    const Fetched fetched = take(fetch_url_body(server.url("/0").c_str(), slot, options_));
    if (hops == 30) {
      EXPECT_EQ(fetched.bytes, "arrived");
      EXPECT_EQ(server.requests().size(), 31u);
    } else {
      EXPECT_TRUE(fetched.absent);
      EXPECT_EQ(server.requests().size(), 31u);
    }
  }
}

TEST_F(Fetch, RefusesARedirectToAnotherScheme) {
  LoopbackServer elsewhere([](Exchange& exchange) { exchange.send(response("200 OK", "should not be read")); });
  for (const std::string scheme : {"ftp", "file", "gopher"}) {
    SessionSlot slot;
    const std::string location = scheme + "://127.0.0.1:" + std::to_string(elsewhere.port()) + "/f";
    LoopbackServer server([&](Exchange& exchange) {
      exchange.send(response("302 Found", "redirect body", "Location: " + location + "\r\n"));
    });
    EXPECT_TRUE(take(fetch_url_body(server.url().c_str(), slot, options_)).absent) << scheme;
  }
  elsewhere.stop();
  EXPECT_EQ(elsewhere.connections(), 0);
}

TEST_F(Fetch, NeverSendsCredentialsToAnotherHostAfterARedirect) {
  LoopbackServer other([](Exchange& exchange) {
    if (header_value(exchange.head(), "Authorization")) {
      exchange.send(response("200 OK", "credentials leaked"));
    } else {
      exchange.send(response("401 Unauthorized", "other denied", "WWW-Authenticate: Basic realm=\"x\"\r\n"));
    }
  });
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    SessionSlot slot;
    const std::string location = "http://" + host + ":" + std::to_string(other.port()) + "/there";
    LoopbackServer first([&](Exchange& exchange) {
      if (header_value(exchange.head(), "Authorization")) {
        exchange.send(response("302 Found", "", "Location: " + location + "\r\n"));
      } else {
        exchange.send(response("401 Unauthorized", "", "WWW-Authenticate: Basic realm=\"x\"\r\n"));
      }
    });
    const std::string address = "http://user:pass@127.0.0.1:" + std::to_string(first.port()) + "/here";
    EXPECT_EQ(take(fetch_url_body(address.c_str(), slot, options_)).bytes, "other denied") << host;
  }
  for (const std::string& head : other.requests()) EXPECT_FALSE(header_value(head, "Authorization")) << head;
  EXPECT_EQ(other.requests().size(), 2u);
}

// --- Servers that keep the connection open --------------------------------

// A response whose length is announced ends when that many bytes came, also
// when the server then keeps the connection open: the page, and the bodies
// of redirects and challenges, which are then followed or answered at once.
// The server here never closes a connection first: it answers every request
// that comes on it and waits for the next until the client hangs up. The
// stall limit is longer than any test may run, so a fetch that waited for
// the server instead of counting bytes would never return.
struct KeptOpenCase {
  const char* name;
  std::string response;  // to the first request, and to any without credentials
  bool credentials;      // the address carries user:pass
  bool absent;
  std::string body;
  size_t requests;
};

// The page a redirect points to and a challenge grants, kept open as well.
const std::string kept_open_page = "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 7\r\n\r\narrived";

class KeptOpen : public Fetch, public testing::WithParamInterface<KeptOpenCase> {};

TEST_P(KeptOpen, EndsAtTheAnnouncedLength) {
  const KeptOpenCase& c = GetParam();
  LoopbackServer server([&](Exchange& exchange) {
    do {
      const bool granted = exchange.target() == "/path" || header_value(exchange.head(), "Authorization");
      exchange.send(granted ? kept_open_page : c.response);
    } while (exchange.next_request());
  });
  options_.stall_limit = std::chrono::hours(1);
  const std::string address =
      "http://" + std::string(c.credentials ? "user:pass@" : "") + "127.0.0.1:" + std::to_string(server.port()) + "/page";
  const Fetched fetched = fetch(address);
  EXPECT_EQ(fetched.absent, c.absent);
  EXPECT_EQ(fetched.bytes, c.body);
  EXPECT_EQ(server.requests().size(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Responses, KeptOpen,
    testing::Values(
        KeptOpenCase{"LengthZero", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, true, "", 1},
        KeptOpenCase{"LengthZeroNotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, true, "", 1},
        KeptOpenCase{"LengthZeroHttp10KeepAlive", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 0\r\n\r\n",
                     false, true, "", 1},
        KeptOpenCase{"LengthZeroAfterAnInterimResponse",
                     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, true, "", 1},
        KeptOpenCase{"LengthFive", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, false, "hello", 1},
        KeptOpenCase{"LengthFiveNotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 5\r\n\r\nnoway", false, false,
                     "noway", 1},
        KeptOpenCase{"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", false,
                     false, "hello", 1},
        KeptOpenCase{"RedirectWithABody",
                     "HTTP/1.0 302 Found\r\nLocation: /path\r\nConnection: keep-alive\r\nContent-Length: 4\r\n\r\nmove",
                     false, false, "arrived", 2},
        KeptOpenCase{"RedirectWithLengthZero", "HTTP/1.1 302 Found\r\nLocation: /path\r\nContent-Length: 0\r\n\r\n", false,
                     false, "arrived", 2},
        KeptOpenCase{"Http11RedirectWithABody",
                     "HTTP/1.1 301 Moved Permanently\r\nLocation: /path\r\nContent-Length: 4\r\n\r\nmove", false, false,
                     "arrived", 2},
        KeptOpenCase{"ChallengeWithABody",
                     "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\nConnection: keep-alive\r\n"
                     "Content-Length: 4\r\n\r\nwho?",
                     true, false, "arrived", 2},
        KeptOpenCase{"ChallengeWithLengthZero",
                     "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\nContent-Length: 0\r\n\r\n", true,
                     false, "arrived", 2},
        // Not followed or answered: these are the page.
        KeptOpenCase{"RedirectWithoutALocation",
                     "HTTP/1.0 302 Found\r\nConnection: keep-alive\r\nContent-Length: 4\r\n\r\nmove", false, false, "move",
                     1},
        KeptOpenCase{"RedirectWithoutALocationLengthZero", "HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n", false, true,
                     "", 1},
        KeptOpenCase{"ChallengeWithoutCredentials",
                     "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\nConnection: keep-alive\r\n"
                     "Content-Length: 4\r\n\r\nwho?",
                     false, false, "who?", 1}),
    [](const testing::TestParamInfo<KeptOpenCase>& case_info) { return std::string(case_info.param.name); });

// --- TLS -------------------------------------------------------------------

class TlsFetch : public Fetch {
 protected:
  TlsIdentity identity_;
};

TEST_F(TlsFetch, FetchesOverTlsFromATrustedServer) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "secure page")); }, &identity_);
  options_.ca_file = identity_.certificate_file().c_str();
  EXPECT_EQ(fetch(server.url("/s?x=1#f")).bytes, "secure page");
  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(request_line(requests[0]), "GET /s?x=1 HTTP/1.0");
}

TEST_F(TlsFetch, AnUntrustedCertificateGivesNothing) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "secure page")); }, &identity_);
  // The system's CA store does not know the test's certificate.
  EXPECT_TRUE(fetch(server.url()).absent);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(TlsFetch, ACertificateForAnotherNameGivesNothing) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "secure page")); }, &identity_);
  options_.ca_file = identity_.certificate_file().c_str();
  // The certificate names 127.0.0.1, not localhost.
  EXPECT_TRUE(fetch("https://localhost:" + std::to_string(server.port()) + "/").absent);
  EXPECT_TRUE(server.requests().empty());
}

// Over TLS a network read brings one record at a time; a large body, and a
// chunked one whose chunks straddle the records, arrive whole.
TEST_F(TlsFetch, LargeBodiesArriveWholeOverTls) {
  const std::string body = body_of(3 * 1024 * 1024 + 17);
  std::string chunked = chunked_head();
  for (size_t at = 0, size = 1; at < body.size(); at += size, size = size * 3 % 70001 + 1) {
    const size_t part = std::min(size, body.size() - at);
    char line[32];
    std::snprintf(line, sizeof line, "%zx\r\n", part);
    chunked += line + body.substr(at, part) + "\r\n";
  }
  chunked += "0\r\n\r\n";
  for (const bool is_chunked : {false, true}) {
    SessionSlot slot;
    LoopbackServer server([&](Exchange& exchange) { exchange.send(is_chunked ? chunked : response("200 OK", body)); },
                          &identity_);
    options_.ca_file = identity_.certificate_file().c_str();
    const Fetched fetched = take(fetch_url_body(server.url().c_str(), slot, options_));
    EXPECT_EQ(fetched.bytes.size(), body.size()) << "chunked " << is_chunked;
    EXPECT_TRUE(fetched.bytes == body) << "chunked " << is_chunked;
  }
}

TEST_F(TlsFetch, PlainHttpToATlsServerGivesNothing) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "secure page")); }, &identity_);
  EXPECT_TRUE(fetch("http://127.0.0.1:" + std::to_string(server.port()) + "/").absent);
}

// --- Addresses that send nothing -------------------------------------------

TEST_F(Fetch, RefusedAddressesSendNothingAndOpenNoSession) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "page")); });
  const std::string host_port = "127.0.0.1:" + std::to_string(server.port());
  const std::vector<std::string> addresses = {
      "",
      "\r\n",
      host_port + "/page",
      "//" + host_port + "/page",
      "ftp://" + host_port + "/page",
      "gopher://" + host_port + "/page",
      "telnet://" + host_port,
      "dict://" + host_port + "/d:word",
      "file:///etc/passwd",
      "http://" + host_port + "/page\r\nX-Injected: yes",
      "http://" + host_port + "/pa\x01ge",
  };
  for (const std::string& address : addresses) {
    EXPECT_TRUE(fetch(address).absent) << address;
  }
  EXPECT_TRUE(take(fetch_url_body(nullptr, slot_, options_)).absent);
  server.stop();
  EXPECT_EQ(server.connections(), 0);
  EXPECT_EQ(slot_.opening_attempts(), 0);
  EXPECT_FALSE(slot_.is_open());
}

TEST_F(Fetch, AnUnreachableServerGivesNothing) {
  LoopbackServer server([](Exchange&) {});
  const std::string address = server.url();
  server.stop();  // nothing listens on the port any more
  EXPECT_TRUE(fetch(address).absent);
}

// --- The session -----------------------------------------------------------

TEST_F(Fetch, TwoFetchesShareOneSessionAndItsCookies) {
  LoopbackServer server([](Exchange& exchange) {
    if (exchange.target() == "/first") {
      exchange.send(response("200 OK", "one", "Set-Cookie: visit=1; Path=/\r\n"));
    } else {
      exchange.send(response("200 OK", "two"));
    }
  });
  EXPECT_EQ(fetch(server.url("/first")).bytes, "one");
  EXPECT_EQ(fetch(server.url("/second")).bytes, "two");
  EXPECT_EQ(slot_.opening_attempts(), 1);
  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(header_value(requests[0], "Cookie"));
  EXPECT_EQ(header_value(requests[1], "Cookie"), "visit=1");
}

TEST(FetchSession, AFailedOpeningIsTriedAgainByTheNextFetch) {
  int openings = 0;
  SessionSlot slot([&]() -> SessionHandle {
    if (++openings == 1) return nullptr;
    return open_http_session();
  });
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "page")); });
  ClientOptions options;
  EXPECT_TRUE(take(fetch_url_body(server.url().c_str(), slot, options)).absent);
  EXPECT_FALSE(slot.is_open());
  EXPECT_EQ(take(fetch_url_body(server.url().c_str(), slot, options)).bytes, "page");
  EXPECT_TRUE(slot.is_open());
  EXPECT_EQ(slot.opening_attempts(), 2);
  EXPECT_EQ(take(fetch_url_body(server.url().c_str(), slot, options)).bytes, "page");
  EXPECT_EQ(slot.opening_attempts(), 2);
  server.stop();
  EXPECT_EQ(server.connections(), 2);  // the failed opening sent nothing
}

TEST(FetchSession, TheProgramsOwnEntryUsesTheProcessSession) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", "page")); });
  EXPECT_EQ(take(fetch_url_body(server.url().c_str())).bytes, "page");
  EXPECT_TRUE(process_session_slot().is_open());
  EXPECT_EQ(take(fetch_url_body(server.url().c_str())).bytes, "page");
  EXPECT_EQ(process_session_slot().opening_attempts(), 1);
  EXPECT_TRUE(take(fetch_url_body("")).absent);
}

// --- The proxy of the environment ------------------------------------------

// A proxy that records what it is asked and answers every request itself.
class ProxyFetch : public Fetch {
 protected:
  LoopbackServer proxy_{[](Exchange& exchange) {
    if (request_line(exchange.head()).rfind("CONNECT ", 0) == 0) {
      exchange.send("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    } else {
      exchange.send(response("200 OK", "via proxy"));
    }
  }};
};

TEST_F(ProxyFetch, HttpGoesThroughTheProxyWithNoCacheAndNoProxyConnection) {
  setenv("http_proxy", proxy_.url("").c_str(), 1);
  EXPECT_EQ(fetch("http://songs.example/play?id=9#top").bytes, "via proxy");
  const std::vector<std::string> requests = proxy_.requests();
  ASSERT_EQ(requests.size(), 1u);
  // No port in the absolute target: the default, 80.
  EXPECT_EQ(request_line(requests[0]), "GET http://songs.example/play?id=9 HTTP/1.0");
  EXPECT_EQ(header_value(requests[0], "Host"), "songs.example");
  EXPECT_EQ(header_value(requests[0], "Pragma"), "no-cache");
  EXPECT_FALSE(header_value(requests[0], "Proxy-Connection"));
  EXPECT_EQ(header_value(requests[0], "Accept"), "*/*");
}

TEST_F(ProxyFetch, AnExplicitPortReachesTheProxy) {
  setenv("http_proxy", proxy_.url("").c_str(), 1);
  EXPECT_EQ(fetch("http://songs.example:8080/").bytes, "via proxy");
  ASSERT_EQ(proxy_.requests().size(), 1u);
  EXPECT_EQ(request_line(proxy_.requests()[0]), "GET http://songs.example:8080/ HTTP/1.0");
}

TEST_F(ProxyFetch, HttpsTunnelsToPort443ThroughTheProxy) {
  setenv("https_proxy", proxy_.url("").c_str(), 1);
  EXPECT_TRUE(fetch("https://songs.example/play").absent);  // the proxy refuses the tunnel
  const std::vector<std::string> requests = proxy_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(request_line(requests[0]).rfind("CONNECT songs.example:443 HTTP/", 0), 0u) << requests[0];
  EXPECT_FALSE(header_value(requests[0], "Proxy-Connection"));
  // The page's own headers stay inside the tunnel.
  EXPECT_FALSE(header_value(requests[0], "Accept"));
}

TEST_F(ProxyFetch, AllProxyAppliesToEveryScheme) {
  setenv("all_proxy", proxy_.url("").c_str(), 1);
  EXPECT_EQ(fetch("http://songs.example/").bytes, "via proxy");
  EXPECT_EQ(proxy_.requests().size(), 1u);
}

TEST_F(ProxyFetch, NoProxyHostsAreFetchedDirectly) {
  LoopbackServer origin([](Exchange& exchange) { exchange.send(response("200 OK", "direct")); });
  setenv("http_proxy", proxy_.url("").c_str(), 1);
  setenv("no_proxy", "127.0.0.1", 1);
  EXPECT_EQ(fetch(origin.url()).bytes, "direct");
  EXPECT_TRUE(proxy_.requests().empty());
  const std::vector<std::string> requests = origin.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(header_value(requests[0], "Pragma"));
}

}  // namespace
