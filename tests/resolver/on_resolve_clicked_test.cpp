// The click handler against the main window's two boxes (without a display)
// and pages that a server on 127.0.0.1 serves.
#include "resolver/on_resolve_clicked.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/case_name.h"
#include "loopback_server.h"
#include "main_window_double.h"
#include "resolver/constant_segment.h"
#include "tests/support/no_proxy.h"
#include "text/block.h"

namespace {

const std::string S = "var furl=\"";   // the start marker as searched
const std::string E = "\";</script>";  // the end marker as searched
const std::string base = "http://media.sovra.test/Dj_sovra.test/2010/";

const std::string typed_address_tail = "/song/42.html";
const std::string typed_by_hand = "typed into the lower box";

// Every test clicks on a fresh main window whose lower box holds text the
// person typed, with no proxy from the surrounding environment.
class ResolveClick : public testing::Test {
 protected:
  void SetUp() override {
    clear_proxy_variables();
    record_constant_segment(constant_segment, constant_segment_size);
    window_.result_box().set_content(typed_by_hand);
  }

  // Types `address` into the upper box, clicks, and gives the lower box's
  // content. The upper box is left as it was typed.
  std::string click_with(const std::string& address) {
    window_.address_box().set_content(address);
    on_resolve_clicked();
    EXPECT_EQ(window_.address_box().content(), address);
    EXPECT_EQ(window_.address_box().writes, 0);
    return window_.result_box().content();
  }

  MainWindowDouble window_;
};

// --- What the page holds ---------------------------------------------------

struct PageCase {
  std::string what;
  std::string response;  // sent as it stands, then the server hangs up
  std::string path;      // what follows base_address in the lower box
};

class PageOutcome : public ResolveClick, public testing::WithParamInterface<PageCase> {};

TEST_P(PageOutcome, LowerBoxShowsBaseAddressAndThePathBetweenTheMarkers) {
  const PageCase& c = GetParam();
  LoopbackServer server([&](Exchange& exchange) { exchange.send(c.response); });
  EXPECT_EQ(click_with(server.url(typed_address_tail)), base + c.path);
  EXPECT_EQ(window_.result_box().writes, 1);
  server.stop();
  EXPECT_EQ(server.requests().size(), 1u);
}

std::string page_with(const std::string& inside) {
  return "<html><head><script>" + inside + "</head><body>song</body></html>\n";
}

// A head that announces more than follows, so that the transfer breaks off.
std::string broken_off(const std::string& sent) {
  return response_head("200 OK", "Content-Length: 100000\r\n") + sent;
}

const std::string escaped_path = "2020/a%20b\\c'd \"e\xD6\xD0\xCE\xC4\xFF\x80.mp3?x=1&y=%E4";
const std::string filler = body_of(5 * 1024 * 1024);

INSTANTIATE_TEST_SUITE_P(
    Pages, PageOutcome,
    testing::Values(
        PageCase{"path found", response("200 OK", page_with(S + "dance/7/a.m4a" + E)), "dance/7/a.m4a"},
        PageCase{"no start marker", response("200 OK", page_with("var url=\"a.m4a" + E)), ""},
        PageCase{"end marker only before the start", response("200 OK", page_with(E + S + "a.m4a\";")), ""},
        PageCase{"markers adjacent, a later pair ignored", response("200 OK", page_with(S + E + S + "b.m4a" + E)),
                 ""},
        PageCase{"several pairs: the first", response("200 OK", page_with(S + "a.m4a" + E + S + "b.m4a" + E)),
                 "a.m4a"},
        PageCase{"zero byte before the markers",
                 response("200 OK", page_with(std::string("x\0y", 3) + S + "a.m4a" + E)), ""},
        PageCase{"zero byte after the end marker",
                 response("200 OK", page_with(S + "a.m4a" + E + std::string("\0tail", 5))), "a.m4a"},
        PageCase{"first byte zero", response("200 OK", std::string(1, '\0') + page_with(S + "a.m4a" + E)), ""},
        PageCase{"start marker hidden behind a lead byte",
                 response("200 OK", page_with("\xB0" + S + "a.m4a" + E)), ""},
        PageCase{"error status with the markers", response("404 Not Found", page_with(S + "gone.m4a" + E)),
                 "gone.m4a"},
        PageCase{"error status without them", response("500 Internal Server Error", "oops"), ""},
        PageCase{"empty body", response("200 OK", ""), ""},
        PageCase{"not HTTP at all", "garbage\r\n\r\n", ""},
        PageCase{"transfer broken after the markers", broken_off("<script>" + S + "a.m4a" + E + "<!-- cut"),
                 "a.m4a"},
        PageCase{"transfer broken inside the path", broken_off(S + "dance/7/a.m"), ""},
        PageCase{"escapes, backslashes, quotes and GBK appended unchanged",
                 response("200 OK", page_with(S + escaped_path + E)), escaped_path},
        PageCase{"several megabytes before the markers", response("200 OK", filler + page_with(S + "big.m4a" + E)),
                 "big.m4a"}),
    NameByWhat());

// --- Requests that never leave ----------------------------------------------

TEST_F(ResolveClick, AddressesTheFetchRefusesSendNothingAndGiveTheBareBase) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", page_with(S + "a" + E))); });
  const std::string host_port = "127.0.0.1:" + std::to_string(server.port());
  const std::vector<std::string> addresses = {
      "", "\r\n", host_port + "/page", "ftp://" + host_port + "/page", "file:///etc/passwd",
      "http://" + host_port + "/pa\x01ge"};
  for (const std::string& address : addresses) {
    window_.result_box().set_content(typed_by_hand);
    EXPECT_EQ(click_with(address), base) << case_name(address);
  }
  server.stop();
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(ResolveClick, ARefusedConnectionGivesTheBareBase) {
  LoopbackServer server([](Exchange&) {});
  const std::string address = server.url(typed_address_tail);
  server.stop();  // nothing listens on the port any more
  EXPECT_EQ(click_with(address), base);
}

// --- The address as the server receives it ---------------------------------

TEST_F(ResolveClick, SpacesAndLineBreaksInTheBoxGoToTheFetch) {
  LoopbackServer server([](Exchange& exchange) { exchange.send(response("200 OK", page_with(S + "a" + E))); });
  // Blanks and line breaks around the address are dropped by the fetch; a
  // blank inside goes out as %20.
  EXPECT_EQ(click_with(" \r\n" + server.url("/song 42.html?q=a b") + "\r\n"), base + "a");
  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(request_line(requests[0]), "GET /song%2042.html?q=a%20b HTTP/1.0");
}

// --- One click after another -----------------------------------------------

TEST_F(ResolveClick, EveryClickFetchesAgainAndReplacesTheLastResult) {
  int served = 0;
  LoopbackServer server([&](Exchange& exchange) {
    ++served;
    exchange.send(response("200 OK", page_with(S + "take" + std::to_string(served) + ".m4a" + E)));
  });
  const std::string address = server.url(typed_address_tail);
  EXPECT_EQ(click_with(address), base + "take1.m4a");
  EXPECT_EQ(click_with(address), base + "take2.m4a");
  EXPECT_EQ(window_.result_box().writes, 2);
  // A click whose fetch fails still replaces the last result.
  EXPECT_EQ(click_with("ftp://127.0.0.1/"), base);
  server.stop();
  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(request_target(requests[0]), typed_address_tail);
  EXPECT_EQ(request_target(requests[1]), typed_address_tail);
}

}  // namespace
