// Start-up and shutdown of the run time.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "platform/program_file.h"
#include "runtime/fatal_messages.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_state.h"
#include "text/block.h"

namespace runtime {

namespace {

[[noreturn]] void end_on_failed_allocation(const char* message) { runtime_error(message); }

// Makes the program's own directory the working directory and keeps the
// program's file name. A failure leaves both as they were.
void enter_program_directory(RuntimeState& s) {
  std::string file = platform::program_file_path();
  std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return;
  s.program_file_name = file.substr(slash + 1);
  std::string directory = slash == 0 ? "/" : file.substr(0, slash);
  if (chdir(directory.c_str()) != 0) return;
}

// Without a display the program cannot show anything, not even its fatal
// box: it says so on one line and ends with -1.
void open_display(RuntimeState& s) {
  std::string error;
  s.display = platform::Display::open(error);
  if (!s.display) {
    std::fprintf(stderr, "%s: %s\n", program_name(s), error.c_str());
    std::exit(-1);
  }
  s.loop = std::make_unique<platform::MessageLoop>(*s.display);
}

}  // namespace

void initialize_program(const ProgramHeader& header) {
  RuntimeState& s = state();
  // Blocks come from the C heap; one that cannot be had ends the program
  // through the fatal box.
  set_allocation_failure_handler(end_on_failed_allocation);
  enter_program_directory(s);
  open_display(s);
  if (header.constant_segment)
    record_constant_segment(header.constant_segment, header.constant_segment_size);

  s.libraries.assign(header.libraries, header.libraries + header.library_count);
  for (const LibraryRecord& library : s.libraries) {
    if (library.notify) library.notify(notify_start, s.services);
  }

  auto templates =
      read_window_templates(header.window_template_data, header.handlers, header.handler_count);
  if (!templates) runtime_error(fatal::template_data_unreadable);
  s.templates = std::move(*templates);
}

void register_end_routine(EndRoutine routine) { state().end_routines.add(routine); }

std::int32_t shutdown_runtime(std::int32_t exit_code) {
  RuntimeState& s = state();
  s.events_blocked.raise();  // never lowered again
  s.templates.clear();
  s.end_routines.run_and_clear();
  // The units are the libraries' objects: they go before the libraries end.
  s.windows.clear();
  s.released.clear();
  std::vector<LibraryRecord> libraries;
  libraries.swap(s.libraries);
  for (const LibraryRecord& library : libraries) {
    if (library.notify) library.notify(notify_end, s.services);
  }
  s.unit_types.clear();
  s.loop.reset();
  s.display.reset();
  return exit_code;
}

int run_application(int (*program_start)()) {
  program_start();  // its result (always 0) only says to go on to the exit step
  int code = shutdown_runtime(static_cast<std::int32_t>(state().current_message_code));
  shutdown_runtime(0);  // the release at process exit; finds nothing left
  return code;
}

std::int32_t core_library_notify(std::int32_t, RuntimeServices&) {
  // The plain window is built into the run time; the core library has
  // nothing of its own to start or end.
  return 0;
}

}  // namespace runtime
