/*
 * Brings the run time up from the program header, runs the empty hooks, then loads the main window
 * and runs the message loop until it ends.
 */
#include "app/program.h"

#include "app/main_window.h"

int program_start() {
  runtime::initialize_program(program_header);
  init_routine();
  runtime::register_end_routine(end_routine);
  startup_hook();
  runtime::load_startup_window(main_window_id);
  runtime::run_message_loop();
  return 0;
}

void init_routine() {}

void end_routine() {}

int startup_hook() {
  startup_hook_body();
  return 0;
}

void startup_hook_body() {}
