/*
 * Sizes selection transfers: a per-property byte limit taken from the server's largest request,
 * and a cursor over consecutive pieces that ends with one empty piece.
 */
#include "platform/incr_pieces.h"

#include <algorithm>

namespace platform {

std::size_t selection_piece_limit(long max_request_words) {
  constexpr std::size_t preferred = 256 * 1024;
  constexpr std::size_t header_and_spare = 100;  // ChangeProperty's header is 24 bytes
  // The protocol guarantees at least 4096 words.
  std::size_t server = static_cast<std::size_t>(std::max(max_request_words, 4096L)) * 4;
  // At 65535 words the server allows 262140 bytes, less 100 gives 262040, below the 262144
  // preference; at 4096 words the limit is 16284.
  return std::min(preferred, server - header_and_spare);
}

IncrPieces::Piece IncrPieces::next() {
  Piece piece{offset_, std::min(limit_, total_ - offset_)};
  offset_ += piece.length;
  if (piece.length == 0) finished_ = true;
  return piece;
}

}  // namespace platform
