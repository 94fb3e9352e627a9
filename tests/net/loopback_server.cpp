#include "loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// Passed to posix_spawnp so the child runs with this process's environment.
extern char** environ;

namespace {

// Each caller releases what it has made before calling this, because a throwing constructor's
// destructor does not run.
[[noreturn]] void die(const std::string& what) { throw std::runtime_error("loopback server: " + what); }

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// Runs a program with its output thrown away; true when it exits with 0.
bool run_quietly(const std::vector<std::string>& arguments) {
  // The program is looked up on PATH, and its output and error streams go to /dev/null. A spawn
  // failure, a waitpid error, death by a signal and a nonzero exit all give false.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TlsIdentity::TlsIdentity() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sovra-net-tls-XXXXXX").string();
  if (!mkdtemp(pattern.data())) die("cannot make a temporary folder");
  folder_ = pattern;
  certificate_file_ = folder_ + "/certificate.pem";
  key_file_ = folder_ + "/key.pem";
  const bool made = run_quietly({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                 "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key_file_, "-out",
                                 certificate_file_, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                 "subjectAltName=IP:127.0.0.1"});
  if (!made) {
    std::filesystem::remove_all(folder_);
    die("the openssl command could not make a certificate");
  }
}

// Errors are ignored so the destructor cannot throw.
TlsIdentity::~TlsIdentity() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

// Byte i is 'a' + i % 26; for example byte 27 is 'b', which is how the tests check bytes at chosen
// offsets.
std::string body_of(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
  return body;
}

std::string request_line(const std::string& head) { return head.substr(0, head.find("\r\n")); }

// Gives the text between the first and second spaces: "GET /page HTTP/1.1" gives "/page". With no
// second space it gives the rest of the line; with no space, an empty string.
std::string request_target(const std::string& head) {
  const std::string line = request_line(head);
  const size_t first = line.find(' ');
  if (first == std::string::npos) return {};
  const size_t second = line.find(' ', first + 1);
  return line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

namespace {

struct HeaderField {
  std::string name;   // lower-cased
  std::string value;  // without blanks around it
};

// The header fields of a request head, in order.
std::vector<HeaderField> header_fields(const std::string& head) {
  std::vector<HeaderField> fields;
  size_t at = head.find("\r\n");
  while (at != std::string::npos) {
    at += 2;
    const size_t end = head.find("\r\n", at);
    if (end == std::string::npos || end == at) break;
    const size_t colon = head.find(':', at);
    if (colon != std::string::npos && colon < end) {
      std::string value = head.substr(colon + 1, end - colon - 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
      fields.push_back({lower(std::string_view(head).substr(at, colon - at)), std::move(value)});
    }
    // at points at the CRLF again; the next pass steps over it.
    at = end;
  }
  return fields;
}

}  // namespace

std::vector<std::string> header_names(const std::string& head) {
  std::vector<std::string> names;
  for (HeaderField& field : header_fields(head)) names.push_back(std::move(field.name));
  return names;
}

// The name is matched without regard to case, and the first matching field wins.
std::optional<std::string> header_value(const std::string& head, std::string_view name) {
  const std::string wanted = lower(name);
  for (HeaderField& field : header_fields(head))
    if (field.name == wanted) return std::move(field.value);
  return std::nullopt;
}

// The head is HTTP/1.0, so without a Content-Length the client can take the body to end when the
// server closes. Each line in headers must end with its own CRLF; the last CRLF ends the head.
std::string response_head(std::string_view status, std::string_view headers) {
  std::string head = "HTTP/1.0 ";
  head += status;
  head += "\r\n";
  head += headers;
  head += "\r\n";
  return head;
}

// response("200 OK", "hello") gives "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello".
std::string response(std::string_view status, std::string_view body, std::string_view headers) {
  std::string extra = "Content-Length: " + std::to_string(body.size()) + "\r\n";
  extra += headers;
  return response_head(status, extra) + std::string(body);
}

// Loops over partial writes. TLS writes are capped at 1 MiB per call to fit SSL_write's int
// length. The first error marks the exchange broken, and after that sends do nothing. MSG_NOSIGNAL
// keeps a closed peer from raising SIGPIPE.
void Exchange::send(std::string_view bytes) {
  while (!bytes.empty() && !broken_) {
    long sent = 0;
    if (tls_) {
      const int chunk = static_cast<int>(std::min<size_t>(bytes.size(), 1 << 20));
      sent = SSL_write(tls_, bytes.data(), chunk);
    } else {
      sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    if (sent <= 0) {
      broken_ = true;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
}

// Incoming data is thrown away. It returns when the peer closes, when a read or poll fails, or
// when stop() writes to the pipe.
void Exchange::wait_until_peer_closes() {
  for (;;) {
    pollfd watched[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) return;
    if (watched[1].revents) return;
    if (watched[0].revents) {
      char scratch[4096];
      if (recv(fd_, scratch, sizeof scratch, 0) <= 0) return;
    }
  }
}

// The stop pipe is checked with a zero timeout only between whole sends of bytes. The loop ends
// when a send breaks or the server stops.
void Exchange::send_forever(std::string_view bytes) {
  while (!broken_) {
    pollfd watched{stop_fd_, POLLIN, 0};
    if (poll(&watched, 1, 0) > 0) return;
    send(bytes);
  }
}

// Only the head, up to and including its blank line, moves into head_; any bytes after it stay in
// received_ for the next request.
bool Exchange::take_head() {
  const size_t end = received_.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  head_ = received_.substr(0, end + 4);
  received_.erase(0, end + 4);
  return true;
}

// False on close or error, including the 10-second receive timeout that serve_connection sets.
bool Exchange::receive() {
  char buffer[4096];
  const long got = tls_ ? SSL_read(tls_, buffer, sizeof buffer) : recv(fd_, buffer, sizeof buffer, 0);
  if (got <= 0) return false;
  received_.append(buffer, static_cast<size_t>(got));
  return true;
}

// Reads further requests on the same connection and records each head as serve_connection does for
// the first.
bool Exchange::next_request() {
  while (!take_head()) {
    // Bytes the TLS layer already holds are not seen by poll().
    if (!tls_ || SSL_pending(tls_) == 0) {
      pollfd watched[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
      if (poll(watched, 2, -1) < 0) {
        // A poll cut short by a signal is retried.
        if (errno == EINTR) continue;
        return false;
      }
      if (watched[1].revents) return false;
    }
    if (!receive()) return false;
  }
  server_->record(head_);
  return true;
}

// broken_ also stops any later sends, and serve_connection skips SSL_shutdown. The reset itself
// happens when serve() closes the socket.
void Exchange::reset_at_end() {
  // A zero linger time makes close() send a reset.
  const linger abrupt{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
  broken_ = true;  // and no orderly TLS shutdown before it
}

LoopbackServer::LoopbackServer(Handler handler, const TlsIdentity* tls) : handler_(std::move(handler)) {
  // A client that hangs up during a TLS write must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  if (tls) {
    tls_context_ = SSL_CTX_new(TLS_server_method());
    if (!tls_context_ ||
        SSL_CTX_use_certificate_file(tls_context_, tls->certificate_file().c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_context_, tls->key_file().c_str(), SSL_FILETYPE_PEM) != 1) {
      SSL_CTX_free(tls_context_);
      die("cannot load the TLS identity");
    }
  }
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose; getsockname below reads the chosen port back.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listen_fd_, 64) != 0 || getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      pipe2(stop_pipe_, O_CLOEXEC) != 0) {
    if (listen_fd_ >= 0) close(listen_fd_);
    SSL_CTX_free(tls_context_);
    die("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // The thread starts last, after port_ and the stop pipe are set.
  thread_ = std::thread([this] { serve(); });
}

// stop() joins the thread before the pipe is closed, so the thread never polls a closed
// descriptor.
LoopbackServer::~LoopbackServer() {
  stop();
  close(stop_pipe_[0]);
  close(stop_pipe_[1]);
  SSL_CTX_free(tls_context_);
}

std::string LoopbackServer::url(const std::string& path) const {
  return (tls_context_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

// Returns a copy under the lock, since the server thread appends as requests arrive.
std::vector<std::string> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

// Calling it twice does nothing, because the thread is no longer joinable. The pipe byte is never
// read, so every later poll in the server thread sees it and returns. A failed write aborts,
// because the join would otherwise wait forever.
void LoopbackServer::stop() {
  if (!thread_.joinable()) return;
  const char byte = 1;
  if (write(stop_pipe_[1], &byte, 1) != 1) std::abort();
  thread_.join();
  // Connections the kernel completed but the server never took still count.
  fcntl(listen_fd_, F_SETFL, O_NONBLOCK);
  // Once the socket is non-blocking, accept fails when no completed connections remain, which ends
  // this loop.
  for (int fd; (fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    ++connections_;
    close(fd);
  }
  close(listen_fd_);
  listen_fd_ = -1;
}

// Serves one connection at a time; a failed poll is simply retried.
void LoopbackServer::serve() {
  for (;;) {
    pollfd watched[2] = {{listen_fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) continue;
    if (watched[1].revents) return;
    const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    serve_connection(fd);
    close(fd);
  }
}

void LoopbackServer::record(const std::string& head) {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back(head);
}

// TLS setup happens before the head is read; a failed handshake drops the connection without
// recording anything. The handler runs only when a whole head arrives. The head is read without
// watching the stop pipe, so only the receive timeout or the client's close ends that wait.
void LoopbackServer::serve_connection(int fd) {
  // A client that never sends its head does not hold the server forever.
  timeval limit{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  Exchange exchange;
  exchange.server_ = this;
  exchange.fd_ = fd;
  exchange.stop_fd_ = stop_pipe_[0];
  if (tls_context_) {
    exchange.tls_ = SSL_new(tls_context_);
    if (!exchange.tls_ || SSL_set_fd(exchange.tls_, fd) != 1 || SSL_accept(exchange.tls_) != 1) {
      SSL_free(exchange.tls_);
      return;
    }
  }
  bool whole = exchange.take_head();
  while (!whole && exchange.receive()) whole = exchange.take_head();
  if (whole) {
    record(exchange.head_);
    handler_(exchange);
  }
  if (exchange.tls_) {
    if (!exchange.broken_) SSL_shutdown(exchange.tls_);
    SSL_free(exchange.tls_);
  }
}
