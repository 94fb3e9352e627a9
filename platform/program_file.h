#pragma once
// Where the running program's own file is.

#include <string>

namespace platform {

// The program's file with its full path, from the kernel (not from argv or
// the environment); empty when it cannot be read.
std::string program_file_path();

}  // namespace platform
