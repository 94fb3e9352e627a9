// Searching and replacing, one character at a time.
//
// A byte below 0x80 is a character; a byte of 0x80 or more is the first of a
// two-byte character whatever follows it, and when it is the last byte of the
// text the scan ends there. A match may begin only at a character's first
// byte. Candidates are compared one after the other, with no skip table; the
// only speed-up is that runs of ASCII bytes which cannot begin a match are
// passed over sixteen at a time.
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/ascii.h"
#include "text/block.h"
#include "text/text.h"

namespace {

using byte = unsigned char;

bool equal_folded(const byte* a, const byte* b, int32_t length) {
  for (int32_t i = 0; i < length; ++i)
    if (fold_ascii(a[i]) != fold_ascii(b[i])) return false;
  return true;
}

// First index in [from, end) whose byte has the high bit set or equals
// `first` or `first_other`; `end` when there is none. Reads only [from, end).
int32_t next_candidate(const byte* text, int32_t from, int32_t end, byte first, byte first_other) {
  int32_t i = from;
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi8(static_cast<char>(first));
  const __m128i want_other = _mm_set1_epi8(static_cast<char>(first_other));
  for (; end - i >= 16; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(chunk, want), _mm_cmpeq_epi8(chunk, want_other));
    const int mask = _mm_movemask_epi8(_mm_or_si128(hits, chunk));  // high bit of chunk: bytes >= 0x80
    if (mask != 0) return i + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  for (; i < end; ++i) {
    const byte b = text[i];
    if (b >= 0x80 || b == first || b == first_other) return i;
  }
  return end;
}

// A search for one pattern through one text.
struct Search {
  const byte* text;
  int32_t length;
  const byte* pattern;
  int32_t pattern_length;  // at least 1
  bool fold_case;

  bool matches_at(int32_t i) const {
    return fold_case ? equal_folded(text + i, pattern, pattern_length)
                     : std::memcmp(text + i, pattern, static_cast<size_t>(pattern_length)) == 0;
  }

  // 0-based index of the first match that begins at a character boundary at
  // or after `from` (itself a boundary), or -1.
  int32_t find_from(int32_t from) const {
    const byte first = fold_case ? fold_ascii(pattern[0]) : pattern[0];
    const byte first_other = (fold_case && first >= 'a' && first <= 'z') ? static_cast<byte>(first - ('a' - 'A')) : first;
    const int32_t last_start = length - pattern_length;  // a match needs pattern_length bytes
    int32_t i = from;
    while (i <= last_start) {
      // Every byte passed here is ASCII and no match begins there, so each
      // was a character of its own.
      i = next_candidate(text, i, last_start + 1, first, first_other);
      if (i > last_start) return -1;
      if (text[i] < 0x80 || first >= 0x80) {
        if (matches_at(i)) return i;
        if (text[i] < 0x80) {
          ++i;
          continue;
        }
      }
      // Two-byte characters; when the pattern begins with an ASCII byte none
      // of them can begin a match, so a run of them is stepped over directly.
      do {
        if (i + 1 == length) return -1;  // a lead byte before the terminating zero ends the scan
        i += 2;
      } while (first < 0x80 && i <= last_start && text[i] >= 0x80);
    }
    return -1;
  }
};

// 0-based offset at which a search given `start` begins.
int32_t start_offset(int32_t start) { return start >= 2 ? start - 1 : 0; }

// A buffer that grows to the size needed plus 128 bytes whenever something
// does not fit, and is copied once into the result block at the end.
class GrowingBuffer {
 public:
  GrowingBuffer() = default;
  GrowingBuffer(const GrowingBuffer&) = delete;
  GrowingBuffer& operator=(const GrowingBuffer&) = delete;
  ~GrowingBuffer() { std::free(data_); }

  void append(const void* bytes, int32_t count) {
    if (count <= 0) return;
    const int64_t needed = int64_t{size_} + count;
    if (needed > capacity_) {
      const int64_t capacity = needed + 128;
      if (capacity > INT32_MAX) fail_allocation(capacity);
      void* grown = std::realloc(data_, static_cast<size_t>(capacity));
      if (!grown) fail_allocation(capacity);
      data_ = static_cast<byte*>(grown);
      capacity_ = static_cast<int32_t>(capacity);
    }
    std::memcpy(data_ + size_, bytes, static_cast<size_t>(count));
    size_ += count;
  }

  // The gathered bytes as a new text; null when there are none.
  char* to_text() const {
    if (size_ == 0) return nullptr;
    if (size_ == INT32_MAX) fail_allocation(int64_t{size_} + 1);
    auto* text = static_cast<char*>(allocate_block(size_ + 1));
    std::memcpy(text, data_, static_cast<size_t>(size_));
    text[size_] = '\0';
    return text;
  }

 private:
  byte* data_ = nullptr;
  int32_t size_ = 0;
  int32_t capacity_ = 0;
};

}  // namespace

int32_t locate_text(const char* text, const char* search, int32_t start, int32_t fold_case) {
  const int32_t length = count_bytes(text);
  const int32_t offset = start_offset(start);
  if (offset >= length) return -1;
  const int32_t search_length = count_bytes(search);
  if (search_length == 0) return 1;
  const Search s{reinterpret_cast<const byte*>(text), length, reinterpret_cast<const byte*>(search),
                 search_length, fold_case == 1};
  const int32_t found = s.find_from(offset);
  return found < 0 ? -1 : found + 1;
}

char* substitute_text(const char* text, const char* search, const char* replacement, int32_t start,
                      int32_t limit, int32_t case_sensitive) {
  const int32_t length = count_bytes(text);
  const int32_t search_length = count_bytes(search);
  const int32_t offset = start_offset(start);
  if (length == 0 || search_length == 0 || offset >= length || limit == 0) return make_text(text);

  const Search s{reinterpret_cast<const byte*>(text), length, reinterpret_cast<const byte*>(search),
                 search_length, case_sensitive == 0};
  const int32_t replacement_length = count_bytes(replacement);
  GrowingBuffer out;
  int32_t done = offset;  // bytes of `text` already taken over
  out.append(text, offset);
  for (int32_t replaced = 0; limit < 0 || replaced < limit; ++replaced) {
    const int32_t found = s.find_from(done);
    if (found < 0) break;
    out.append(text + done, found - done);
    out.append(replacement, replacement_length);
    done = found + search_length;
  }
  // The rest, unchanged. This includes a lead byte that ended the scan as the
  // text's last byte: it is part of the text and is kept.
  out.append(text + done, length - done);
  return out.to_text();
}
