#pragma once
// A small control kit for the GUI tests: it registers its unit types through
// the run time's library interface, as the real kit does.
//
//   TestButton  a grey rectangle; a left press and release inside it raise
//               event 0 (clicked), with events 4, 5 and 6 (double) around it;
//               every press inside it writes "press" to the log
//   TestSlow    nothing to see; its creation writes "loading" to the log and
//               waits until the file <log>.go exists, so that the test can
//               click while a window is being loaded
//   TestLabel   a type whose units raise no events
//   TestClipboard  nothing to see; it logs the window's typing and drives the
//               clipboard by keys:
//                 F2  offers the bytes of <log>.offer (GBK) as the clipboard
//                 F3  asks for the clipboard's text; the answer's bytes go to
//                     <log>.paste and "paste:<code>:<size>" to the log
//               key-downs log "key:<hex of the key code>", characters
//               "char:<hex of the bytes>", input-method text "commit:<hex>"
//   TestMenu    F4 opens a popup (class SovraPopup, 120 x 80 at 100, 100 in
//               the window) that grabs keyboard and pointer and logs
//               "menu-open:<keyboard grabbed>:<pointer grabbed>"; in it Esc
//               closes it ("menu-closed-by-key"), a press outside dismisses
//               it ("menu-dismissed"), a press inside logs "menu-click"
//
// The kit writes "kit-start" and "kit-end" to the log when notified.

#include <cstdint>
#include <string>

#include "runtime/library.h"

namespace test_kit {

// The log that the kit's slow unit and the test program write lines to.
void set_log_path(std::string path);
void log_line(const std::string& line);
// Waits (polling, with a generous cap) until the file exists.
void wait_for_file(const std::string& path);
const std::string& log_path();
// The bytes of the file; empty when it cannot be read.
std::string file_bytes(const std::string& path);

std::int32_t notify(std::int32_t code, runtime::RuntimeServices& services);

}  // namespace test_kit
