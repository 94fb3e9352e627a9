#pragma once
// Internal to platform/: pastes, the program as requestor of CLIPBOARD.
//
// A paste asks for UTF8_STRING and, when the owner refuses that, for STRING
// (Latin-1). The answer arrives on a property of the requesting window, in
// one piece or by INCR. Each paste has a deadline that the message loop
// checks; nothing here waits.

#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/x11_connection.h"

namespace platform {

class ClipboardPaste {
 public:
  explicit ClipboardPaste(DisplayConnection& connection) : c_(connection) {}

  // Starts a paste for `requester`, or joins the one under way.
  void request(::Window requester, Time time, std::int64_t now_ms);
  // Answers a paste of `requester` at once with the program's own text.
  void answer_now(::Window requester, std::string gbk);

  // Handles SelectionNotify for CLIPBOARD and the PropertyNotify events of
  // INCR transfers under way; true when the event was one of those.
  bool take_event(const XEvent& event);

  void take_answers(std::int64_t now_ms, std::deque<Message>& queue);
  std::optional<std::int64_t> wait_ms(std::int64_t now_ms) const;
  // Drops the window's pastes under way, without answers.
  void forget_window(::Window window);

 private:
  struct Transfer {
    ::Window requester;
    Atom target;  // what was asked for: UTF8_STRING, then STRING
    Time time;
    bool incremental = false;
    std::string received;  // as it came over the wire
    Atom received_type = None;
    std::int64_t deadline_ms;
    int waiting = 1;  // requests that this transfer answers
  };
  // The property's bytes, deleted from the window; false when it holds no
  // 8-bit data of at most the paste size limit.
  struct PropertyText {
    Atom type = None;
    std::string bytes;
  };
  bool read_property(::Window window, PropertyText& out);
  void on_selection_notify(Transfer& t, const XSelectionEvent& notify);
  void on_piece(Transfer& t);
  // Queues the answers of the transfer and marks it for drop_finished().
  void finish(Transfer& t, bool complete);
  void drop_finished();
  Transfer* find(::Window requester);

  DisplayConnection& c_;
  std::vector<Transfer> transfers_;
  std::deque<Message> answers_;
};

}  // namespace platform
