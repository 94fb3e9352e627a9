/*
 * Installs a process-wide Xlib error handler that passes over errors from unavoidable races and
 * prints every other error as one line on standard error. x_error_is_expected is the test the
 * handler applies, and other code can call it on its own.
 */
#include "platform/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <string>

namespace platform {

bool x_error_is_expected(int error_code, int request_code) {
  if (error_code == BadWindow || error_code == BadDrawable) return true;
  // BadMatch is passed over only for SetInputFocus; a BadMatch from any other request is reported.
  return error_code == BadMatch && request_code == X_SetInputFocus;
}

namespace {

int report_unexpected_x_error(::Display* display, XErrorEvent* error) {
  if (x_error_is_expected(error->error_code, error->request_code)) return 0;
  // Both texts come from Xlib's local error database: no request is made
  // here, as an error handler must not.
  char what[128] = "";
  XGetErrorText(display, error->error_code, what, sizeof what);
  char request[64] = "";
  // The decimal request code is the key in the XRequest database; a code with no entry gets the
  // default text.
  std::string number = std::to_string(error->request_code);
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), "an extension's request", request,
                        sizeof request);
  std::fprintf(stderr,
               "sovra-resolver: X error: %s in %s (request %d.%d, resource 0x%lx); going on\n",
               what, request, error->request_code, error->minor_code, error->resourceid);
  // Xlib ignores this value, and the handler does not exit, so the program carries on.
  return 0;
}

}  // namespace

void report_unexpected_x_errors() { XSetErrorHandler(report_unexpected_x_error); }

}  // namespace platform
