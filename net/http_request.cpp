#include "net/http_request.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "net/chunk_size.h"
#include "net/http_session.h"
#include "text/ascii.h"

namespace {

// Longest wait for network activity before the stall clock is looked at again.
constexpr int poll_slice_ms = 1000;

// Values that do not fit in 32 bytes with their terminating zero count as no
// length, which gives the default read size.
constexpr size_t length_room = 32;

// The most body bytes that the responses before the page (redirects,
// challenges) may bring in all. libcurl reads such a body to its end,
// without handing it over, when it means to keep the connection; these are
// a few hundred bytes, and an endless one would hold the fetch for ever.
constexpr int64_t most_unused_body = int64_t{1} << 20;

// True for the responses that libcurl may follow (a redirect) or answer (a
// challenge from the server or the proxy) within the transfer; every other
// response with a final status is the page.
bool may_be_passed_through(long status) { return (status >= 300 && status < 400) || status == 401 || status == 407; }

// True when a Transfer-Encoding value names chunked among its codings, read
// as libcurl reads it (which then expects chunks).
bool names_chunked(std::string_view codings) {
  for (;;) {
    const size_t comma = codings.find(',');
    const std::string_view coding = trim_blanks(codings.substr(0, comma));
    if (coding.size() == 7 && starts_with_folded(coding, "chunked")) return true;
    if (comma == std::string_view::npos) return false;
    codings.remove_prefix(comma + 1);
  }
}

}  // namespace

HttpRequest::HttpRequest(HttpSession& session, const ClientOptions& options)
    : session_(session), options_(options), last_byte_(Clock::now()) {}

std::unique_ptr<HttpRequest> HttpRequest::send(HttpSession& session, const RequestAddress& address,
                                               const ClientOptions& options) {
  std::unique_ptr<HttpRequest> request(new HttpRequest(session, options));
  if (!request->start(address)) return nullptr;
  request->pump([&] { return request->body_started_; });
  if (request->failed_ && !request->body_started_) return nullptr;
  return request;
}

// Sets the settings of this request on the session's easy handle and hands it
// to the multi handle. False when libcurl refuses any of it.
bool HttpRequest::start(const RequestAddress& address) {
  CURL* easy = session_.easy();
  const char* ca_file = options_.ca_file;
  if (!ca_file && !session_.default_ca_file().empty()) ca_file = session_.default_ca_file().c_str();
  const bool ok =
      curl_easy_setopt(easy, CURLOPT_URL, address.url.c_str()) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_USERNAME, address.user ? address.user->c_str() : nullptr) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_PASSWORD, address.password ? address.password->c_str() : nullptr) ==
          CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::on_header) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_HEADERDATA, this) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::on_body) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK &&
      // libcurl shows what comes over the wire only to a debug function.
      curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &HttpRequest::on_wire) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L) == CURLE_OK &&
      // Until a status line decides otherwise (on_status_line).
      curl_easy_setopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L) == CURLE_OK;
  if (!ok) return false;
  if (curl_multi_add_handle(session_.multi(), easy) != CURLM_OK) return false;
  added_ = true;
  last_byte_ = Clock::now();
  return true;
}

HttpRequest::~HttpRequest() {
  CURL* easy = session_.easy();
  if (added_) curl_multi_remove_handle(session_.multi(), easy);
  // libcurl may still write debug text (closing a cached connection, say)
  // once this request is gone; nothing may point at it then.
  curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
  curl_easy_setopt(easy, CURLOPT_DEBUGDATA, nullptr);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
}

template <class Ready>
void HttpRequest::pump(Ready ready) {
  while (!ended_ && !ready()) {
    int running = 0;
    if (curl_multi_perform(session_.multi(), &running) != CURLM_OK) {
      fail();
      return;
    }
    collect_end();
    // Bytes delivered before this still reach the caller.
    if (!ended_ && !within_wire_limit()) fail();
    if (ended_ || ready()) return;

    const auto quiet = Clock::now() - last_byte_;
    if (quiet >= options_.stall_limit) {
      fail();
      return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(options_.stall_limit - quiet);
    const int wait_ms = static_cast<int>(std::clamp<long long>(left.count() + 1, 1, poll_slice_ms));
    int active = 0;
    if (curl_multi_poll(session_.multi(), nullptr, 0, wait_ms, &active) != CURLM_OK) {
      fail();
      return;
    }
    // The connection has something to read: the server sent bytes, also
    // when they are only part of a header line, which libcurl keeps to
    // itself until the line is whole. (Or it hung up, which ends the
    // transfer on the next turn.)
    if (active > 0) last_byte_ = Clock::now();
  }
}

// True while what came over the wire stays within bounds: most_unused_body
// for the bodies of the responses before the page, and twice the body limit
// plus that in all, headers included (the page's chunk framing counts too,
// and framing without body bytes would never reach the body limit).
bool HttpRequest::within_wire_limit() const {
  return unused_wire_ <= most_unused_body && wire_ <= 2 * int64_t{options_.body_limit} + most_unused_body;
}

// Notes the end of the transfer once libcurl reports it.
void HttpRequest::collect_end() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(session_.multi(), &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == session_.easy() && !complete_) {
      ended_ = true;
      // A body shorter than its framed length, or chunks without their
      // last one, were cut off.
      const int64_t framed = framed_length();
      failed_ = message->data.result != CURLE_OK || (framed >= 0 && received_ < framed) ||
                (chunked_ && !chunks_.ended());
    }
  }
}

