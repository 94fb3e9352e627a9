// The program's page fetch: the fetch itself lives in a module beside the
// program, loaded the first time a page is fetched, so that libcurl and the
// libraries behind it (TLS, Kerberos, LDAP, ...) are neither loaded nor
// relocated at start.

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "net/fetch_module_entry.h"
#include "net/fetch_url_body.h"
#include "platform/program_file.h"

namespace {

using Entry = ByteArray* (*)(const char*);

// The module's full path: beside the program's own file, never looked up on
// a search path, so that nothing in the environment can put other code in
// its place.
std::string module_path() {
  std::string file = platform::program_file_path();
  std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1) + fetch_module_file;
}

// The entry, loaded once; null when the module cannot be loaded, which is
// said once on standard error.
Entry entry() {
  static Entry loaded = [] {
    std::string path = module_path();
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto found = module ? reinterpret_cast<Entry>(dlsym(module, fetch_module_entry)) : nullptr;
    if (!found) {
      const char* why = dlerror();
      std::fprintf(stderr, "sovra-resolver: cannot load the page fetch %s: %s\n",
                   path.empty() ? fetch_module_file : path.c_str(), why ? why : "no entry");
    }
    return found;
  }();
  return loaded;
}

}  // namespace

ByteArray* fetch_url_body(const char* address) {
  Entry fetch = entry();
  return fetch ? fetch(address) : nullptr;
}
