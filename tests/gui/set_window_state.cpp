// Writes a window's _NET_WM_STATE as a window manager does when it maximises
// the window or gives it back its size, for tests on a server without one.
//
//   set_window_state <window id> maximised|normal

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "maximised") != 0 && std::strcmp(argv[2], "normal") != 0)) {
    std::fprintf(stderr, "usage: set_window_state <window id> maximised|normal\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "set_window_state: cannot open the display\n");
    return 1;
  }
  Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  // Format-32 properties are handed to Xlib as longs.
  long states[] = {static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                   static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False))};
  int count = std::strcmp(argv[2], "maximised") == 0 ? 2 : 0;
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states), count);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
