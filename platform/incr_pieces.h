#pragma once
// The arithmetic of sending a selection: how much one property may hold, and
// the pieces of an incremental (INCR) transfer when the text is larger.

#include <cstddef>

namespace platform {

// The most bytes of text that one property should carry on a server whose
// largest request is `max_request_words` 4-byte units. Beyond the server's
// own limit (less the ChangeProperty header, with room to spare) we also
// keep each piece at 256 KiB, so that one transfer never fills the server's
// queue with a request of many megabytes while other clients wait.
std::size_t selection_piece_limit(long max_request_words);

// The pieces of one INCR transfer of `total` bytes: full pieces of `limit`
// bytes, the rest, and then one empty piece that tells the requestor the text
// is complete.
class IncrPieces {
 public:
  struct Piece {
    std::size_t offset, length;
  };

  IncrPieces(std::size_t total, std::size_t limit) : total_(total), limit_(limit ? limit : 1) {}

  // The piece to send next. Once the empty piece has been handed out,
  // finished() is true.
  Piece next();
  bool finished() const { return finished_; }

 private:
  std::size_t total_, limit_;
  std::size_t offset_ = 0;
  bool finished_ = false;
};

}  // namespace platform
