#include "platform/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/utf8.h"

namespace platform {

namespace {

struct IconvCloser {
  void operator()(iconv_t* cd) const {
    iconv_close(*cd);
    delete cd;
  }
};
using IconvPtr = std::unique_ptr<iconv_t, IconvCloser>;

IconvPtr open_converter(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return IconvPtr(new iconv_t(cd));
}

// Runs `input` through the converter onto the end of `out`. Where the
// converter stops at bytes it cannot take (or that are cut short at the end),
// `mark_bad(offset)` appends its mark and says how many bytes to skip.
template <class MarkBad>
void convert(iconv_t cd, std::string_view input, std::string& out, MarkBad mark_bad) {
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  char buffer[4096];
  while (in_left > 0) {
    char* put = buffer;
    std::size_t put_left = sizeof buffer;
    std::size_t done = iconv(cd, &in, &in_left, &put, &put_left);
    out.append(buffer, static_cast<std::size_t>(put - buffer));
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    std::size_t skip = mark_bad(static_cast<std::size_t>(in - input.data()));
    if (skip > in_left) skip = in_left;
    in += skip;
    in_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
  static const char replacement[] = "\xEF\xBF\xBD";
  static const char euro_sign[] = "\xE2\x82\xAC";
  // GB18030 is a superset of GBK (code page 936) but for one byte: the code
  // page's euro sign 0x80, which GB18030 leaves out and the way back to GBK
  // gives; it is put back by hand.
  IconvPtr cd = open_converter("UTF-8", "GB18030");
  std::string out;
  if (!cd) {  // no converter at all: keep the ASCII, mark the rest
    for (unsigned char c : gbk) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : replacement;
    return out;
  }
  convert(*cd, gbk, out, [&](std::size_t at) {
    out += static_cast<unsigned char>(gbk[at]) == 0x80 ? euro_sign : replacement;
    return std::size_t{1};
  });
  return out;
}

std::string utf8_to_gbk(std::string_view utf8) {
  // Not GB18030 here: its four-byte forms would reach code that steps through
  // GBK texts one or two bytes at a time.
  IconvPtr cd = open_converter("GBK", "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    // The well-formed run from `at` goes to the converter in one piece; it
    // stops only at characters that GBK lacks.
    std::size_t end = at;
    while (end < utf8.size()) {
      std::size_t length = utf8_sequence_length(utf8, end);
      if (length == 0) break;
      end += length;
    }
    std::string_view run = utf8.substr(at, end - at);
    if (cd) {
      convert(*cd, run, out, [&](std::size_t offset) {
        out += '?';
        return std::max<std::size_t>(1, utf8_sequence_length(run, offset));
      });
    } else {  // no converter at all: keep the ASCII, mark the rest
      for (std::size_t i = 0; i < run.size(); i += utf8_sequence_length(run, i))
        out += static_cast<unsigned char>(run[i]) < 0x80 ? run[i] : '?';
    }
    if (end < utf8.size()) {
      out += '?';  // a byte that is not well-formed UTF-8
      ++end;
    }
    at = end;
  }
  return out;
}

}  // namespace platform
