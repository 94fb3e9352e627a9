#pragma once
// Takes the chunked transfer coding off a body as its bytes arrive, by the
// rules libcurl's own decoder applies, so that both agree on where the body
// breaks or ends. libcurl hands the raw bytes over (transfer decoding off)
// and still checks the coding itself; decoding here means that every body
// byte before a break reaches the caller, however the network split them.

#include <cstddef>
#include <cstdint>
#include <string_view>

class ChunkedBody {
 public:
  // Takes raw bytes from [at, end), advancing `at`, until it has a run of
  // body bytes, the raw bytes run out, or the body ends or breaks. Gives that
  // run; an empty one when there is none. Once the body has ended or broken,
  // nothing more is taken.
  std::string_view next(const char*& at, const char* end);

  // The last chunk (size 0) has come: the body is whole.
  bool ended() const { return state_ == State::ended; }
  // The coding was broken; nothing from the break on is body. Also when more
  // than most_framing bytes of framing (sizes, extensions, line ends) come
  // between two body bytes: libcurl would read such a body forever without
  // a byte of it counting towards the body's limit.
  bool broken() const { return state_ == State::broken; }

  static constexpr std::size_t most_framing = std::size_t{64} << 10;

 private:
  enum class State { size, size_line, data, after_data, ended, broken };

  State state_ = State::size;
  int digits_ = 0;
  uint64_t size_ = 0;  // bytes of the chunk still to come, or the size being read
  std::size_t framing_ = 0;  // framing bytes since the last body byte
};
