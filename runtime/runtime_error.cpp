#include "runtime/runtime_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gbk.h"
#include "platform/message_box.h"
#include "runtime/runtime.h"
#include "runtime/runtime_state.h"

namespace runtime {

namespace {

// "错误"
constexpr char box_title[] = "\xB4\xED\xCE\xF3";
// "运行时出错!"
constexpr char box_heading[] = "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!";
// "错误信息："
constexpr char message_label[] = "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA";

// Without a display the box's text goes to standard error, on one line.
void report_on_stderr(const std::string& text) {
  // Each run of line breaks becomes one space.
  std::string line;
  bool in_break = false;
  for (char c : platform::gbk_to_utf8(text)) {
    bool is_break = c == '\r' || c == '\n';
    if (is_break && !in_break) line += ' ';
    if (!is_break) line += c;
    in_break = is_break;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(stderr, "%s: %s\n", program_name(state()), line.c_str());
}

}  // namespace

std::string fatal_box_text(const char* message) {
  std::string text = box_heading;
  text += "\r\n\r\n";
  if (message && *message) {
    text += message_label;
    text += message;
    text += "\r\n";
  }
  return text;
}

void runtime_error(const char* message, std::int32_t) {
  RuntimeState& s = state();
  s.events_blocked.raise();  // never lowered again
  // A failure while the box is up (or while ending) goes straight to the end.
  if (!s.failing) {
    s.failing = true;
    std::string text = fatal_box_text(message);
    if (!s.loop || !platform::show_error_box(*s.loop, box_title, text.c_str()))
      report_on_stderr(text);
  }
  s.end_routines.clear();
  end_program(-1);
}

void end_program(std::int32_t code) {
  shutdown_runtime(code);
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace runtime
