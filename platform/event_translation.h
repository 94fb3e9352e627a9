#pragma once
// Internal to platform/: the one place where X events become messages.

#include <X11/Xlib.h>

#include <deque>

#include "platform/click_tracker.h"
#include "platform/display.h"
#include "platform/messages.h"

namespace platform {

// Translates one X event into the messages it makes, in order, at the back of
// `queue`: none (the event may still have updated the window's record, e.g.
// its place), one, or two (a key that types gives its key-down and then its
// character).
void translate_event(Display& display, XEvent& event, ClickTracker& clicks,
                     std::deque<Message>& queue);

}  // namespace platform
