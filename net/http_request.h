#pragma once
// One GET request on the session, read by pulling: the caller asks for up to
// N bytes at a time. libcurl reads the network only while the caller waits in
// read(), and one network read at a time (at most largest_chunk bytes): the
// transfer is paused after each, so memory stays bounded by the read size,
// not by the body. libcurl never holds body bytes back itself, so the bytes
// that came before a failure all reach the caller.

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/chunk_size.h"
#include "net/chunked_body.h"
#include "net/client_options.h"
#include "net/request_address.h"

class HttpSession;

class HttpRequest {
 public:
  // Sends the request and returns once the response headers of the final
  // response (after redirects and authentication), whatever its status, have
  // arrived, or the transfer has ended without a body. Null when the request
  // cannot be made or fails before any body byte arrives (host not found,
  // connection refused, TLS or certificate failure, time-out and the like).
  static std::unique_ptr<HttpRequest> send(HttpSession& session, const RequestAddress& address,
                                           const ClientOptions& options);

  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  // Ends the transfer if it still runs; the session can then take the next one.
  ~HttpRequest();

  // The final response's first Content-Length value as text, without the
  // blanks around it; null when there is none or it is 32 bytes or longer.
  const char* content_length() const { return content_length_ ? content_length_->c_str() : nullptr; }

  // The body length that the final response's Content-Length frames: its
  // value when that is a plain number (0 included) and the body has no
  // transfer coding; else no_framed_length. The body ends after that many
  // bytes, whatever the connection does then.
  int64_t framed_length() const { return transfer_coded_ ? no_framed_length : framed_; }

  // Reads up to `size` body bytes into `buffer` and stores their number in
  // `count`. True with count > 0: bytes; true with count 0: the body has
  // ended; false: the transfer failed. A read gives what one network read
  // brought (or what is left of it), so it may give fewer bytes than asked
  // for before the end. Bytes that arrived before a failure are delivered
  // first, the failure after them.
  bool read(unsigned char* buffer, int32_t size, int32_t& count);

 private:
  using Clock = std::chrono::steady_clock;

  HttpRequest(HttpSession& session, const ClientOptions& options);
  bool start(const RequestAddress& address);
  // Runs the transfer until `ready` holds, it ends, or it stalls.
  template <class Ready>
  void pump(Ready ready);
  void collect_end();
  bool within_wire_limit() const;
  void fail();
  void take_spill();
  // Hands body bytes to the caller's buffer; what does not fit waits in the
  // spill. False when the spill cannot grow.
  bool deliver(const char* bytes, size_t length);
  bool on_status_line();
  void on_head_end();

  static size_t on_header(char* data, size_t size, size_t count, void* self) noexcept;
  static size_t on_body(char* data, size_t size, size_t count, void* self) noexcept;
  static int on_wire(CURL* easy, curl_infotype type, char* data, size_t size, void* self) noexcept;

  HttpSession& session_;
  ClientOptions options_;
  bool added_ = false;
  bool ended_ = false;
  bool failed_ = false;
  bool paused_ = false;
  bool body_started_ = false;
  // When the server last sent a byte (of the headers or the body).
  Clock::time_point last_byte_;
  // Bytes of header lines and bodies that came over the wire, and of those
  // the bytes of bodies that are not the page's.
  int64_t wire_ = 0;
  int64_t unused_wire_ = 0;

  // The status of the response whose head or body is coming.
  long status_ = 0;
  bool length_seen_ = false;
  std::optional<std::string> content_length_;
  int64_t framed_ = no_framed_length;
  bool transfer_coded_ = false;
  bool chunked_ = false;
  ChunkedBody chunks_;
  int64_t received_ = 0;
  bool complete_ = false;

  // The caller's buffer during a read, and how much of it is filled.
  unsigned char* target_ = nullptr;
  size_t target_size_ = 0;
  size_t filled_ = 0;
  // Body bytes that did not fit into the caller's buffer: at most what one
  // network read brings.
  std::vector<unsigned char> spill_;
  size_t spill_at_ = 0;
};
