#pragma once
// Conversion of the program's GBK texts at the edges that want UTF-8: the
// screen, the clipboard and the input method.

#include <string>
#include <string_view>

namespace platform {

// The GBK bytes as UTF-8. A byte sequence that is not GBK becomes U+FFFD and
// the conversion goes on after it, so no text is ever dropped whole.
std::string gbk_to_utf8(std::string_view gbk);

// The UTF-8 text as GBK (one or two bytes a character, as code page 936). A
// character that GBK lacks and every byte that is not well-formed UTF-8
// becomes "?"; the rest is kept.
std::string utf8_to_gbk(std::string_view utf8);

}  // namespace platform
