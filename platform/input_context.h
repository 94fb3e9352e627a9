#pragma once
// Internal to platform/: the input context of a window, through which its
// keys reach the input method (platform/input_method.h).
//
// Every window that takes typing gets an input context: over-the-spot, with
// the composition shown at a spot the layer above sets (the caret), when the
// input method offers it; else the root style, where the input method shows
// the composition in a window of its own. Without an input method keys go
// through XLookupString alone and still type.

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace platform {

class InputContext {
 public:
  // Null when the input method offers neither style or refuses the context.
  // Over-the-spot takes `font_set` (may be null) for the composition: some
  // input methods (uim) refuse that style without one. The font set must
  // outlive the context.
  static std::unique_ptr<InputContext> create(XIM im, XFontSet font_set, ::Window window);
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

  // The input method has gone (its server ended): Xlib has freed the context
  // with it, so it must not be destroyed again.
  void forget() { ic_ = nullptr; }

 private:
  InputContext(XIC ic, bool over_the_spot) : ic_(ic), over_the_spot_(over_the_spot) {}

  XIC ic_;
  bool over_the_spot_;
  bool spot_set_ = false;
  XPoint spot_{0, 0};
};

}  // namespace platform
