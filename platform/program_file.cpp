/*
 * Finds the running program's own file through the kernel's /proc/self/exe link.
 */
#include "platform/program_file.h"

#include <unistd.h>

namespace platform {

std::string program_file_path() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink adds no terminating zero, so the string is built from the returned length.
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace platform
