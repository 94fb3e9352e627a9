#pragma once
// The run time's one state per process, touched only by the UI thread.
// Internal to runtime/.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/message_loop.h"
#include "runtime/end_routines.h"
#include "runtime/event_blocking.h"
#include "runtime/library.h"
#include "runtime/loaded_window.h"
#include "runtime/window_templates.h"

namespace runtime {

// The entry handed to the libraries with every notification.
class Services final : public RuntimeServices {
 public:
  void register_unit_type(UnitType type) override;
  bool raise_event(EventRecord& record) override;
};

struct RuntimeState {
  std::vector<LibraryRecord> libraries;
  std::vector<WindowTemplate> templates;
  EndRoutineList end_routines;
  EventBlockCounter events_blocked;
  bool loop_entered = false;
  std::int64_t current_message_code = 0;  // code of the last message taken
  std::string program_file_name;
  std::map<std::string, UnitType> unit_types;
  Services services;
  bool failing = false;  // the fatal box is up or the end is under way
  int dispatch_depth = 0;  // messages being taken, one inside another

  // Declared in this order so that windows go before the loop and the
  // connection they use.
  std::unique_ptr<platform::Display> display;
  std::unique_ptr<platform::MessageLoop> loop;
  WindowTable windows;
  // Windows already destroyed whose objects may still be on the call stack;
  // released once control is back in the loop.
  std::vector<std::unique_ptr<LoadedWindow>> released;
};

RuntimeState& state();

// The program's file name for messages on standard error.
inline const char* program_name(const RuntimeState& s) {
  return s.program_file_name.empty() ? "sovra-resolver" : s.program_file_name.c_str();
}

}  // namespace runtime
