#pragma once
// Turning the address that the person typed into what the client requests.

#include <optional>
#include <string>

struct RequestAddress {
  // Scheme, host, port, path and query; never credentials or a fragment.
  std::string url;
  // The credentials written in the address, percent-decoded. Both are set
  // (the missing one empty) when the address names either, else both absent.
  std::optional<std::string> user;
  std::optional<std::string> password;
  // True for https.
  bool secure = false;
};

// Parses `address` as an absolute http or https URL. White space around it
// (is_blank: blanks, tabs, line breaks, VT, FF) is dropped; a blank inside it
// is sent as %20; any other control byte anywhere rejects it, as do a missing or other scheme, a missing host and
// anything else the URL parser refuses. No scheme is ever guessed.
std::optional<RequestAddress> parse_address(const char* address);
