#pragma once
// Which edit a message asks of an edit box. The box does the edit; this only
// names it, so that the whole key map is one table to read and to test.

#include <string>

#include "platform/messages.h"

namespace kit {

enum class EditCommandKind {
  none,            // the message is no edit: ignore it
  insert,          // insert `text` at the caret, replacing the selection
  backspace,
  delete_forward,
  new_line,        // Enter: insert CR LF
  move_left,
  move_right,
  move_up,
  move_down,
  select_all,      // Control+A
  copy,            // Control+C
  cut,             // Control+X
  paste,           // Control+V: ask the clipboard for its text
  undo,            // Control+Z
};

struct EditCommand {
  EditCommandKind kind = EditCommandKind::none;
  std::string text;  // GBK bytes to insert, for `insert` only
};

EditCommand edit_command_for(const platform::Message& message);

}  // namespace kit
