#pragma once
// Internal to platform/: the program as owner of CLIPBOARD. It answers
// TARGETS, UTF8_STRING and STRING (Latin-1, as ICCCM defines it: characters
// beyond Latin-1 become "?") and refuses every other target. Texts larger
// than one property may hold go by INCR.

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/incr_pieces.h"
#include "platform/x11_connection.h"

namespace platform {

class ClipboardSource {
 public:
  explicit ClipboardSource(DisplayConnection& connection);

  // Takes the ownership for `owner`; false (and no text kept) when the server
  // gives it to no one or to another client.
  bool offer(::Window owner, std::string gbk, Time time);
  // The owned text (GBK), or null when the program does not own CLIPBOARD.
  const std::string* text() const { return owner_ ? &gbk_ : nullptr; }
  // The owner window is going away: gives up the ownership.
  void forget_window(::Window window);

  // Handles SelectionRequest and SelectionClear for CLIPBOARD and the
  // PropertyNotify events of INCR transfers under way; true when the event
  // was one of those.
  bool take_event(const XEvent& event, std::int64_t now_ms);

 private:
  // One INCR transfer to a requestor, which keeps the text it was given even
  // when the program loses the ownership meanwhile.
  struct Transfer {
    ::Window requestor;
    Atom property, type;
    long requestor_event_mask;  // ours on its window before the transfer
    std::shared_ptr<const std::string> data;
    IncrPieces pieces;
    std::int64_t last_progress_ms;
  };

  void answer(const XSelectionRequestEvent& request, std::int64_t now_ms);
  // Puts the text on the requestor's property, or starts an INCR transfer.
  // False when the requestor cannot be reached.
  bool send_text(::Window requestor, Atom property, Atom type,
                 std::shared_ptr<const std::string> data, std::int64_t now_ms);
  void send_next_piece(const XPropertyEvent& deleted, std::int64_t now_ms);
  std::shared_ptr<const std::string> utf8();
  void drop_text();
  void drop_stalled(std::int64_t now_ms);

  DisplayConnection& c_;
  std::size_t piece_limit_;
  ::Window owner_ = None;
  Time owned_since_ = CurrentTime;
  std::string gbk_;
  std::shared_ptr<const std::string> utf8_;  // made at the first request
  std::vector<Transfer> transfers_;
};

}  // namespace platform
