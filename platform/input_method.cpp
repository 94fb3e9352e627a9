#include "platform/input_method.h"

#include <X11/Xlocale.h>

#include <clocale>
#include <cstring>
#include <string>

#include "platform/input_method_watch.h"

namespace platform {

namespace {

// A program starts in the "C" locale; Xlib needs the user's to talk to input
// methods and to give UTF-8. False when Xlib cannot work in it.
bool prepare_locale() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  if (!current || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0)
    std::setlocale(LC_CTYPE, "");
  if (!XSupportsLocale()) return false;
  // "" takes the input method from XMODIFIERS; without one, Xlib's own.
  return XSetLocaleModifiers("") != nullptr;
}

// The window of the server that XMODIFIERS names ("@im=NAME"): the owner of
// the selection "@server=NAME", as Xlib finds it. None for Xlib's own input
// method, which has no server, and while no server of that name runs.
::Window server_window(::Display* x) {
  const char* modifiers = XSetLocaleModifiers(nullptr);
  const char* at = modifiers ? std::strstr(modifiers, "@im=") : nullptr;
  if (!at) return None;
  std::string name(at + 4, std::strcspn(at + 4, "@"));
  if (name.empty() || name == "none" || name == "local") return None;
  Atom selection = XInternAtom(x, ("@server=" + name).c_str(), True);
  return selection == None ? None : XGetSelectionOwner(x, selection);
}

}  // namespace

FontSetPtr create_preedit_font_set(::Display* x) {
  // Medium upright at 16 pixels, near the edit boxes' text; else any face at
  // that size; else any font that has the character set.
  char** missing = nullptr;
  int missing_count = 0;
  char* default_string = nullptr;
  XFontSet set = XCreateFontSet(
      x, "-*-*-medium-r-normal--16-*-*-*-*-*-*-*,-*-*-*-*-*--16-*-*-*-*-*-*-*,*", &missing,
      &missing_count, &default_string);
  // The character sets that have no font at all are only left out.
  if (missing) XFreeStringList(missing);
  return FontSetPtr(set, FontSetCloser{x});
}

InputMethod::InputMethod(::Display* x, ::Window root, std::function<void()> changed)
    : x_(x), root_(root), changed_(std::move(changed)), font_set_(nullptr, FontSetCloser{x}) {
  if (!prepare_locale()) return;
  // Servers announce themselves in the root window's XIM_SERVERS; the root
  // keeps the events other parts of the program (or Xlib) asked for.
  servers_ = XInternAtom(x_, "XIM_SERVERS", False);
  XWindowAttributes root_attributes;
  if (XGetWindowAttributes(x_, root_, &root_attributes))
    XSelectInput(x_, root_, root_attributes.your_event_mask | PropertyChangeMask);
  take_up();
}

InputMethod::~InputMethod() {
  // Closing talks to the server: the watch stays until it is done.
  if (im_) XCloseIM(im_);
  watch_.reset();
}

bool InputMethod::take_event(const XEvent& event) {
  if (event.type != PropertyNotify || event.xproperty.window != root_ || servers_ == None ||
      event.xproperty.atom != servers_)
    return false;
  if (event.xproperty.state == PropertyNewValue) take_up();
  return true;
}

XFontSet InputMethod::font_set() {
  if (!font_set_tried_) font_set_ = create_preedit_font_set(x_);
  font_set_tried_ = true;
  return font_set_.get();
}

void InputMethod::destroyed(XIM, XPointer self, XPointer) {
  // The server has ended: Xlib frees the input method and its contexts when
  // this returns, without another word to the server.
  auto* method = reinterpret_cast<InputMethod*>(self);
  method->im_ = nullptr;
  method->watch_.reset();
  method->changed_();
}

void InputMethod::take_up() {
  if (im_) return;
  // The watch begins before the first exchange with the server.
  watch_ = InputMethodWatch::start(x_, server_window(x_));
  im_ = XOpenIM(x_, nullptr, nullptr, nullptr);
  if (!im_) {
    watch_.reset();
    return;
  }
  XIMCallback on_destroy{reinterpret_cast<XPointer>(this), destroyed};
  XSetIMValues(im_, XNDestroyCallback, &on_destroy, nullptr);
  changed_();
}

}  // namespace platform
