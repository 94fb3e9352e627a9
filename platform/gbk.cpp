#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace platform {

namespace {

struct IconvCloser {
  void operator()(iconv_t* cd) const {
    iconv_close(*cd);
    delete cd;
  }
};
using IconvPtr = std::unique_ptr<iconv_t, IconvCloser>;

IconvPtr open_gbk_to_utf8() {
  // GB18030 is a superset of GBK (code page 936) that also has the euro sign
  // at 0x80, as the Windows code page does.
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return IconvPtr(new iconv_t(cd));
}

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
  static const char replacement[] = "\xEF\xBF\xBD";
  IconvPtr cd = open_gbk_to_utf8();
  std::string out;
  if (!cd) {  // no converter at all: keep the ASCII, mark the rest
    for (unsigned char c : gbk) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : replacement;
    return out;
  }
  char* in = const_cast<char*>(gbk.data());
  std::size_t in_left = gbk.size();
  char buffer[256];
  while (in_left > 0) {
    char* put = buffer;
    std::size_t put_left = sizeof buffer;
    std::size_t done = iconv(*cd, &in, &in_left, &put, &put_left);
    out.append(buffer, static_cast<std::size_t>(put - buffer));
    if (done != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (cut short at the end): skip one byte and mark it.
    out += replacement;
    ++in;
    --in_left;
    iconv(*cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace platform
