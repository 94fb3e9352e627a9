// A program on the real run time and the test kit, for the GUI tests.
//
//   test_app <scenario> <log file>
//
// Scenarios:
//   window    the 492 x 273 test window with a button; clicks log "clicked"
//   missing   the templates lack the window to load: the fatal box
//   unreadable  the templates cannot be read (the test window is stored
//             twice): the fatal box
//   say       the fatal box for the GBK message in <log>.message, before any
//             window is loaded: the box a fatal error with that message shows
//   fatal     the window loads, then a fatal error shows the box over it
//   slow      the window loads, then a second window whose unit takes until
//             <log>.go exists to build
//   blocking  each click logs "start N", waits for <log>.release-N, logs "end N"
//   clipboard the test window with a TestClipboard unit as well
//   menu      the test window with a TestMenu unit as well
//
// The end routine logs "end".

#include <cstring>
#include <string>

#include "runtime/runtime.h"
#include "runtime/runtime_error.h"
#include "test_kit.h"

namespace {

constexpr std::uint32_t test_window = 0x52000001;
constexpr std::uint32_t slow_window = 0x52000002;
std::string scenario;
int clicks = 0;

bool log_click(const std::int32_t*, std::int32_t, std::int32_t*) {
  test_kit::log_line("clicked");
  return false;
}

bool blocking_click(const std::int32_t*, std::int32_t, std::int32_t*) {
  int n = ++clicks;
  test_kit::log_line("start " + std::to_string(n));
  test_kit::wait_for_file(test_kit::log_path() + ".release-" + std::to_string(n));
  test_kit::log_line("end " + std::to_string(n));
  return false;
}

void end_routine() { test_kit::log_line("end"); }

const runtime::EventHandler handlers[] = {log_click, blocking_click};

runtime::UnitDefinition unit(const char* type, std::uint32_t id, int left, int top, int width,
                             int height, std::vector<runtime::StoredBinding> bindings = {}) {
  return {type, "unit", id, left, top, width, height, false, false, nullptr, 0, std::move(bindings)};
}

runtime::WindowDefinition test_window_definition(std::int32_t click_handler) {
  return {test_window, 0x06000000, 50, 50, 492, 273, true, {},
          {unit("TestLabel", 0x16000002, 100, 40, 72, 24),
           unit("TestButton", 0x16000001, 8, 40, 72, 32, {{0, click_handler}})}};
}

// The test window with one more unit of the given type.
runtime::WindowDefinition test_window_with(const char* type) {
  runtime::WindowDefinition window = test_window_definition(0);
  window.units.push_back(unit(type, 0x16000004, 200, 100, 100, 24));
  return window;
}

runtime::WindowTemplateData templates_for(const std::string& name) {
  if (name == "missing") return {{}};
  if (name == "unreadable") return {{test_window_definition(0), test_window_definition(0)}};
  if (name == "clipboard") return {{test_window_with("TestClipboard")}};
  if (name == "menu") return {{test_window_with("TestMenu")}};
  runtime::WindowTemplateData data{{test_window_definition(name == "blocking" ? 1 : 0)}};
  if (name == "slow")
    data.windows.push_back({slow_window, 0x06000001, 0, 0, 100, 50, true, {},
                            {unit("TestSlow", 0x16000003, 0, 0, 10, 10)}});
  return data;
}

const runtime::LibraryRecord libraries[] = {
    {"core", runtime::core_library_notify},
    {"test kit", test_kit::notify},
};

int program_start() {
  static runtime::WindowTemplateData data = templates_for(scenario);
  runtime::ProgramHeader header;
  header.libraries = libraries;
  header.library_count = 2;
  header.window_template_data = &data;
  header.handlers = handlers;
  header.handler_count = 2;
  runtime::initialize_program(header);
  runtime::register_end_routine(end_routine);
  if (scenario == "say")
    runtime::runtime_error(test_kit::file_bytes(test_kit::log_path() + ".message").c_str());
  runtime::load_startup_window(test_window);
  if (scenario == "fatal") runtime::runtime_error("test failure");
  if (scenario == "slow") runtime::load_startup_window(slow_window);
  test_kit::log_line("running");
  runtime::run_message_loop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  scenario = argv[1];
  test_kit::set_log_path(argv[2]);
  return runtime::run_application(program_start);
}
