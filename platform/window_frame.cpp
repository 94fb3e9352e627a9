// The parts of a window that a skin takes over from a window manager: its
// decorations, its shape, its pointer, its size limits, minimising, and
// whether the window manager holds it maximised.

#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>

#include <memory>

#include "platform/window.h"
#include "platform/x11_connection.h"

namespace platform {

namespace {

// The Motif window-manager hints, as window managers read them: five longs.
struct MotifHints {
  long flags, functions, decorations, input_mode, status;
};
constexpr long motif_hints_decorations = 1L << 1;

unsigned int cursor_font_shape(PointerShape shape) {
  switch (shape) {
    case PointerShape::text: return XC_xterm;
    case PointerShape::size_nwse: return XC_top_left_corner;
    case PointerShape::size_ns: return XC_sb_v_double_arrow;
    case PointerShape::size_nesw: return XC_top_right_corner;
    case PointerShape::size_we: return XC_sb_h_double_arrow;
    case PointerShape::arrow: break;
  }
  return XC_left_ptr;
}

Cursor pointer_cursor(DisplayConnection& c, PointerShape shape) {
  int key = static_cast<int>(shape);
  auto found = c.pointers.find(key);
  if (found != c.pointers.end()) return found->second;
  Cursor cursor = XCreateFontCursor(c.display.get(), cursor_font_shape(shape));
  c.pointers[key] = cursor;
  return cursor;
}

}  // namespace

void Window::remove_decorations() {
  if (gone_) return;
  ::Display* x = display_.connection().display.get();
  Atom hints_atom = XInternAtom(x, "_MOTIF_WM_HINTS", False);
  MotifHints hints{motif_hints_decorations, 0, 0, 0, 0};
  XChangeProperty(x, static_cast<::Window>(handle_), hints_atom, hints_atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
}

void Window::set_region(const std::vector<Rect>& rects) {
  if (gone_) return;
  std::vector<XRectangle> shape;
  shape.reserve(rects.size());
  for (const Rect& r : rects) {
    if (r.empty()) continue;
    shape.push_back({static_cast<short>(r.x), static_cast<short>(r.y),
                     static_cast<unsigned short>(r.width), static_cast<unsigned short>(r.height)});
  }
  ::Display* x = display_.connection().display.get();
  int event_base = 0, error_base = 0;
  if (!XShapeQueryExtension(x, &event_base, &error_base)) return;  // a server without shapes: square
  XShapeCombineRectangles(x, static_cast<::Window>(handle_), ShapeBounding, 0, 0, shape.data(),
                          static_cast<int>(shape.size()), ShapeSet, YXBanded);
}

void Window::set_pointer(PointerShape shape) {
  // Called on every move of the mouse: only a change goes to the server.
  if (gone_ || (pointer_set_ && shape == pointer_)) return;
  pointer_set_ = true;
  pointer_ = shape;
  DisplayConnection& c = display_.connection();
  XDefineCursor(c.display.get(), static_cast<::Window>(handle_), pointer_cursor(c, shape));
}

void Window::set_size_limits(int min_width, int min_height, int max_width, int max_height) {
  if (gone_) return;
  ::Display* x = display_.connection().display.get();
  XSizeHints hints{};
  long supplied = 0;
  XGetWMNormalHints(x, static_cast<::Window>(handle_), &hints, &supplied);
  hints.flags |= PMinSize | PMaxSize;
  hints.min_width = min_width;
  hints.min_height = min_height;
  hints.max_width = max_width;
  hints.max_height = max_height;
  XSetWMNormalHints(x, static_cast<::Window>(handle_), &hints);
}

void Window::iconify() {
  if (gone_) return;
  DisplayConnection& c = display_.connection();
  XIconifyWindow(c.display.get(), static_cast<::Window>(handle_), c.screen);
  XFlush(c.display.get());
}

void Window::note_window_state_changed() {
  if (gone_) return;
  DisplayConnection& c = display_.connection();
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool vertical = false, horizontal = false;
  // The list of states is short; 64 of them is more than any window manager
  // sets.
  if (XGetWindowProperty(c.display.get(), static_cast<::Window>(handle_), c.net_wm_state, 0, 64, False,
                         XA_ATOM, &type, &format, &count, &after, &data) == Success) {
    std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    if (type == XA_ATOM && format == 32) {
      // Format-32 properties come as longs whatever their size on the wire.
      const long* states = reinterpret_cast<const long*>(data);
      for (unsigned long i = 0; i < count; ++i) {
        vertical = vertical || static_cast<Atom>(states[i]) == c.net_wm_state_maximized_vert;
        horizontal = horizontal || static_cast<Atom>(states[i]) == c.net_wm_state_maximized_horz;
      }
    }
  }
  maximised_by_window_manager_ = vertical && horizontal;
}

}  // namespace platform
