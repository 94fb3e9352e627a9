#pragma once
// Keeps fetches to 127.0.0.1 away from any proxy that the surrounding
// environment names for libcurl (and for the curl command).
#include <cstdlib>

inline void clear_proxy_variables() {
  for (const char* name :
       {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
    unsetenv(name);
  }
}
