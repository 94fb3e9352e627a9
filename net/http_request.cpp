#include "net/http_request.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "net/http_session.h"

namespace {

// Longest wait for network activity before the stall clock is looked at again.
constexpr int poll_slice_ms = 1000;

// Values that do not fit in 32 bytes with their terminating zero count as no
// length, which gives the default read size.
constexpr size_t length_room = 32;

bool starts_with_no_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The value of a Content-Length as a body length: a plain run of digits
// greater than 0; 0 when it is anything else.
int64_t announced_length(std::string_view value) {
  if (value.empty() || value.size() > 18) return 0;
  int64_t length = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    length = length * 10 + (c - '0');
  }
  return length;
}

std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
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
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
  if (!ok) return false;
  if (curl_multi_add_handle(session_.multi(), easy) != CURLM_OK) return false;
  added_ = true;
  last_byte_ = Clock::now();
  return true;
}

HttpRequest::~HttpRequest() {
  if (added_) curl_multi_remove_handle(session_.multi(), session_.easy());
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
    if (ended_ || ready()) return;

    const auto quiet = Clock::now() - last_byte_;
    if (quiet >= options_.stall_limit) {
      fail();
      return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(options_.stall_limit - quiet);
    const int wait_ms = static_cast<int>(std::clamp<long long>(left.count() + 1, 1, poll_slice_ms));
    if (curl_multi_poll(session_.multi(), nullptr, 0, wait_ms, nullptr) != CURLM_OK) {
      fail();
      return;
    }
  }
}

// Notes the end of the transfer once libcurl reports it.
void HttpRequest::collect_end() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(session_.multi(), &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == session_.easy() && !complete_) {
      ended_ = true;
      // A body shorter than its valid announced length was cut off.
      failed_ = message->data.result != CURLE_OK || (announced_ > 0 && !transfer_coded_ && received_ < announced_);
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

bool HttpRequest::read(unsigned char* buffer, int32_t size, int32_t& count) {
  count = 0;
  if (size <= 0) return !failed_;
  target_ = buffer;
  target_size_ = static_cast<size_t>(size);
  filled_ = 0;

  take_spill();
  if (filled_ < target_size_ && paused_ && !ended_) {
    paused_ = false;
    // Unpausing may deliver the held bytes before it returns.
    if (curl_easy_pause(session_.easy(), CURLPAUSE_CONT) != CURLE_OK) fail();
  }
  pump([&] { return filled_ == target_size_; });

  count = static_cast<int32_t>(filled_);
  target_ = nullptr;
  target_size_ = 0;
  filled_ = 0;
  return count > 0 || !failed_;
}

// Keeps the first Content-Length of the final response. Each status line
// starts a new response (a redirect, a challenge, a proxy's CONNECT answer).
size_t HttpRequest::on_header(char* data, size_t size, size_t count, void* self) noexcept {
  auto& request = *static_cast<HttpRequest*>(self);
  const size_t length = size * count;
  request.last_byte_ = Clock::now();
  const std::string_view line(data, length);
  if (starts_with_no_case(line, "http/")) {
    request.length_seen_ = false;
    request.content_length_.reset();
    request.announced_ = 0;
    request.transfer_coded_ = false;
  } else if (starts_with_no_case(line, "transfer-encoding:")) {
    request.transfer_coded_ = true;
  } else if (!request.length_seen_ && starts_with_no_case(line, "content-length:")) {
    request.length_seen_ = true;
    const std::string_view value = trim_blanks(line.substr(15));
    request.announced_ = announced_length(value);
    try {
      if (value.size() < length_room) request.content_length_.emplace(value);
    } catch (...) {
      return 0;  // no memory: libcurl ends the transfer with a write error
    }
  }
  return length;
}

// Copies body bytes into the caller's buffer. Before the first read, and
// whenever the buffer is full, the transfer pauses and libcurl keeps the bytes
// for later; bytes of a delivery that overflow the buffer wait in the spill.
// The body ends when a valid announced length has arrived; bytes after it
// are not part of it.
size_t HttpRequest::on_body(char* data, size_t size, size_t count, void* self) noexcept {
  auto& request = *static_cast<HttpRequest*>(self);
  const size_t length = size * count;
  request.last_byte_ = Clock::now();
  request.body_started_ = true;
  if (request.complete_) return length;
  const bool framed = request.announced_ > 0 && !request.transfer_coded_;
  size_t usable = length;
  if (framed) usable = static_cast<size_t>(std::min<int64_t>(int64_t(length), request.announced_ - request.received_));

  const size_t room = request.target_size_ - request.filled_;
  if (room == 0 || !request.spill_.empty()) {
    request.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  const size_t take = std::min(room, usable);
  std::memcpy(request.target_ + request.filled_, data, take);
  request.filled_ += take;
  if (take < usable) {
    try {
      request.spill_.assign(data + take, data + usable);
      request.spill_at_ = 0;
    } catch (...) {
      return 0;  // no memory: libcurl ends the transfer with a write error
    }
  }
  request.received_ += static_cast<int64_t>(usable);
  if (framed && request.received_ == request.announced_) {
    request.complete_ = true;
    request.ended_ = true;
  }
  return length;
}
