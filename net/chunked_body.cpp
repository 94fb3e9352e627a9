#include "net/chunked_body.h"

#include <algorithm>

namespace {

// libcurl takes at most this many hex digits for a chunk size.
constexpr int most_size_digits = 16;

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view ChunkedBody::next(const char*& at, const char* end) {
  while (at < end) {
    if (state_ != State::data && framing_ > most_framing) state_ = State::broken;
    switch (state_) {
      case State::size: {
        const int value = hex_value(*at);
        if (value < 0) {
          // A size needs a digit; what follows it up to the line feed (blanks,
          // extensions, the CR) is not looked at.
          state_ = digits_ == 0 ? State::broken : State::size_line;
          break;
        }
        // Sizes past the largest signed 64-bit number are refused, as libcurl does.
        if (digits_ == most_size_digits || size_ > (uint64_t{INT64_MAX} - value) / 16) {
          state_ = State::broken;
          break;
        }
        size_ = size_ * 16 + static_cast<uint64_t>(value);
        ++digits_;
        ++at;
        ++framing_;
        break;
      }
      case State::size_line:
        ++framing_;
        if (*at++ == '\n') state_ = size_ == 0 ? State::ended : State::data;
        break;
      case State::data: {
        const auto run = static_cast<std::size_t>(std::min<uint64_t>(size_, static_cast<uint64_t>(end - at)));
        const std::string_view bytes(at, run);
        at += run;
        size_ -= run;
        framing_ = 0;
        if (size_ == 0) state_ = State::after_data;
        return bytes;
      }
      case State::after_data:
        // CRs, then the line feed that ends the chunk.
        if (*at == '\n') {
          state_ = State::size;
          digits_ = 0;
        } else if (*at != '\r') {
          state_ = State::broken;
          break;
        }
        ++at;
        ++framing_;
        break;
      case State::ended:
      case State::broken:
        return {};
    }
  }
  return {};
}
