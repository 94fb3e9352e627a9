#include "net/http_session.h"

#include <cstdlib>

#include "net/chunk_size.h"

namespace {

constexpr long connect_limit_ms = 30000;
constexpr long redirect_limit = 30;

}  // namespace

void HttpSessionCloser::operator()(HttpSession* session) const noexcept { delete session; }

SessionHandle open_http_session() {
  SessionHandle session(new HttpSession());
  if (!session->set_up()) return nullptr;
  return session;
}

// Sets up libcurl and the two handles with every setting that does not change
// between requests. False when any step fails; the destructor undoes the rest.
bool HttpSession::set_up() {
  library_ready_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!library_ready_) return false;
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
  if (!easy_ || !multi_) return false;

  // Accept goes to the server. A proxy gets the no-cache directive, so that it
  // answers from the origin, and curl's Proxy-Connection header is removed
  // (an empty value removes a header curl would add).
  server_headers_ = curl_slist_append(nullptr, "Accept: */*");
  if (!server_headers_) return false;
  proxy_headers_ = curl_slist_append(nullptr, "Pragma: no-cache");
  if (!proxy_headers_) return false;
  curl_slist* more = curl_slist_append(proxy_headers_, "Proxy-Connection:");
  if (!more) return false;
  proxy_headers_ = more;

  const bool ok =
      curl_easy_setopt(easy_, CURLOPT_USERAGENT, user_agent) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0)) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, server_headers_) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_PROXYHEADER, proxy_headers_) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_HEADEROPT, static_cast<long>(CURLHEADER_SEPARATE)) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, redirect_limit) == CURLE_OK &&
      // Credentials never follow a redirect to another host, port or scheme.
      curl_easy_setopt(easy_, CURLOPT_UNRESTRICTED_AUTH, 0L) == CURLE_OK &&
      // With two methods curl first asks without credentials and answers the
      // server's challenge, so credentials go out only when asked for.
      curl_easy_setopt(easy_, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST)) == CURLE_OK &&
      // An empty file name turns the in-memory cookie store on.
      curl_easy_setopt(easy_, CURLOPT_COOKIEFILE, "") == CURLE_OK &&
      // libcurl refuses a response whose Content-Length is negative or not a
      // number; a page with such a length is still read, to the end of the
      // connection. So libcurl ignores the page's length, and HttpRequest
      // ends the page at a valid one itself; it lets libcurl read the length
      // of a redirect or a challenge (HttpRequest::on_status_line).
      curl_easy_setopt(easy_, CURLOPT_IGNORE_CONTENT_LENGTH, 1L) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, connect_limit_ms) == CURLE_OK &&
      // Without this libcurl ignores SIGPIPE around every call and restores
      // it after: two system calls per network read. Its sockets send with
      // MSG_NOSIGNAL and its TLS writes go through them, so no SIGPIPE can
      // come; names are resolved on a thread, so no alarm is needed either.
      curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      // One network read brings at most one largest read, as the curl
      // command's does; libcurl's default of 16 KiB takes six times the reads.
      // Only settable before the first transfer.
      curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, static_cast<long>(largest_chunk)) == CURLE_OK &&
      // The body comes as the server sent it: libcurl takes off no content
      // coding, and hands chunked bodies over raw (still checking the coding
      // itself), so that HttpRequest decodes them and no body byte before a
      // broken chunk is lost.
      curl_easy_setopt(easy_, CURLOPT_HTTP_CONTENT_DECODING, 0L) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_HTTP_TRANSFER_DECODING, 0L) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  if (!ok) return false;

  char* ca_file = nullptr;
  if (curl_easy_getinfo(easy_, CURLINFO_CAINFO, &ca_file) == CURLE_OK && ca_file) {
    default_ca_file_ = ca_file;
  }
  return true;
}

HttpSession::~HttpSession() {
  if (multi_) curl_multi_cleanup(multi_);
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(server_headers_);
  curl_slist_free_all(proxy_headers_);
  if (library_ready_) curl_global_cleanup();
}

SessionSlot::SessionSlot(Opener opener) : opener_(std::move(opener)) {}

SessionSlot::~SessionSlot() = default;

HttpSession* SessionSlot::acquire() {
  if (!session_) {
    ++opening_attempts_;
    session_ = opener_();
  }
  return session_.get();
}

namespace {

void close_process_session() { process_session_slot().close(); }

// Opens the process's session. The first success registers its closing at
// exit; being registered after libcurl has set up the TLS library, it runs
// before that library's own exit handler.
SessionHandle open_process_session() {
  static bool close_registered = false;
  SessionHandle session = open_http_session();
  if (session && !close_registered) close_registered = std::atexit(close_process_session) == 0;
  return session;
}

}  // namespace

SessionSlot& process_session_slot() {
  static SessionSlot slot(open_process_session);
  return slot;
}
