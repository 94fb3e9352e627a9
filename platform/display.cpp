#include "platform/display.h"

#include <cstdio>
#include <cstdlib>

#include "platform/clipboard.h"
#include "platform/window.h"
#include "platform/x11_connection.h"
#include "platform/x_errors.h"

namespace platform {

namespace {

// A broken connection cannot be recovered; say so once and end with -1.
int report_lost_connection(::Display*) {
  std::fprintf(stderr, "sovra-resolver: lost the connection to the X display\n");
  std::_Exit(-1);
}

// True when the screen's pixels have the back buffer's layout: 32 bits per
// pixel, red, green and blue in the bytes of a native 0x00RRGGBB word.
bool screen_takes_buffer_as_is(::Display* x, int screen) {
  const Visual* visual = DefaultVisual(x, screen);
  int depth = DefaultDepth(x, screen);
  if ((depth != 24 && depth != 32) || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
      visual->blue_mask != 0xFF)
    return false;
  int formats = 0;
  std::unique_ptr<XPixmapFormatValues, int (*)(void*)> list(XListPixmapFormats(x, &formats), XFree);
  for (int i = 0; i < formats; ++i) {
    if (list.get()[i].depth == depth) return list.get()[i].bits_per_pixel == 32;
  }
  return false;
}

}  // namespace

std::unique_ptr<Display> Display::open(std::string& error) {
  const char* name = std::getenv("DISPLAY");
  XDisplayPtr display(XOpenDisplay(nullptr));
  if (!display) {
    error = name && *name ? std::string("cannot open the X display \"") + name + "\""
                          : std::string("no X display: DISPLAY is not set");
    return nullptr;
  }
  // Xlib's default handler would end the process over any error, even the
  // harmless races of a window that another client destroyed.
  report_unexpected_x_errors();
  XSetIOErrorHandler(report_lost_connection);

  auto connection = std::make_unique<DisplayConnection>();
  ::Display* x = display.get();
  connection->screen = DefaultScreen(x);
  connection->root = RootWindow(x, connection->screen);
  // All the atoms in one round trip to the server rather than one each.
  struct NamedAtom {
    const char* name;
    Atom* atom;
  };
  const NamedAtom named[] = {
      {"WM_PROTOCOLS", &connection->wm_protocols}, {"WM_DELETE_WINDOW", &connection->wm_delete_window},
      {"_NET_WM_PID", &connection->net_wm_pid},     {"_NET_WM_NAME", &connection->net_wm_name},
      {"UTF8_STRING", &connection->utf8_string},    {"CLIPBOARD", &connection->clipboard},
      {"TARGETS", &connection->targets},            {"INCR", &connection->incr},
      {"SOVRA_PASTE", &connection->paste_property},
      {"_NET_WM_STATE", &connection->net_wm_state},
      {"_NET_WM_STATE_MAXIMIZED_VERT", &connection->net_wm_state_maximized_vert},
      {"_NET_WM_STATE_MAXIMIZED_HORZ", &connection->net_wm_state_maximized_horz},
  };
  constexpr int atom_count = sizeof named / sizeof named[0];
  char* names[atom_count];
  Atom atoms[atom_count] = {};
  for (int i = 0; i < atom_count; ++i) names[i] = const_cast<char*>(named[i].name);
  XInternAtoms(x, names, atom_count, False, atoms);
  for (int i = 0; i < atom_count; ++i) *named[i].atom = atoms[i];
  connection->screen_takes_buffer_as_is = screen_takes_buffer_as_is(x, connection->screen);
  connection->display = std::move(display);
  // Each window takes up an input method that appears and lets go of one
  // that has gone.
  DisplayConnection* c = connection.get();
  connection->input_method = std::make_unique<InputMethod>(x, connection->root, [c] {
    for (auto& [id, window] : c->windows) window->input_method_changed();
  });
  return std::unique_ptr<Display>(new Display(std::move(connection)));
}

Display::Display(std::unique_ptr<DisplayConnection> connection)
    : connection_(std::move(connection)),
      clipboard_(std::make_unique<Clipboard>(*connection_)) {}

Display::~Display() = default;

int Display::screen_width() const {
  return DisplayWidth(connection_->display.get(), connection_->screen);
}

int Display::screen_height() const {
  return DisplayHeight(connection_->display.get(), connection_->screen);
}

Window* Display::find_window(WindowHandle handle) const {
  auto found = connection_->windows.find(static_cast<::Window>(handle));
  return found == connection_->windows.end() ? nullptr : found->second;
}

}  // namespace platform
