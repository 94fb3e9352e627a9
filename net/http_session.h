#pragma once
// The process's HTTP session over libcurl: one easy handle, which keeps the
// cookie store and the settings every request shares, and one multi handle,
// which keeps the connection cache and drives the pull transfers of
// http_request.h. Only one request uses it at a time.

#include <curl/curl.h>

#include <string>

#include "net/session_slot.h"

class HttpSession {
 public:
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;
  ~HttpSession();

  CURL* easy() const { return easy_; }
  CURLM* multi() const { return multi_; }
  // The CA file libcurl was built to trust; empty when it has none.
  const std::string& default_ca_file() const { return default_ca_file_; }

 private:
  friend SessionHandle open_http_session();
  HttpSession() = default;
  bool set_up();

  bool library_ready_ = false;
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  curl_slist* server_headers_ = nullptr;
  curl_slist* proxy_headers_ = nullptr;
  std::string default_ca_file_;
};

// The user agent every request carries.
inline constexpr const char* user_agent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
