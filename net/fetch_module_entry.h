#pragma once
// The entry of the loadable page-fetch module, by a name without C++
// decoration so that the program can look it up.

#include "text/text.h"

// fetch_url_body on the process's session.
extern "C" ByteArray* sovra_fetch_url_body(const char* address);

// The module's file name and its entry's name.
constexpr const char* fetch_module_file = "libsovra-net.so";
constexpr const char* fetch_module_entry = "sovra_fetch_url_body";
