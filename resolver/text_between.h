#pragma once
#include <cstdint>

// The bytes of `text` between the first occurrence of `start_mark` (searched
// from `start`) and the first occurrence of `end_mark` after it, as a new
// text. Every quote_word in either marker stands for a double quote. Gives
// empty_text when a marker is missing, null when the two stand side by side.
// Folds A-Z in both searches when `fold_case` is true.
const char* text_between(const char* text, const char* start_mark, const char* end_mark,
                         int32_t start = 0, bool fold_case = false);
