// A clipboard owner that misbehaves, for the paste tests.
//
//   clipboard_owner silent        takes CLIPBOARD and never answers a request
//   clipboard_owner endless       answers UTF8_STRING by INCR and never ends:
//                                 every deletion gets another 64 KB piece
//   clipboard_owner wrong_format  answers UTF8_STRING with 32-bit data
//
// Prints "ready" once it owns CLIPBOARD, then serves until it is killed.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Answers a selection request with SelectionNotify; a property of None tells the requestor that
// the conversion was refused. The flush sends it at once, because the loop then blocks in
// XNextEvent.
void reply(Display* display, const XSelectionRequestEvent& request, Atom property) {
  XEvent event{};
  event.xselection.type = SelectionNotify;
  event.xselection.requestor = request.requestor;
  event.xselection.selection = request.selection;
  event.xselection.target = request.target;
  event.xselection.time = request.time;
  event.xselection.property = property;
  XSendEvent(display, request.requestor, False, NoEventMask, &event);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string mode = argv[1];
  if (mode != "silent" && mode != "endless" && mode != "wrong_format") return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "clipboard_owner: cannot open the display\n");
    return 1;
  }
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom incr = XInternAtom(display, "INCR", False);
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  // XSetSelectionOwner returns no result, so ownership is confirmed by asking the server.
  if (XGetSelectionOwner(display, clipboard) != window) {
    std::fprintf(stderr, "clipboard_owner: did not get CLIPBOARD\n");
    return 1;
  }
  std::printf("ready\n");
  // Flushed so that a reader of stdout sees "ready" before the loop blocks.
  std::fflush(stdout);

  // Every INCR piece is the same 64 KB of 'a'.
  std::vector<char> piece(64 * 1024, 'a');
  Window incr_requestor = None;
  Atom incr_property = None;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    // In silent mode requests are read and dropped, so the requestor never gets a SelectionNotify.
    if (event.type == SelectionRequest && mode != "silent") {
      const XSelectionRequestEvent& request = event.xselectionrequest;
      // Any target other than UTF8_STRING, such as TARGETS, is refused with None.
      if (request.target != utf8) {
        reply(display, request, None);
      } else if (mode == "wrong_format") {
        // Two format-32 items typed as UTF8_STRING; Xlib takes format-32 data as longs, which is
        // why the array holds long.
        long values[] = {0x41424344, 0x45464748};
        XChangeProperty(display, request.requestor, request.property, utf8, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(values), 2);
        reply(display, request, request.property);
      } else {
        // Only the latest UTF8_STRING requestor is remembered; a later request takes over the INCR
        // stream.
        incr_requestor = request.requestor;
        incr_property = request.property;
        // Without PropertyChangeMask on the requestor's window, its deletions would not arrive,
        // and they are what drives each next piece.
        XSelectInput(display, incr_requestor, PropertyChangeMask);
        // The INCR value is a lower bound on the size; 1 is enough to start the transfer.
        long size = 1;
        XChangeProperty(display, incr_requestor, incr_property, incr, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&size), 1);
        reply(display, request, incr_property);
      }
    } else if (event.type == PropertyNotify && event.xproperty.window == incr_requestor &&
               event.xproperty.atom == incr_property &&
               event.xproperty.state == PropertyDelete) {
      // Each deletion by the requestor gets another full piece; the zero-length piece that ends an
      // INCR transfer is never sent.
      XChangeProperty(display, incr_requestor, incr_property, utf8, 8, PropModeReplace,
                      reinterpret_cast<unsigned char*>(piece.data()),
                      static_cast<int>(piece.size()));
      XFlush(display);
    }
  }
}
