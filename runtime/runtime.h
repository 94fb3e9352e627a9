#pragma once
// The GUI run time as the program uses it: start-up, window loading, the
// message loop, the end, and the control layer's two property operations.

#include <cstddef>
#include <cstdint>

#include "runtime/end_routines.h"
#include "runtime/library.h"
#include "runtime/property_access.h"
#include "runtime/window_template.h"

namespace runtime {

// What the program hands the run time at start.
struct ProgramHeader {
  const LibraryRecord* libraries = nullptr;  // in notification order
  std::size_t library_count = 0;
  const WindowTemplateData* window_template_data = nullptr;
  const EventHandler* handlers = nullptr;  // indexed by the stored bindings
  std::size_t handler_count = 0;
  const void* constant_segment = nullptr;
  std::size_t constant_segment_size = 0;
};

// Brings the run time up: failed allocations end through the fatal error, the
// working directory becomes the program's own directory, the display is
// opened (without one the program says so on standard error and exits -1),
// the constant segment is recorded, each library gets the start notification,
// and the window templates are read and their handlers bound. Unreadable
// template data is fatal: "载入窗口模板数据段出错!".
void initialize_program(const ProgramHeader& header);

// Adds a routine to run once at a normal end; a routine is never listed twice.
void register_end_routine(EndRoutine routine);

// Loads the window with this id from the templates and shows it; when there
// is no such template or the window or one of its units cannot be built, the
// program ends with the fatal error "载入启动窗口失败".
void load_startup_window(std::uint32_t window_id);

// Runs the message loop until the quit message is taken; returns at once when
// no window is loaded.
void run_message_loop();

// Ends the run time: events blocked for good, templates released, the end
// routines run once in order, the libraries told to end, everything released.
// A second run does nothing more. Returns `exit_code`.
std::int32_t shutdown_runtime(std::int32_t exit_code);

// The application framework: calls `program_start`, then runs the shutdown
// with the code of the last message taken (the quit message's) and returns it
// as the process's exit code.
int run_application(int (*program_start)());

// The control layer: one property of one unit of a loaded window (see
// property_access.h for kinds, ownership and failures).
PropertySlot get_unit_property(std::uint32_t window_id, std::uint32_t unit_id, std::int32_t number,
                               std::int32_t sub_field);
void set_unit_property(std::uint32_t window_id, std::uint32_t unit_id, std::int32_t number,
                       std::int32_t sub_field, PropertySlot value);

// The run time's own library: it stands first in every program's table.
std::int32_t core_library_notify(std::int32_t code, RuntimeServices& services);

}  // namespace runtime
