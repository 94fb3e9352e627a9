#pragma once
// The fatal error of the run time.

#include <cstdint>
#include <string>

namespace runtime {

// The text of the fatal-error box for a GBK message: "运行时出错!", CR LF CR LF,
// and, when the message is not empty, "错误信息：", the message and CR LF.
std::string fatal_box_text(const char* message);

// Blocks events for good, shows the box titled "错误" (on standard error when
// there is no display to show it on), drops the end routines and ends the
// program with exit code -1. `code` is the error code, 0 on this program's
// road; it is not shown.
[[noreturn]] void runtime_error(const char* message, std::int32_t code = 0);

// Runs the shutdown with `code` and ends the process with it at once.
[[noreturn]] void end_program(std::int32_t code);

}  // namespace runtime
