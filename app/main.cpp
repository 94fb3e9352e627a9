// The process entry: the run time's application start-up calls the program's
// entry routine and ends the process with the run time's exit code.

#include "app/program.h"

int main() { return runtime::run_application(program_start); }
