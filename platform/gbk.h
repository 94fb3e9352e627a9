#pragma once
// Conversion of the program's GBK texts for the screen, which wants UTF-8.

#include <string>
#include <string_view>

namespace platform {

// The GBK bytes as UTF-8. A byte sequence that is not GBK becomes U+FFFD and
// the conversion goes on after it, so no text is ever dropped whole.
std::string gbk_to_utf8(std::string_view gbk);

}  // namespace platform
