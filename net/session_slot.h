#pragma once
// The place that holds the process's HTTP session (see http_session.h).

#include <functional>
#include <memory>

class HttpSession;

struct HttpSessionCloser {
  void operator()(HttpSession* session) const noexcept;
};
using SessionHandle = std::unique_ptr<HttpSession, HttpSessionCloser>;

// A new session; null when libcurl cannot be set up.
SessionHandle open_http_session();

// Holds at most one session, opened by the first fetch that needs it and kept
// until the slot goes away. A failed opening leaves the slot empty, and the
// next acquire tries again.
class SessionSlot {
 public:
  using Opener = std::function<SessionHandle()>;

  explicit SessionSlot(Opener opener = open_http_session);
  SessionSlot(const SessionSlot&) = delete;
  SessionSlot& operator=(const SessionSlot&) = delete;
  ~SessionSlot();

  // The session, opened first when the slot is empty; null when opening fails.
  HttpSession* acquire();
  // How many times acquire has tried to open a session.
  int opening_attempts() const { return opening_attempts_; }
  bool is_open() const { return session_ != nullptr; }
  // Closes the session, if any.
  void close() { session_.reset(); }

 private:
  Opener opener_;
  SessionHandle session_;
  int opening_attempts_ = 0;
};

// The one session slot of the process. Its session is closed when the
// process ends normally, before the TLS library's own clean-up runs.
SessionSlot& process_session_slot();
