#include "resolver/constant_segment.h"

#include "text/text.h"

// Offsets of each literal inside the segment.
namespace {
constexpr std::size_t empty_text_at = 0;      // 1 byte
constexpr std::size_t empty_bytes_at = 1;     // 8 bytes
constexpr std::size_t quote_word_at = 9;      // 5 + 1
constexpr std::size_t quote_text_at = 15;     // 1 + 1
constexpr std::size_t start_marker_at = 17;   // 14 + 1
constexpr std::size_t end_marker_at = 32;     // 15 + 1
constexpr std::size_t base_address_at = 48;   // 43 + 1
}  // namespace

// The literals laid out back to back. The quote word "<<q>>" stands where a
// marker needs a double quote.
const unsigned char constant_segment[92] = {
    // empty_text
    0,
    // empty_bytes
    1, 0, 0, 0, 0, 0, 0, 0,
    // quote_word
    '<', '<', 'q', '>', '>', 0,
    // quote text
    '"', 0,
    // start_marker: var furl=<<q>>
    'v', 'a', 'r', ' ', 'f', 'u', 'r', 'l', '=', '<', '<', 'q', '>', '>', 0,
    // end_marker: <<q>>;</script>
    '<', '<', 'q', '>', '>', ';', '<', '/', 's', 'c', 'r', 'i', 'p', 't', '>', 0,
    // base_address: http://media.sovra.test/Dj_sovra.test/2010/
    'h', 't', 't', 'p', ':', '/', '/', 'm', 'e', 'd', 'i', 'a', '.', 's', 'o', 'v', 'r', 'a', '.',
    't', 'e', 's', 't', '/', 'D', 'j', '_', 's', 'o', 'v', 'r', 'a', '.', 't', 'e', 's', 't', '/',
    '2', '0', '1', '0', '/', 0,
};

namespace {
const char* text_at(std::size_t offset) {
  return reinterpret_cast<const char*>(constant_segment + offset);
}
}  // namespace

const char* const empty_text = text_at(empty_text_at);
const ByteArray* const empty_bytes = reinterpret_cast<const ByteArray*>(constant_segment + empty_bytes_at);
const char* const quote_word = text_at(quote_word_at);
const char* const quote_text = text_at(quote_text_at);
const char* const start_marker = text_at(start_marker_at);
const char* const end_marker = text_at(end_marker_at);
const char* const base_address = text_at(base_address_at);
