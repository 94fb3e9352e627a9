#pragma once
// Internal to platform/: the X input method (XIM) and the input context of a
// window.
//
// Every window that takes typing gets an input context: over-the-spot, with
// the composition shown at a spot the layer above sets (the caret), when the
// input method offers it; else the root style, where the input method shows
// the composition in a window of its own. Without an input method (none
// running, or a locale Xlib does not support) keys go through XLookupString
// alone and still type.

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <type_traits>

namespace platform {

struct InputMethodCloser {
  void operator()(std::remove_pointer_t<XIM>* im) const { XCloseIM(im); }
};
using InputMethodPtr = std::unique_ptr<std::remove_pointer_t<XIM>, InputMethodCloser>;

// Sets up the locale for Xlib (LC_CTYPE from the environment, unless the
// program chose one already) and opens the input method that XMODIFIERS
// names, or Xlib's own. Null when there is none.
InputMethodPtr open_input_method(::Display* x);

class InputContext {
 public:
  // Null when the input method offers neither style or refuses the context.
  static std::unique_ptr<InputContext> create(XIM im, ::Window window);
  ~InputContext();
  InputContext(const InputContext&) = delete;
  InputContext& operator=(const InputContext&) = delete;

  // The events the input method needs on the window besides the window's own.
  long filter_events() const;

  // Where the composition shows, in window coordinates (the caret's
  // baseline). Only a change goes to the input method.
  void set_spot(int x, int y);
  void set_focus(bool focused);

  // The text of a key press as UTF-8 (committed text of the input method
  // included) and its key symbol (NoSymbol when it has none).
  std::string look_up(XKeyPressedEvent& press, KeySym& symbol);

  // The input method has gone (its server ended): the context went with it
  // and must not be destroyed again.
  void forget() { ic_ = nullptr; }

 private:
  InputContext(XIC ic, bool over_the_spot) : ic_(ic), over_the_spot_(over_the_spot) {}

  XIC ic_;
  bool over_the_spot_;
  bool spot_set_ = false;
  XPoint spot_{0, 0};
};

}  // namespace platform
