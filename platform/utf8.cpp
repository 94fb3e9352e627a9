/*
 * Checks UTF-8 sequences byte by byte against the bounds of RFC 3629 and converts between UTF-8
 * and Latin-1. latin1_to_utf8 encodes each byte through append_utf8. utf8_to_latin1 walks its
 * input with utf8_sequence_length and keeps only the code points Latin-1 holds.
 */
#include "platform/utf8.h"

namespace platform {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  // No bounds check here: `at` must be below text.size(), and bytes after the lead are read only
  // once the length check has passed.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  // The bounds of the second byte rule out overlong forms, surrogates and
  // code points beyond U+10FFFF (RFC 3629, section 4).
  unsigned char low = 0x80, high = 0xBF;
  // 0xC0 and 0xC1 could only start overlong forms of code points below 0x80, so they fall to the
  // rejecting branch with 0xF5 to 0xFF and the continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 needs a second byte of A0 or more, since lower ones are overlong; ED stops at 9F, since
    // higher ones encode the surrogates D800 to DFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 with a second byte below 90 is overlong; F4 with one above 8F is beyond U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Because `at` is within the text, the subtraction cannot wrap.
  if (text.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  // The second byte has already passed its tighter range, so the loop starts at the third.
  for (std::size_t i = 2; i < length; ++i) {
    if (!is_continuation(byte(i))) return 0;
  }
  return length;
}

void append_utf8(std::string& out, char32_t code_point) {
  // The char cast keeps the low 8 bits of each value.
  auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    // Example: U+1F600 gives F0 9F 98 80.
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
}

std::string latin1_to_utf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  // Each byte is a code point below U+0100, so it takes one or two bytes: 0xE9 becomes C3 A9.
  for (unsigned char c : latin1) append_utf8(out, c);
  return out;
}

std::string utf8_to_latin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = utf8_sequence_length(utf8, at);
    auto lead = static_cast<unsigned char>(utf8[at]);
    if (length == 1) {
      out += static_cast<char>(lead);
    } else if (length == 2 && lead <= 0xC3) {  // U+0080 to U+00FF
      // The lead's low two bits become the top two bits: C3 A9 gives 0xC0 | 0x29 = 0xE9.
      out += static_cast<char>(((lead & 0x03) << 6) | (utf8[at + 1] & 0x3F));
    } else {
      out += '?';
    }
    // A rejected byte advances by one, so each byte of a broken sequence gives its own '?'.
    at += length ? length : 1;
  }
  return out;
}

}  // namespace platform
