#include "resolver/on_resolve_clicked.h"

#include <memory>

#include "net/fetch_url_body.h"
#include "resolver/address_boxes.h"
#include "resolver/constant_segment.h"
#include "resolver/text_between.h"
#include "runtime/runtime.h"
#include "text/block.h"
#include "text/text.h"

namespace {

struct ReleaseBlock {
  void operator()(const void* block) const { free_block(block); }
};

// A text or byte array the handler owns. Each is released by reset() right
// after its last use: the page text, as large as the page, goes as soon as
// the path is cut, so that a run never holds more than the page bytes and
// one copy of them.
template <class Value>
using Held = std::unique_ptr<Value, ReleaseBlock>;

}  // namespace

void on_resolve_clicked() {
  Held<char> address(runtime::text_of_slot(
      runtime::get_unit_property(resolver_window_id, address_box_id, edit_box_content, whole_value)));
  Held<ByteArray> page_bytes(fetch_url_body(address ? address.get() : empty_text));
  address.reset();

  // The page as text ends at its first zero byte.
  Held<char> page_text(make_text(page_bytes ? page_bytes.get() : empty_bytes));
  Held<const char> file_path(text_between(page_text.get(), start_marker, end_marker, 0, false));
  page_text.reset();

  Held<char> download_address(join_texts({base_address, file_path.get()}));
  file_path.reset();
  Held<char> written_text(make_text(download_address.get()));
  download_address.reset();

  // The box keeps a copy of its own.
  runtime::set_unit_property(resolver_window_id, result_box_id, edit_box_content, whole_value,
                             runtime::slot_of_text(written_text.get()));
  written_text.reset();
  page_bytes.reset();
}
