/*
 * Exposes the page fetch under an undecorated C name, so the program's loader can find it with
 * dlsym.
 */
#include "net/fetch_module_entry.h"

#include "net/fetch_url_body.h"

// Uses the process's shared session and default client options.
extern "C" ByteArray* sovra_fetch_url_body(const char* address) { return fetch_url_body(address); }
