#pragma once
// The CLIPBOARD selection. Copying makes one of the program's windows its
// owner, holding a text; pasting asks whoever owns it for its text.
//
// Texts are GBK here and UTF-8 on the wire. A paste never blocks the message
// loop: its answer comes later as a clipboard_text message to the window that
// asked, with `code` 1 and the text, or `code` 0 and no text when there is no
// owner, the owner refuses, the text is larger than paste_size_limit, or
// nothing complete came within paste_time_limit_ms.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/messages.h"

namespace platform {

class Window;
class ClipboardSource;
class ClipboardPaste;
struct DisplayConnection;

class Clipboard {
 public:
  static constexpr std::int64_t paste_time_limit_ms = 2000;
  // The most bytes (as they come over the wire) that a paste takes.
  static constexpr std::size_t paste_size_limit = std::size_t{64} << 20;

  explicit Clipboard(DisplayConnection& connection);
  ~Clipboard();
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // Makes `owner` the owner of CLIPBOARD holding `gbk` (copy and cut).
  // `server_time` is the time of the input that asked for it (0: now). When
  // the server does not give the ownership, the text is dropped.
  void offer_text(Window& owner, std::string gbk, std::uint32_t server_time);

  // Asks for the clipboard's text (paste); the answer comes as a message to
  // `requester`. While the program owns the clipboard, the answer is its own
  // text. Requests of one window made while its paste is under way are
  // answered together with it.
  void request_text(Window& requester, std::uint32_t server_time);

  // For the message loop: moves the answers that are ready, or due because
  // their time ran out, to the back of `queue`; and how long until the next
  // one falls due (nothing when no paste is under way).
  void take_answers(std::int64_t now_ms, std::deque<Message>& queue);
  std::optional<std::int64_t> wait_ms(std::int64_t now_ms) const;

  // For a window that is going away: it gives up the clipboard and its
  // pastes under way are dropped.
  void forget_window(WindowHandle window);

  // For the event translation, inside platform/ only.
  ClipboardSource& source() { return *source_; }
  ClipboardPaste& paste() { return *paste_; }

 private:
  std::unique_ptr<ClipboardSource> source_;
  std::unique_ptr<ClipboardPaste> paste_;
};

}  // namespace platform
