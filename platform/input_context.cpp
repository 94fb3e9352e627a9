/*
 * Makes the X input context of one window, trying over-the-spot first and falling back to the root
 * style, then wraps what follows: the extra event mask, moving the composition spot, focus and key
 * lookup. Every method after creation returns early once forget() has nulled the context.
 */
#include "platform/input_context.h"

#include <vector>

namespace platform {

namespace {

constexpr XIMStyle over_the_spot = XIMPreeditPosition | XIMStatusNothing;
constexpr XIMStyle root_style = XIMPreeditNothing | XIMStatusNothing;

// True when the input method offers the style.
bool offers(XIM im, XIMStyle wanted) {
  XIMStyles* styles = nullptr;
  // A non-null return names a value XGetIMValues could not get; that or an absent list counts as
  // the style not offered.
  if (XGetIMValues(im, XNQueryInputStyle, &styles, nullptr) != nullptr || !styles) return false;
  bool found = false;
  for (unsigned short i = 0; i < styles->count_styles; ++i) {
    // Equality is exact, so both the preedit and the status bits must match.
    if (styles->supported_styles[i] == wanted) found = true;
  }
  XFree(styles);
  return found;
}

XIC create_over_the_spot(XIM im, XFontSet font_set, ::Window window) {
  XPoint spot{0, 0};
  // Without a font set the list leaves XNFontSet out instead of passing it null.
  XVaNestedList preedit =
      font_set ? XVaCreateNestedList(0, XNSpotLocation, &spot, XNFontSet, font_set, nullptr)
               : XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
  if (!preedit) return nullptr;
  XIC ic = XCreateIC(im, XNInputStyle, over_the_spot, XNClientWindow, window, XNFocusWindow,
                     window, XNPreeditAttributes, preedit, nullptr);
  XFree(preedit);
  return ic;
}

}  // namespace

std::unique_ptr<InputContext> InputContext::create(XIM im, XFontSet font_set, ::Window window) {
  // A refused over-the-spot context falls through to the root style rather than failing.
  if (offers(im, over_the_spot)) {
    if (XIC ic = create_over_the_spot(im, font_set, window))
      return std::unique_ptr<InputContext>(new InputContext(ic, true));
  }
  if (!offers(im, root_style)) return nullptr;
  XIC ic = XCreateIC(im, XNInputStyle, root_style, XNClientWindow, window, XNFocusWindow, window,
                     nullptr);
  if (!ic) return nullptr;
  return std::unique_ptr<InputContext>(new InputContext(ic, false));
}

InputContext::~InputContext() {
  if (ic_) XDestroyIC(ic_);
}

long InputContext::filter_events() const {
  unsigned long events = 0;
  if (!ic_ || XGetICValues(ic_, XNFilterEvents, &events, nullptr) != nullptr) return 0;
  return static_cast<long>(events);
}

void InputContext::set_spot(int x, int y) {
  if (!ic_ || !over_the_spot_) return;
  // XPoint holds shorts, so the coordinates are narrowed here.
  XPoint spot{static_cast<short>(x), static_cast<short>(y)};
  // spot_set_ keeps a first spot of (0, 0) from being skipped as unchanged against the initial
  // spot_.
  if (spot_set_ && spot.x == spot_.x && spot.y == spot_.y) return;
  XVaNestedList preedit = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
  if (!preedit) return;
  XSetICValues(ic_, XNPreeditAttributes, preedit, nullptr);
  XFree(preedit);
  spot_ = spot;
  spot_set_ = true;
}

void InputContext::set_focus(bool focused) {
  if (!ic_) return;
  if (focused) XSetICFocus(ic_);
  else XUnsetICFocus(ic_);
}

std::string InputContext::look_up(XKeyPressedEvent& press, KeySym& symbol) {
  symbol = NoSymbol;
  if (!ic_) return {};
  std::vector<char> buffer(64);
  Status status = 0;
  int length = Xutf8LookupString(ic_, &press, buffer.data(), static_cast<int>(buffer.size()),
                                 &symbol, &status);
  // On overflow the returned length is the number of bytes needed; the second call gets one byte
  // more.
  if (status == XBufferOverflow) {
    // A long commit: the call says how much room it needs.
    buffer.resize(static_cast<std::size_t>(length) + 1);
    length = Xutf8LookupString(ic_, &press, buffer.data(), static_cast<int>(buffer.size()),
                               &symbol, &status);
  }
  // The symbol is only meaningful when the status reports one, so it is cleared otherwise.
  if (status != XLookupKeySym && status != XLookupBoth) symbol = NoSymbol;
  // XLookupNone and XLookupKeySym carry no text, and neither does a zero length.
  if ((status != XLookupChars && status != XLookupBoth) || length <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace platform
