#pragma once
// Settings of the HTTP client that only tests change. The program always
// fetches with the defaults.

#include <chrono>

struct ClientOptions {
  // A file of trusted CA certificates used instead of the system's store;
  // null keeps the system's.
  const char* ca_file = nullptr;
  // A transfer in which no byte arrives for this long is given up; the body
  // bytes that came before are kept.
  std::chrono::milliseconds stall_limit{60000};
};
