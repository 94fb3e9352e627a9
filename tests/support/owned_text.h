#pragma once
// Test helpers: take ownership of what a text operation returns, and spell
// byte strings with embedded high bytes.
#include <memory>
#include <string>

#include "text/block.h"

struct BlockRelease {
  void operator()(const void* block) const { free_block(block); }
};

// A returned text or byte array, released when the test is done with it.
using OwnedText = std::unique_ptr<char, BlockRelease>;

// The content of a returned text; "<absent>" for null, so that an absent
// result and an empty block can be told apart in assertions.
inline std::string content(const char* text) { return text ? std::string(text) : std::string("<absent>"); }
inline std::string content(const OwnedText& text) { return content(text.get()); }
