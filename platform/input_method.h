#pragma once
// Internal to platform/: the X input method (XIM) of the display.
//
// The input method named by XMODIFIERS (or Xlib's own) is taken up when the
// display opens, or later when a server announces itself (a new value of the
// root window's XIM_SERVERS). When the server ends, Xlib frees the input
// method and its contexts; the windows then take keys directly until an
// input method appears again.
//
// Xlib's XRegisterIMInstantiateCallback would say when a server appears, but
// each time it does so it leaks the input method it opens to probe the
// server (libX11 1.8: closed, never freed); watching XIM_SERVERS here costs
// as little and leaks nothing. A watch
// (platform/input_method_watch.h) keeps a server that ends in the middle of
// an exchange from holding the window.

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class InputMethodWatch;

struct FontSetCloser {
  ::Display* display;
  void operator()(std::remove_pointer_t<XFontSet>* set) const { XFreeFontSet(display, set); }
};
using FontSetPtr = std::unique_ptr<std::remove_pointer_t<XFontSet>, FontSetCloser>;

// The font set that an input method draws the composition with at the caret:
// about the edit boxes' size, any face, with whatever fonts the server has
// for the locale's character sets (a set that lacks some still serves the
// others). Null when the server has none at all.
FontSetPtr create_preedit_font_set(::Display* x);

class InputMethod {
 public:
  // Sets up the locale for Xlib (LC_CTYPE from the environment, unless the
  // program chose one already), takes up the input method if there is one,
  // and watches the root window for servers that appear. `changed` is called
  // each time the input method is taken up or has gone (get() is then null).
  InputMethod(::Display* x, ::Window root, std::function<void()> changed);
  // Closes the input method; its windows' contexts must be gone.
  ~InputMethod();
  InputMethod(const InputMethod&) = delete;
  InputMethod& operator=(const InputMethod&) = delete;

  // Null while there is no input method.
  XIM get() const { return im_; }
  // Takes up the input method when the event announces a server and there
  // is none. True when the event was the announcement, which concerns no
  // window.
  bool take_event(const XEvent& event);
  // The preedit font set, made at the first call and kept; null when the
  // server has no fonts.
  XFontSet font_set();

 private:
  static void destroyed(XIM im, XPointer self, XPointer);
  void take_up();

  ::Display* x_;
  ::Window root_;
  std::function<void()> changed_;
  Atom servers_ = None;  // XIM_SERVERS; None when Xlib cannot work in the locale
  XIM im_ = nullptr;
  FontSetPtr font_set_;
  bool font_set_tried_ = false;
  std::unique_ptr<InputMethodWatch> watch_;
};

}  // namespace platform
