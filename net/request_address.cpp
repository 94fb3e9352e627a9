#include "net/request_address.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

#include "text/ascii.h"

namespace {

struct UrlCloser {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlCloser>;

// One part of a parsed URL as a string; absent when the URL has none.
std::optional<std::string> url_part(CURLU* url, CURLUPart part, unsigned flags, bool& failed) {
  char* value = nullptr;
  const CURLUcode code = curl_url_get(url, part, &value, flags);
  std::unique_ptr<char, decltype(&curl_free)> owner(value, curl_free);
  if (code == CURLUE_OK) return std::string(value);
  // A missing part is expected; anything else (such as a %00 in a
  // credential) means the address cannot be used.
  if (code != CURLUE_NO_USER && code != CURLUE_NO_PASSWORD && code != CURLUE_NO_FRAGMENT) {
    failed = true;
  }
  return std::nullopt;
}

// The address without blanks at its ends and with inner blanks as %20;
// absent when a control byte remains anywhere in it.
std::optional<std::string> clean_address(const char* address) {
  const char* begin = address;
  const char* end = address + std::strlen(address);
  while (begin < end && is_blank(*begin)) ++begin;
  while (end > begin && is_blank(end[-1])) --end;
  std::string cleaned;
  cleaned.reserve(static_cast<size_t>(end - begin));
  for (const char* at = begin; at < end; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    if (byte == ' ') {
      cleaned += "%20";
    } else {
      cleaned += *at;
    }
  }
  return cleaned;
}

}  // namespace

std::optional<RequestAddress> parse_address(const char* address) {
  if (!address) return std::nullopt;
  const std::optional<std::string> cleaned = clean_address(address);
  if (!cleaned || cleaned->empty()) return std::nullopt;

  UrlHandle url(curl_url());
  if (!url) return std::nullopt;
  // No flags: no scheme is guessed and no default scheme is assumed.
  if (curl_url_set(url.get(), CURLUPART_URL, cleaned->c_str(), 0) != CURLUE_OK) return std::nullopt;

  bool failed = false;
  const std::optional<std::string> scheme = url_part(url.get(), CURLUPART_SCHEME, 0, failed);
  RequestAddress result;
  if (scheme == "https") {
    result.secure = true;
  } else if (scheme != "http") {
    return std::nullopt;
  }

  result.user = url_part(url.get(), CURLUPART_USER, CURLU_URLDECODE, failed);
  result.password = url_part(url.get(), CURLUPART_PASSWORD, CURLU_URLDECODE, failed);
  if (failed) return std::nullopt;
  if (result.user && !result.password) result.password.emplace();
  if (result.password && !result.user) result.user.emplace();

  // The credentials go to the client on their own, and the fragment never
  // leaves the program.
  if (curl_url_set(url.get(), CURLUPART_USER, nullptr, 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK) {
    return std::nullopt;
  }
  std::optional<std::string> whole = url_part(url.get(), CURLUPART_URL, 0, failed);
  if (!whole || failed) return std::nullopt;
  result.url = std::move(*whole);
  return result;
}
