/*
 * Puts the two halves of the CLIPBOARD selection behind one interface: ClipboardSource holds what
 * the program offers and ClipboardPaste fetches what others own. Calls for windows that no longer
 * exist are ignored.
 */
#include "platform/clipboard.h"

#include <algorithm>

#include "platform/clipboard_paste.h"
#include "platform/clipboard_source.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace platform {

Clipboard::Clipboard(DisplayConnection& connection)
    : source_(std::make_unique<ClipboardSource>(connection)),
      paste_(std::make_unique<ClipboardPaste>(connection)) {}

Clipboard::~Clipboard() = default;

void Clipboard::offer_text(Window& owner, std::string gbk, std::uint32_t server_time) {
  if (!owner.exists()) return;
  source_->offer(static_cast<::Window>(owner.handle()), std::move(gbk), server_time);
}

void Clipboard::request_text(Window& requester, std::uint32_t server_time) {
  if (!requester.exists()) return;
  auto window = static_cast<::Window>(requester.handle());
  // The program's own text is answered without a round trip through the X server, yet it still
  // reaches the window through take_answers like any other answer.
  if (const std::string* own = source_->text()) return paste_->answer_now(window, *own);
  paste_->request(window, server_time, monotonic_ms());
}

void Clipboard::take_answers(std::int64_t now_ms, std::deque<Message>& queue) {
  paste_->take_answers(now_ms, queue);
}

std::optional<std::int64_t> Clipboard::wait_ms(std::int64_t now_ms) const {
  return paste_->wait_ms(now_ms);
}

void Clipboard::forget_window(WindowHandle window) {
  source_->forget_window(static_cast<::Window>(window));
  paste_->forget_window(static_cast<::Window>(window));
}

}  // namespace platform
