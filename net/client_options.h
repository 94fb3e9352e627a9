#pragma once
// Settings of the HTTP client that only tests change. The program always
// fetches with the defaults.

#include <chrono>
#include <cstdint>

// The most body bytes a fetch keeps: 256 MiB, four times a 64 MB page, far
// above any real page. Reading stops there and the page holds what came.
constexpr int32_t default_body_limit = int32_t{256} << 20;

struct ClientOptions {
  // A file of trusted CA certificates used instead of the system's store;
  // null keeps the system's.
  const char* ca_file = nullptr;
  // A transfer in which the server sends no byte (of the headers or the
  // body) for this long is given up; the body bytes that came before are
  // kept.
  std::chrono::milliseconds stall_limit{60000};
  // The most body bytes a fetch keeps (see default_body_limit).
  int32_t body_limit = default_body_limit;
};
