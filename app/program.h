#pragma once
// The program's entry routine and its hooks.

#include "runtime/runtime.h"

// Everything the program hands the run time at start.
extern const runtime::ProgramHeader program_header;

// Brings the run time up, runs the hooks, loads the main window and runs the
// message loop until the window is closed. Always 0.
int program_start();

void init_routine();       // nothing; runs once after the run time is up
void end_routine();        // nothing; registered to run once at a normal end
int startup_hook();        // runs startup_hook_body; always 0
void startup_hook_body();  // nothing