// Gives the transfer up; the bytes already delivered stay delivered.
void HttpRequest::fail() {
  ended_ = true;
  failed_ = true;
}

// Moves spilled bytes into the caller's buffer, as many as fit.
void HttpRequest::take_spill() {
  const size_t take = std::min(spill_.size() - spill_at_, target_size_ - filled_);
  if (take == 0) return;
  std::memcpy(target_ + filled_, spill_.data() + spill_at_, take);
  filled_ += take;
  spill_at_ += take;
  if (spill_at_ == spill_.size()) {
    spill_.clear();
    spill_at_ = 0;
  }
}

bool HttpRequest::deliver(const char* bytes, size_t length) {
  // Bytes still waiting in the spill go first.
  const size_t room = spill_at_ < spill_.size() ? 0 : target_size_ - filled_;
  const size_t take = std::min(room, length);
  if (take > 0) {
    std::memcpy(target_ + filled_, bytes, take);
    filled_ += take;
  }
  if (take < length) {
    // As unsigned bytes, so that the copy is one memmove, not a loop.
    const auto* rest = reinterpret_cast<const unsigned char*>(bytes) + take;
    try {
      spill_.insert(spill_.end(), rest, rest + (length - take));
    } catch (...) {
      return false;
    }
  }
  return true;
}

bool HttpRequest::read(unsigned char* buffer, int32_t size, int32_t& count) {
  count = 0;
  if (size <= 0) return !failed_;
  target_ = buffer;
  target_size_ = static_cast<size_t>(size);
  filled_ = 0;

  take_spill();
  if (filled_ == 0 && !ended_) {
    if (paused_) {
      paused_ = false;
      if (curl_easy_pause(session_.easy(), CURLPAUSE_CONT) != CURLE_OK) {
        // Refused when the transfer has already ended; that end is then
        // waiting to be collected.
        collect_end();
        if (!ended_) fail();
      }
    }
    pump([&] { return filled_ > 0; });
  }

  count = static_cast<int32_t>(filled_);
  target_ = nullptr;
  target_size_ = 0;
  filled_ = 0;
  return count > 0 || !failed_;
}

// A new response begins (an interim one, a redirect, a challenge, a proxy's
// answer to CONNECT, the final one): what was noted of the one before no
// longer holds. Also decides who ends this response's body at its
// Content-Length; false when libcurl refuses the setting.
bool HttpRequest::on_status_line() {
  length_seen_ = false;
  content_length_.reset();
  framed_ = no_framed_length;
  transfer_coded_ = false;
  chunked_ = false;
  chunks_ = ChunkedBody{};
  received_ = 0;

  // libcurl has read the status line before it hands it over. (It keeps a
  // proxy's CONNECT status apart: 0 here.)
  CURL* easy = session_.easy();
  if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status_) != CURLE_OK) status_ = 0;
  // The body of a redirect or a challenge that libcurl follows or answers
  // never reaches on_body, so only libcurl can end it at its length, and
  // only if it reads the length: it does for these responses, and refuses
  // one whose length is negative or not a number. Any other response is the
  // page, whose length libcurl ignores, because a page with such a length is
  // read to the end of the connection; on_body and on_head_end end it at a
  // valid one. libcurl looks at this setting as it meets each Content-Length
  // line, all of which come after this line, so the choice holds for this
  // response; the next status line makes its own. (libcurl documents its
  // settings for the transfers that follow, not for one under way; the
  // tests with servers that keep the connection open show that the libcurl
  // in use takes this one at once.)
  const long ignore_length = may_be_passed_through(status_) ? 0L : 1L;
  return curl_easy_setopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, ignore_length) == CURLE_OK;
}

