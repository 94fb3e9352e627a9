// Preloaded into the program under test: every XFlush waits a moment before
// it flushes. Xlib reads the events already waiting on the socket into its
// own queue while it flushes, so input sent during that moment lands in the
// queue rather than on the socket, where a loop that only polls the socket
// would never see it.

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <ctime>

extern "C" int XFlush(Display* display) {
  using Flush = int (*)(Display*);
  static const Flush real_flush = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "XFlush"));
  timespec moment{0, 40 * 1000 * 1000};
  nanosleep(&moment, nullptr);
  return real_flush(display);
}
