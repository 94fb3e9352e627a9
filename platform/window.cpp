/*
 * Creates and drives one X11 top-level window through Xlib. create builds the server window, sets
 * its identity and hints, records the object in the connection's window map and attaches an input
 * context; the destructor removes these again. Most requests first check gone_, which
 * note_destroyed sets once the server reports the window destroyed. place_ and the cairo back
 * buffer canvas_ follow the window's size. present copies the buffer to the screen, either
 * straight from its memory with XPutImage or through a cairo Xlib surface. The input context is
 * created, brought up to date and dropped as the display's input method comes and goes.
 */
#include "platform/window.h"

#include <X11/Xatom.h>
#include <cairo-xlib.h>
#include <unistd.h>

#include <cstdio>

#include "platform/cairo_handles.h"
#include "platform/clipboard.h"
#include "platform/gbk.h"
#include "platform/input_context.h"
#include "platform/input_method.h"
#include "platform/x11_connection.h"

namespace platform {

namespace {

// The events every window takes; its input context may add its own.
constexpr long window_events = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                               ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                               EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                               PropertyChangeMask;  // pastes by INCR

// Sets WM_CLASS and _NET_WM_PID, which tell whose window it is.
void set_identity(DisplayConnection& c, ::Window window, const WindowSpec& spec) {
  ::Display* x = c.display.get();
  XClassHint class_hint;
  // The hint's fields are non-const char pointers, so writable copies are made that live until
  // XSetClassHint returns.
  std::string name = spec.instance_name, klass = spec.class_name;
  class_hint.res_name = name.data();
  class_hint.res_class = klass.data();
  XSetClassHint(x, window, &class_hint);

  // Xlib takes format-32 property data as C longs, hence long rather than pid_t.
  long pid = static_cast<long>(getpid());
  XChangeProperty(x, window, c.net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
}

// Sets the empty WM_NAME, WM_PROTOCOLS and the position hint that keeps a
// window manager from placing the window elsewhere.
void set_window_manager_hints(DisplayConnection& c, ::Window window, const WindowSpec& spec) {
  ::Display* x = c.display.get();
  XStoreName(x, window, "");

  Atom protocols[] = {c.wm_delete_window};
  XSetWMProtocols(x, window, protocols, 1);

  XSizeHints size_hints{};
  // Both the user-specified and the program-specified flags are set for position and size.
  size_hints.flags = USPosition | USSize | PPosition | PSize;
  size_hints.x = spec.left;
  size_hints.y = spec.top;
  size_hints.width = spec.width;
  size_hints.height = spec.height;
  XSetWMNormalHints(x, window, &size_hints);

  XWMHints wm_hints{};
  // InputHint with input True asks a window manager to give the window the keyboard focus.
  wm_hints.flags = InputHint | StateHint;
  wm_hints.input = True;
  wm_hints.initial_state = NormalState;
  XSetWMHints(x, window, &wm_hints);
}

}  // namespace

std::unique_ptr<Window> Window::create(Display& display, const WindowSpec& spec) {
  DisplayConnection& c = display.connection();
  ::Display* x = c.display.get();
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;  // the back buffer paints everything
  attributes.event_mask = window_events;
  attributes.override_redirect = spec.popup ? True : False;
  // X rejects a window of zero width or height, so non-positive sizes become 1.
  int width = spec.width > 0 ? spec.width : 1, height = spec.height > 0 ? spec.height : 1;
  ::Window window = XCreateWindow(x, c.root, spec.left, spec.top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWBackPixmap | CWEventMask | CWOverrideRedirect,
                                  &attributes);
  // Only a zero id is caught here; errors from the server arrive later as events.
  if (!window) return nullptr;
  set_identity(c, window, spec);
  // Popups get no window manager hints, as override-redirect windows are not managed.
  if (!spec.popup) set_window_manager_hints(c, window, spec);
  std::unique_ptr<Window> created(new Window(display, window, spec));
  // The map entry ties the server id to this object; the destructor erases it.
  c.windows[window] = created.get();
  // A popup, or a display without an input method, leaves input_ null here.
  created->attach_input_context();
  return created;
}

// canvas_ is declared after place_, so it is built from the already clamped size, the same one the
// server window got.
Window::Window(Display& display, WindowHandle handle, const WindowSpec& spec)
    : display_(display),
      handle_(handle),
      place_{spec.left, spec.top, spec.width > 0 ? spec.width : 1, spec.height > 0 ? spec.height : 1},
      take_focus_when_shown_(spec.take_focus_when_shown && !spec.popup),
      popup_(spec.popup),
      canvas_(place_.width, place_.height) {}

Window::~Window() {
  DisplayConnection& c = display_.connection();
  c.windows.erase(static_cast<::Window>(handle_));
  // Any clipboard ownership recorded for this window is dropped.
  display_.clipboard().forget_window(handle_);
  input_.reset();  // the context goes before its window
  // A window the server already destroyed is not destroyed again, which would raise a BadWindow
  // error.
  if (!gone_) XDestroyWindow(c.display.get(), static_cast<::Window>(handle_));
  // Flushed so the destruction reaches the server even if no other request follows.
  XFlush(c.display.get());
}

void Window::show() {
  if (gone_) return;
  ::Display* x = display_.connection().display.get();
  XMapRaised(x, static_cast<::Window>(handle_));
  // Without a window manager the window stays where it was created; under
  // one, the position hint and this move keep it at the chosen place.
  XMoveWindow(x, static_cast<::Window>(handle_), place_.left, place_.top);
  XFlush(x);
  // present() copies nothing until this is set.
  shown_ = true;
}

void Window::hide() {
  if (gone_) return;
  ::Display* x = display_.connection().display.get();
  XUnmapWindow(x, static_cast<::Window>(handle_));
  XFlush(x);
  shown_ = false;
}

void Window::move(int left, int top) {
  // The position is recorded even when the window is gone, so place() keeps the last request.
  place_.left = left;
  place_.top = top;
  if (gone_) return;
  XMoveWindow(display_.connection().display.get(), static_cast<::Window>(handle_), left, top);
}

void Window::resize(int width, int height) {
  place_.width = width > 0 ? width : 1;
  place_.height = height > 0 ? height : 1;
  // The canvas takes the new size at once; note_configure sets it again to whatever size the
  // server reports.
  canvas_.resize(place_.width, place_.height);
  if (gone_) return;
  XResizeWindow(display_.connection().display.get(), static_cast<::Window>(handle_),
                static_cast<unsigned>(place_.width), static_cast<unsigned>(place_.height));
}

void Window::set_place(const Place& place) {
  // Width and height are not stored: they reach place_ and canvas_ only through note_configure, so
  // until then present uses the old size.
  place_.left = place.left;
  place_.top = place.top;
  if (gone_) return;
  XMoveResizeWindow(display_.connection().display.get(), static_cast<::Window>(handle_), place.left,
                    place.top, static_cast<unsigned>(place.width > 0 ? place.width : 1),
                    static_cast<unsigned>(place.height > 0 ? place.height : 1));
}

void Window::set_title(const char* gbk) {
  if (gone_) return;
  DisplayConnection& c = display_.connection();
  // A null title counts as empty.
  std::string utf8 = gbk_to_utf8(gbk ? gbk : "");
  // WM_NAME is set from the UTF-8 text by Xlib; _NET_WM_NAME below carries the UTF-8 bytes as they
  // are.
  Xutf8SetWMProperties(c.display.get(), static_cast<::Window>(handle_), utf8.c_str(), nullptr,
                       nullptr, 0, nullptr, nullptr, nullptr);
  XChangeProperty(c.display.get(), static_cast<::Window>(handle_), c.net_wm_name, c.utf8_string, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
}

void Window::present() { present({0, 0, canvas_.width(), canvas_.height()}); }

void Window::present(const Rect& area) {
  if (gone_ || !shown_) return;
  DisplayConnection& c = display_.connection();
  ::Display* x = c.display.get();
  // Clipping to the buffer keeps the copy inside the buffer's memory.
  Rect part = intersection(area, {0, 0, canvas_.width(), canvas_.height()});
  if (part.empty()) return;
  cairo_surface_t* image = canvas_.surface().image.get();
  if (c.screen_takes_buffer_as_is) {
    // XPutImage of the buffer's own memory: no intermediate image, and only
    // the part that changed crosses to the server.
    cairo_surface_flush(image);
    // A stack XImage that only borrows cairo's memory; it is never passed to XDestroyImage, which
    // would free that memory.
    XImage picture{};
    picture.width = canvas_.width();
    picture.height = canvas_.height();
    picture.format = ZPixmap;
    picture.data = reinterpret_cast<char*>(cairo_image_surface_get_data(image));
    const std::uint16_t probe = 1;
    // The first byte of the number 1 is 1 only on a little-endian machine, so the image's byte
    // order matches cairo's native-endian 32-bit pixels.
    picture.byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
    picture.bitmap_unit = 32;
    picture.bitmap_bit_order = picture.byte_order;
    picture.bitmap_pad = 32;
    picture.depth = DefaultDepth(x, c.screen);
    // cairo's stride may exceed width × 4, so rows are addressed as cairo laid them out.
    picture.bytes_per_line = cairo_image_surface_get_stride(image);
    picture.bits_per_pixel = 32;
    // The masks match cairo's ARGB32 layout: red in bits 16 to 23, blue in the lowest byte.
    picture.red_mask = 0xFF0000;
    picture.green_mask = 0xFF00;
    picture.blue_mask = 0xFF;
    // When XInitImage rejects the description, the cairo path below is used instead.
    if (XInitImage(&picture)) {
      // Buffer and window share their origin, so source and destination coordinates are the same.
      XPutImage(x, static_cast<::Window>(handle_), DefaultGC(x, c.screen), &picture, part.x, part.y, part.x,
                part.y, static_cast<unsigned>(part.width), static_cast<unsigned>(part.height));
      XFlush(x);
      return;
    }
  }
  // A cairo surface on the window itself, made for each call; this path copies the whole buffer,
  // whatever the area.
  CairoSurfacePtr target(cairo_xlib_surface_create(x, static_cast<::Window>(handle_),
                                                   DefaultVisual(x, c.screen), place_.width,
                                                   place_.height));
  CairoPtr cr(cairo_create(target.get()));
  // cairo hands out inert objects on failure (no memory, a bad size): then
  // nothing is shown, and the reason is said once.
  cairo_status_t status = cairo_surface_status(target.get());
  // The context's status is read only when the surface is fine, so the first failure is the one
  // reported.
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_status(cr.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    if (!present_failed_)
      std::fprintf(stderr, "sovra-resolver: cannot show the window: %s\n",
                   cairo_status_to_string(status));
    present_failed_ = true;
    return;
  }
  // Cleared so that a later failure is reported again.
  present_failed_ = false;
  // SOURCE replaces the window's pixels, alpha included, instead of blending over them.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), canvas_.surface().image.get(), 0, 0);
  cairo_paint(cr.get());
  // The context is destroyed before the target surface is flushed.
  cr.reset();
  cairo_surface_flush(target.get());
  XFlush(x);
}

void Window::take_focus() {
  if (gone_) return;
  // RevertToParent: if the window becomes unviewable, the focus passes to its parent.
  XSetInputFocus(display_.connection().display.get(), static_cast<::Window>(handle_),
                 RevertToParent, CurrentTime);
}

bool Window::grab_pointer(std::uint32_t server_time) {
  if (gone_) return false;
  constexpr unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  // owner_events False reports every pointer event to this window; the two Nones confine the
  // pointer nowhere and keep its shape.
  return XGrabPointer(display_.connection().display.get(), static_cast<::Window>(handle_), False,
                      mask, GrabModeAsync, GrabModeAsync, None, None, server_time) == GrabSuccess;
}

void Window::release_pointer(std::uint32_t server_time) {
  ::Display* x = display_.connection().display.get();
  // No gone_ check: ungrabbing names no window.
  XUngrabPointer(x, server_time);
  XFlush(x);
}

bool Window::grab_keyboard(std::uint32_t server_time) {
  // The server refuses a keyboard grab on an unviewable window, so a hidden one is turned away
  // here.
  if (gone_ || !shown_) return false;
  return XGrabKeyboard(display_.connection().display.get(), static_cast<::Window>(handle_), False,
                       GrabModeAsync, GrabModeAsync, server_time) == GrabSuccess;
}

void Window::release_keyboard(std::uint32_t server_time) {
  ::Display* x = display_.connection().display.get();
  XUngrabKeyboard(x, server_time);
  XFlush(x);
}

void Window::set_input_spot(int x, int y) {
  // The spot is kept even without an input context, so attach_input_context can apply it later.
  input_spot_set_ = true;
  input_spot_x_ = x;
  input_spot_y_ = y;
  if (input_ && !gone_) input_->set_spot(x, y);
}

void Window::note_focus(bool focused) {
  // Kept for the same reason, so a context made later starts with the right focus.
  focused_ = focused;
  if (input_) input_->set_focus(focused);
}

void Window::attach_input_context() {
  DisplayConnection& c = display_.connection();
  XIM im = c.input_method ? c.input_method->get() : nullptr;
  // A popup never gets a context, and neither does a window that is gone or already has one.
  if (popup_ || gone_ || input_ || !im) return;
  ::Window window = static_cast<::Window>(handle_);
  input_ = InputContext::create(im, c.input_method->font_set(), window);
  if (!input_) return;
  // XSelectInput replaces the whole mask, so the window's own events are listed again along with
  // those the context filters.
  XSelectInput(c.display.get(), window, window_events | input_->filter_events());
  // Brings the new context up to date with the spot and the focus recorded before it existed.
  if (input_spot_set_) input_->set_spot(input_spot_x_, input_spot_y_);
  if (focused_) input_->set_focus(true);
}

void Window::input_method_changed() {
  DisplayConnection& c = display_.connection();
  if (c.input_method && c.input_method->get()) {
    attach_input_context();
    return;
  }
  // Without a usable input method the context is told to forget it before being destroyed.
  if (input_) input_->forget();
  input_.reset();
}

void Window::note_destroyed() {
  // From here on, requests that name the window are skipped, and the destructor does not destroy
  // it again.
  gone_ = true;
  // The server has given up the window's clipboard ownership with it.
  display_.clipboard().forget_window(handle_);
}

void Window::note_configure(int left, int top, int width, int height) {
  // The reported size is taken as is, so the next present copies at that size.
  place_ = {left, top, width, height};
  canvas_.resize(width, height);
}

void Window::note_mapped() {
  // Focus is asked for only once the server reports the window mapped, since X refuses to focus a
  // window that is not viewable.
  if (take_focus_when_shown_) take_focus();
}

}  // namespace platform
