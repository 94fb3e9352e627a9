#pragma once
// A small HTTP(S) server on 127.0.0.1 for the network tests and benchmarks.
// It listens on a port the system picks, serves one connection at a time on
// its own thread, records every request head it receives and lets a handler
// write the raw response, so that a test can send any bytes, stall, hang up
// in the middle of a body, or keep the connection open for the client's next
// request. The connection is closed after the handler.

#include <openssl/ssl.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A private key and a self-signed certificate for 127.0.0.1, made with the
// openssl command in a temporary folder that goes away with the object. The
// certificate file also serves as the CA file that trusts it.
class TlsIdentity {
 public:
  TlsIdentity();
  TlsIdentity(const TlsIdentity&) = delete;
  TlsIdentity& operator=(const TlsIdentity&) = delete;
  ~TlsIdentity();
  const std::string& certificate_file() const { return certificate_file_; }
  const std::string& key_file() const { return key_file_; }

 private:
  std::string folder_;
  std::string certificate_file_;
  std::string key_file_;
};

// A body of `size` bytes of the letters a-z over and over, so that a lost or
// moved byte shows.
std::string body_of(size_t size);

// The first line of a request head, without its CR LF.
std::string request_line(const std::string& head);
// The request target: the second word of the request line.
std::string request_target(const std::string& head);
// The names of the head's header fields, in order, lower-cased.
std::vector<std::string> header_names(const std::string& head);
// The value of the first header field called `name` (any case), trimmed.
std::optional<std::string> header_value(const std::string& head, std::string_view name);

class LoopbackServer;

// One accepted connection, as the handler sees it.
class Exchange {
 public:
  const std::string& head() const { return head_; }
  std::string target() const { return request_target(head_); }
  // Writes bytes to the client; errors (the client gone) are ignored.
  void send(std::string_view bytes);
  // Blocks until the client hangs up or the server stops.
  void wait_until_peer_closes();
  // Sends bytes until the client hangs up or the server stops, `bytes` over
  // and over.
  void send_forever(std::string_view bytes);
  // Ends the exchange with a reset (RST) instead of an orderly close, once
  // the handler returns; sends after this do nothing.
  void reset_at_end();
  // Waits, with the connection open, for the client's next request on it
  // and makes its head the current one, recorded like the first. False when
  // the client hangs up or the server stops first; never gives up by itself.
  bool next_request();

 private:
  friend class LoopbackServer;
  // Takes a whole head from the bytes received into head_; false when they
  // hold none yet.
  bool take_head();
  // Receives more bytes; false when the client hung up or the read failed.
  bool receive();

  LoopbackServer* server_ = nullptr;
  int fd_ = -1;
  SSL* tls_ = nullptr;
  int stop_fd_ = -1;
  bool broken_ = false;
  std::string head_;
  std::string received_;  // bytes after the current head
};

class LoopbackServer {
 public:
  using Handler = std::function<void(Exchange&)>;

  // Starts listening; with `tls`, every connection speaks TLS with it.
  explicit LoopbackServer(Handler handler, const TlsIdentity* tls = nullptr);
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path` (https with TLS).
  std::string url(const std::string& path = "/") const;
  // Every request head received so far, in order.
  std::vector<std::string> requests() const;
  // Connections accepted so far; after stop() also those still queued.
  int connections() const { return connections_; }
  // Stops serving and counts connections that were never accepted.
  void stop();

 private:
  friend class Exchange;
  void serve();
  void serve_connection(int fd);
  void record(const std::string& head);

  Handler handler_;
  SSL_CTX* tls_context_ = nullptr;
  int listen_fd_ = -1;
  int stop_pipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// The head of a response with `status` (such as "200 OK"), the given extra
// header lines (each ending in CR LF) and the end of the head.
std::string response_head(std::string_view status, std::string_view headers = {});
// A whole HTTP/1.0 response with a Content-Length that matches `body`.
std::string response(std::string_view status, std::string_view body, std::string_view headers = {});
