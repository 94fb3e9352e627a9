#pragma once
// The modal error box: an error icon, a text and one OK button, with no owner.

#include "platform/message_loop.h"

namespace platform {

// Shows the box centred on the screen and waits until it is closed (OK, Enter,
// Esc, Space or a close request). Meanwhile every other window's messages are
// dispatched as usual; a quit message taken meanwhile is posted again after.
// Title and text are GBK; the text may hold CR LF line breaks. Returns false
// when the box could not be created (nothing was shown).
bool show_error_box(MessageLoop& loop, const char* title_gbk, const char* text_gbk);

}  // namespace platform
