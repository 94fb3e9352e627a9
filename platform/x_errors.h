#pragma once
// Internal to platform/: what the program does with errors the X server
// reports for its requests.
//
// Like a mature window manager, it passes over only the errors that come
// from races it cannot avoid and reports every other one on standard error,
// one line each, without ending the program.

namespace platform {

// True for the harmless races: a window that is already gone (ours, destroyed
// from outside; or a requestor that vanished during a selection transfer),
// drawing to such a window, and focus given to a window that is not mapped
// (any more).
bool x_error_is_expected(int error_code, int request_code);

// Installs the error handler that passes over the expected errors and
// reports the others (for all connections of the process, as Xlib has one).
void report_unexpected_x_errors();

}  // namespace platform
