// Character steps against a model that parses the text from its start, on
// hand-picked texts and on many random ones rich in high bytes, CR and LF.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kit/gbk_characters.h"

namespace {

// Boundaries found by walking the text from its first byte.
std::vector<bool> model_boundaries(const std::string& t) {
  std::vector<bool> boundary(t.size() + 1, false);
  std::size_t at = 0;
  while (at < t.size()) {
    boundary[at] = true;
    const auto byte = static_cast<unsigned char>(t[at]);
    if (byte >= 0x80) at += at + 1 < t.size() ? 2 : 1;
    else if (t[at] == '\r' && at + 1 < t.size() && t[at + 1] == '\n') at += 2;
    else at += 1;
  }
  boundary[t.size()] = true;
  return boundary;
}

void check_against_model(const std::string& t) {
  const std::vector<bool> boundary = model_boundaries(t);
  for (std::size_t o = 0; o <= t.size(); ++o) {
    SCOPED_TRACE(testing::Message() << "offset " << o << " of " << testing::PrintToString(t));
    EXPECT_EQ(kit::is_character_boundary(t, o), boundary[o]);
    std::size_t before = o, after = o;
    while (!boundary[before]) --before;
    while (!boundary[after]) ++after;
    EXPECT_EQ(kit::boundary_at_or_before(t, o), before);
    EXPECT_EQ(kit::boundary_at_or_after(t, o), after);
    if (boundary[o] && o > 0) {
      std::size_t previous = o - 1;
      while (!boundary[previous]) --previous;
      EXPECT_EQ(kit::previous_boundary(t, o), previous);
    }
    if (boundary[o] && o < t.size()) {
      std::size_t next = o + 1;
      while (!boundary[next]) ++next;
      EXPECT_EQ(kit::character_length(t, o), next - o);
    }
  }
}

}  // namespace

TEST(GbkCharacters, HandPickedTexts) {
  for (const char* t : {
           "",
           "abc",
           "\xD6\xD0\xCE\xC4",          // two GBK characters
           "a\xD6\xD0" "b",              // one between ASCII
           "ab\x81",                      // a lone high byte at the end stands alone
           "\x81\x81\x81",                // high trail bytes: a pair, then a lone byte
           "\x81" "a\x81",                // a trail below 0x80
           "a\r\nb",                      // CR LF is one character
           "\r\r\n\n",                    // lone CR, CR LF, lone LF
           "\x81\r\nx",                   // the CR is the trail of a pair: the LF stands alone
           "\x81\x81\r\n",                // the CR starts a CR LF pair after a whole pair
           "\r",                          // a CR at the end
       })
    check_against_model(t);
}

TEST(GbkCharacters, OffsetsPastTheEndGiveTheEnd) {
  EXPECT_EQ(kit::boundary_at_or_before("ab", 9), 2u);
  EXPECT_EQ(kit::boundary_at_or_after("ab", 9), 2u);
  EXPECT_TRUE(kit::is_character_boundary("ab", 9));
}

TEST(GbkCharacters, RandomTextsAgreeWithAWalkFromTheStart) {
  std::mt19937 rng(7);
  const char alphabet[] = {'a', ' ', '\r', '\n', '\x81', '\xB0', '\xFF', '\x40'};
  std::uniform_int_distribution<std::size_t> length(0, 24), pick(0, sizeof alphabet - 1);
  for (int round = 0; round < 2000; ++round) {
    std::string t(length(rng), ' ');
    for (char& c : t) c = alphabet[pick(rng)];
    check_against_model(t);
  }
}
