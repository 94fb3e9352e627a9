// The searches against a plain, one-byte-at-a-time model of the character
// steps, on many random texts over a small alphabet rich in high bytes. Each
// text sits in a heap block of exactly its size, so a read past the
// terminating zero shows up under AddressSanitizer.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "tests/support/owned_text.h"
#include "text/text.h"

namespace {

using byte = unsigned char;

// Folds only A to Z, as fold flag 1 does in locate_text.
byte fold(byte b) { return (b >= 'A' && b <= 'Z') ? static_cast<byte>(b + 32) : b; }

// 0-based index of the first match at a character boundary from `from`, or -1.
int model_find(const std::string& t, const std::string& s, size_t from, bool folded) {
  size_t i = from;
  // i never passes t.size(), because a step of 2 is taken only when a second byte exists, so the
  // subtraction cannot wrap; the loop ends once the rest is shorter than the search.
  while (t.size() - i >= s.size()) {
    bool same = true;
    for (size_t k = 0; k < s.size() && same; ++k)
      same = folded ? fold(byte(t[i + k])) == fold(byte(s[k])) : t[i + k] == s[k];
    if (same) return static_cast<int>(i);
    if (byte(t[i]) < 0x80) {
      i += 1;
    } else if (i + 1 == t.size()) {
      return -1;
    } else {
      i += 2;
    }
  }
  return -1;
}

int model_locate(const std::string& t, const std::string& s, int start, bool folded) {
  // A start of 1 or less means offset 0; start 5 means offset 4.
  const size_t offset = start >= 2 ? size_t(start - 1) : 0;
  // This check comes before the empty-search rule, so an empty search in an empty text gives -1.
  if (offset >= t.size()) return -1;
  if (s.empty()) return 1;
  const int found = model_find(t, s, offset, folded);
  return found < 0 ? -1 : found + 1;
}

std::string model_substitute(const std::string& t, const std::string& s, const std::string& r, int start,
                             int limit, bool folded) {
  const size_t offset = start >= 2 ? size_t(start - 1) : 0;
  // A limit of 0 replaces nothing, and a negative limit replaces every match.
  if (t.empty() || s.empty() || offset >= t.size() || limit == 0) return t;
  std::string out = t.substr(0, offset);
  size_t done = offset;
  for (int n = 0; limit < 0 || n < limit; ++n) {
    const int found = model_find(t, s, done, folded);
    if (found < 0) break;
    out += t.substr(done, size_t(found) - done) + r;
    // The search resumes after the match, so replacements never overlap and the replacement itself
    // is never searched.
    done = size_t(found) + s.size();
  }
  return out + t.substr(done);
}

// A copy of `bytes` in a block of exactly bytes.size() + 1.
std::unique_ptr<char[]> exact(const std::string& bytes) {
  std::unique_ptr<char[]> copy(new char[bytes.size() + 1]);
  bytes.copy(copy.get(), bytes.size());
  // std::string::copy writes no terminating zero, so it is set here.
  copy[bytes.size()] = '\0';
  return copy;
}

std::string random_bytes(std::mt19937& rng, size_t max_length) {
  // Four high bytes make pairs and lone trailing high bytes frequent, and both letter cases
  // exercise folding.
  static const byte alphabet[] = {'a', 'b', 'A', 'B', '"', ';', 0x80, 0xB0, 0xE4, 0xFF};
  std::uniform_int_distribution<size_t> length(0, max_length);
  std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
  std::string s(length(rng), ' ');
  for (auto& c : s) c = static_cast<char>(alphabet[pick(rng)]);
  return s;
}

}  // namespace

TEST(SearchModel, LocateAgreesWithTheCharacterStepModel) {
  std::mt19937 rng(1234);
  // The range -2 to 70 covers negative, omitted and past-the-end starts for texts of at most 64
  // bytes.
  std::uniform_int_distribution<int> start(-2, 70);
  for (int round = 0; round < 20000; ++round) {
    const std::string t = random_bytes(rng, 64), s = random_bytes(rng, 3);
    const int p = start(rng);
    const int fold_flag = round % 3 == 0 ? 1 : 0;
    const auto text = exact(t), search = exact(s);
    ASSERT_EQ(locate_text(text.get(), search.get(), p, fold_flag), model_locate(t, s, p, fold_flag == 1))
        << "round " << round;
  }
}

TEST(SearchModel, SubstituteAgreesWithTheCharacterStepModel) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> start(-2, 70), limit(-1, 3);
  for (int round = 0; round < 20000; ++round) {
    const std::string t = random_bytes(rng, 64), s = random_bytes(rng, 3), r = random_bytes(rng, 4);
    // The model folds when cs is 0, so substitute_text's last argument reads the opposite way
    // round from locate_text's fold flag.
    const int p = start(rng), k = limit(rng), cs = round % 2;
    const auto text = exact(t), search = exact(s), replacement = exact(r);
    OwnedText result(substitute_text(text.get(), search.get(), replacement.get(), p, k, cs));
    const std::string expected = model_substitute(t, s, r, p, k, cs == 0);
    // An empty result comes back null, so an empty expectation is compared against "<absent>"; for
    // example, replacing "ab" in "ab" with "".
    ASSERT_EQ(content(result), expected.empty() ? "<absent>" : expected) << "round " << round;
  }
}