// The head of a response is complete. A page whose framed length is 0 ends
// here: no byte of it is to come, whether or not the server then closes the
// connection. (An interim response's head is followed by another head;
// libcurl ends the bodies of the other responses at their length itself.)
void HttpRequest::on_head_end() {
  if (status_ < 200 || may_be_passed_through(status_) || complete_) return;
  if (framed_length() == 0) {
    complete_ = true;
    ended_ = true;
  }
}

// Counts the bytes of header lines and bodies as they came over the wire:
// bodies before libcurl takes their chunks apart, and also those it reads
// without handing them over. The debug text libcurl writes is not wanted.
int HttpRequest::on_wire(CURL*, curl_infotype type, char*, size_t size, void* self) noexcept {
  auto& request = *static_cast<HttpRequest*>(self);
  if (type == CURLINFO_HEADER_IN || type == CURLINFO_DATA_IN) request.wire_ += static_cast<int64_t>(size);
  if (type == CURLINFO_DATA_IN && !request.body_started_) request.unused_wire_ += static_cast<int64_t>(size);
  return 0;
}

// Keeps the first Content-Length of each response and notes its transfer
// coding; a page that frames no body ends with its head.
size_t HttpRequest::on_header(char* data, size_t size, size_t count, void* self) noexcept {
  auto& request = *static_cast<HttpRequest*>(self);
  const size_t length = size * count;
  request.last_byte_ = Clock::now();
  const std::string_view line(data, length);
  if (starts_with_folded(line, "http/")) {
    // Unless libcurl takes the setting, it could not end the body at its
    // length: the transfer ends with a write error.
    if (!request.on_status_line()) return 0;
  } else if (line == "\r\n" || line == "\n") {
    request.on_head_end();
  } else if (starts_with_folded(line, "transfer-encoding:")) {
    request.transfer_coded_ = true;
    if (names_chunked(line.substr(18))) request.chunked_ = true;
  } else if (!request.length_seen_ && starts_with_folded(line, "content-length:")) {
    request.length_seen_ = true;
    const std::string_view value = trim_blanks(line.substr(15));
    request.framed_ = ::framed_length(value);
    try {
      if (value.size() < length_room) request.content_length_.emplace(value);
    } catch (...) {
      return 0;  // no memory: libcurl ends the transfer with a write error
    }
  }
  return length;
}

// Takes the bytes of one network read as libcurl hands them over (in pieces
// of up to 16 KiB): the transfer coding comes off, and the body bytes go to
// the caller's buffer or, past its end, to the spill. Once the caller has
// bytes to take, the transfer is paused until the next read, so libcurl
// reads no further; the rest of this network read still comes here. The
// body ends at its framed length or its last chunk; bytes after that are
// not part of it.
size_t HttpRequest::on_body(char* data, size_t size, size_t count, void* self) noexcept {
  auto& request = *static_cast<HttpRequest*>(self);
  const size_t length = size * count;
  request.last_byte_ = Clock::now();
  request.body_started_ = true;
  if (request.complete_) return length;

  bool kept = true;
  if (request.chunked_) {
    ChunkedBody& chunks = request.chunks_;
    const char* at = data;
    const char* const end = data + length;
    while (kept && at < end && !chunks.ended() && !chunks.broken()) {
      const std::string_view run = chunks.next(at, end);
      if (!run.empty()) kept = request.deliver(run.data(), run.size());
    }
    // A broken coding ends the body as a failure; libcurl, which checks
    // the same coding, fails the transfer too.
    if (chunks.ended() || chunks.broken()) {
      request.complete_ = true;
      request.ended_ = true;
      if (chunks.broken()) request.failed_ = true;
    }
  } else {
    const int64_t framed = request.framed_length();
    size_t usable = length;
    if (framed >= 0) usable = static_cast<size_t>(std::min<int64_t>(int64_t(length), framed - request.received_));
    kept = request.deliver(data, usable);
    request.received_ += static_cast<int64_t>(usable);
    if (framed >= 0 && request.received_ == framed) {
      request.complete_ = true;
      request.ended_ = true;
    }
  }
  if (!kept) return 0;  // no memory for the spill: libcurl ends the transfer with a write error

  const bool waiting = request.filled_ > 0 || request.spill_at_ < request.spill_.size();
  if (waiting && !request.ended_ && !request.paused_) {
    // Never CURL_WRITEFUNC_PAUSE: libcurl would keep these bytes itself and
    // drop them if the transfer then failed.
    if (curl_easy_pause(request.session_.easy(), CURLPAUSE_RECV) != CURLE_OK) return 0;
    request.paused_ = true;
  }
  return length;
}
