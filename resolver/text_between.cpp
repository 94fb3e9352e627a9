#include "resolver/text_between.h"

#include "resolver/constant_segment.h"
#include "text/block.h"
#include "text/text.h"

const char* text_between(const char* text, const char* start_mark, const char* end_mark, int32_t start,
                         bool fold_case) {
  // The markers with every quote_word turned into a double quote; the
  // replacement is always byte for byte, whatever fold_case says.
  char* start_found_as = substitute_text(start_mark, quote_word, quote_text, 0, -1, 1);
  char* end_found_as = substitute_text(end_mark, quote_word, quote_text, 0, -1, 1);
  const int32_t fold = fold_case ? 1 : 0;

  const char* result = empty_text;
  int32_t from = locate_text(text, start_found_as, start, fold);
  if (from != -1) {
    from += count_bytes(start_found_as);
    const int32_t to = locate_text(text, end_found_as, from, fold);
    if (to != -1) result = slice_text(text, from, to - from);
  }

  free_block(start_found_as);
  free_block(end_found_as);
  return result;
}
