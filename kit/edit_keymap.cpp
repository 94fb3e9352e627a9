#include "kit/edit_keymap.h"

namespace kit {

namespace {

using platform::Message;
using platform::MessageKind;

// A typed character: one byte from 30 to 126, typed without Alt. Bytes 30 and
// 31 come only with Control held (X types them for Control with ^ or 6, and
// with _, 7 or /), so Control stops every other character but them: X types
// '1' for Control+1 and '-' for Control+minus, chords that type nothing on
// Windows, and Control with a letter gives a control code below 30. Enter,
// Backspace, Tab and Esc type control codes below 30 too, Delete types 127;
// those keys act through their key-down messages.
EditCommand for_character(const Message& m) {
  if (m.text.size() != 1 || (m.modifiers & platform::modifier_alt)) return {};
  const auto byte = static_cast<unsigned char>(m.text[0]);
  const bool typed_with_control = (m.modifiers & platform::modifier_control) != 0;
  if (byte < 30 || byte > 126 || (typed_with_control && byte >= 32)) return {};
  return {EditCommandKind::insert, m.text};
}

// Control with a letter. Alt must be up: Control+Alt types characters on some
// keyboards.
EditCommandKind for_control_chord(const Message& m) {
  if (m.modifiers & platform::modifier_alt) return EditCommandKind::none;
  switch (m.key) {
    case 'A': return EditCommandKind::select_all;
    case 'C': return EditCommandKind::copy;
    case 'X': return EditCommandKind::cut;
    case 'V': return EditCommandKind::paste;
    case 'Z': return EditCommandKind::undo;
    default: return EditCommandKind::none;
  }
}

EditCommandKind for_key_down(const Message& m) {
  switch (m.key) {
    case platform::key_backspace: return EditCommandKind::backspace;
    case platform::key_delete: return EditCommandKind::delete_forward;
    case platform::key_return: return EditCommandKind::new_line;
    case platform::key_left: return EditCommandKind::move_left;
    case platform::key_right: return EditCommandKind::move_right;
    case platform::key_up: return EditCommandKind::move_up;
    case platform::key_down: return EditCommandKind::move_down;
    default: break;
  }
  if (m.modifiers & platform::modifier_control) return for_control_chord(m);
  return EditCommandKind::none;
}

}  // namespace

EditCommand edit_command_for(const Message& message) {
  switch (message.kind) {
    case MessageKind::character: return for_character(message);
    case MessageKind::key_down: return {for_key_down(message), {}};
    case MessageKind::input_commit:
      // An empty commit must not delete the selection as an empty insert would.
      if (message.text.empty()) return {};
      return {EditCommandKind::insert, message.text};
    default: return {};
  }
}

}  // namespace kit
