#include "net/request_address.h"

#include <gtest/gtest.h>

namespace {

struct AcceptedCase {
  const char* address;
  const char* url;
  bool secure;
};

class AcceptedAddress : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedAddress, BecomesTheUrlThatIsRequested) {
  const std::optional<RequestAddress> parsed = parse_address(GetParam().address);
  ASSERT_TRUE(parsed) << GetParam().address;
  EXPECT_EQ(parsed->url, GetParam().url);
  EXPECT_EQ(parsed->secure, GetParam().secure);
  EXPECT_FALSE(parsed->user);
  EXPECT_FALSE(parsed->password);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AcceptedAddress,
    testing::Values(
        AcceptedCase{"http://example.test", "http://example.test/", false},
        AcceptedCase{"https://example.test/a/b?x=1&y=2", "https://example.test/a/b?x=1&y=2", true},
        AcceptedCase{"HTTP://example.test/p", "http://example.test/p", false},
        // The fragment never leaves the program; everything from the first "#" goes.
        AcceptedCase{"http://example.test/p?q=1#frag", "http://example.test/p?q=1", false},
        AcceptedCase{"http://example.test/p#one#two", "http://example.test/p", false},
        // Explicit ports stay.
        AcceptedCase{"http://example.test:8080/p", "http://example.test:8080/p", false},
        AcceptedCase{"https://example.test:8443/", "https://example.test:8443/", true},
        // Blanks and line breaks around the address go; inner blanks are encoded.
        AcceptedCase{"http://example.test/song.html\r\n", "http://example.test/song.html", false},
        AcceptedCase{" \t http://example.test/a b?c d \r\n\r\n", "http://example.test/a%20b?c%20d", false},
        // Bytes of 0x80 and above are the person's text and pass unchanged.
        AcceptedCase{"http://example.test/\xB8\xE8", "http://example.test/\xB8\xE8", false}));

class RejectedAddress : public testing::TestWithParam<const char*> {};

TEST_P(RejectedAddress, IsRefusedBeforeAnythingIsSent) { EXPECT_FALSE(parse_address(GetParam())); }

INSTANTIATE_TEST_SUITE_P(
    Addresses, RejectedAddress,
    testing::Values(
        // Empty or blank.
        "", " \r\n",
        // No scheme: nothing is guessed.
        "example.test/song.html", "www.example.test", "example.test:80/p", "//example.test/p",
        // Other schemes.
        "ftp://example.test/f", "file:///etc/passwd", "mailto:someone@example.test", "gopher://example.test/",
        "javascript:alert(1)",
        // No host.
        "http://", "http://:80/", "http://?x", "https:",
        // Control bytes inside could add a header or split the request.
        "http://example.test/a\r\nX-Injected: 1", "http://example.test/a\tb", "http://example.test/\x01",
        "http://example.test/\x7F", "http://exa\nmple.test/",
        // A credential that decodes to a zero byte.
        "http://us%00er:pw@example.test/"));

TEST(AddressCredentials, AreTakenOutOfTheUrlAndDecoded) {
  const std::optional<RequestAddress> parsed = parse_address("http://us%40er:p%3Ass@example.test/secret#f");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->url, "http://example.test/secret");
  EXPECT_EQ(parsed->user, "us@er");
  EXPECT_EQ(parsed->password, "p:ss");
}

TEST(AddressCredentials, AMissingHalfIsEmpty) {
  const std::optional<RequestAddress> user_only = parse_address("http://user@example.test/");
  ASSERT_TRUE(user_only);
  EXPECT_EQ(user_only->user, "user");
  EXPECT_EQ(user_only->password, "");
  EXPECT_EQ(user_only->url, "http://example.test/");
}

TEST(AddressCredentials, NullAddressIsRefused) { EXPECT_FALSE(parse_address(nullptr)); }

}  // namespace
