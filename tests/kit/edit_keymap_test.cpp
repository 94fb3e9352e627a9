// The key map as one table: message in, edit command out.
#include <gtest/gtest.h>

#include <string>

#include "kit/edit_keymap.h"
#include "tests/common/case_name.h"

namespace {

using platform::MessageKind;
using K = kit::EditCommandKind;

// One table row: the message fields handed to edit_command_for and the command expected back.
// want_text defaults to empty, so a row that expects no insertion also checks that the command
// carries no text.
struct KeymapCase {
  std::string what;
  MessageKind kind;
  std::int32_t key;
  std::uint32_t modifiers;
  std::string text;
  K want;
  std::string want_text = {};
};

// gtest prints a failing parameter through this, so a failure shows the row's description instead
// of a dump of the struct's bytes.
void PrintTo(const KeymapCase& c, std::ostream* os) { *os << c.what; }

// Modifier masks for the rows. none is zero, so a row built with it sets no modifier bit, and
// chords are formed by bitwise or, as in control | shift.
const std::uint32_t none = 0, shift = platform::modifier_shift, control = platform::modifier_control,
                    alt = platform::modifier_alt;

// Builds a character message whose key is the first byte of text read as unsigned, or 0 for an
// empty text. For example "\xB0" gives 176, not a negative char value. The expected text equals
// text only when want is insert, so every rejected character also checks for an empty command
// text.
KeymapCase character(std::string what, std::string text, std::uint32_t modifiers, K want) {
  const std::string inserted = want == K::insert ? text : std::string();
  return {std::move(what), MessageKind::character, text.empty() ? 0 : static_cast<unsigned char>(text[0]), modifiers,
          text, want, inserted};
}

// Key-down rows carry no text, so both the message text and the expected command text stay empty.
KeymapCase key(std::string what, std::int32_t code, std::uint32_t modifiers, K want) {
  return {std::move(what), MessageKind::key_down, code, modifiers, {}, want};
}

class EditKeymapTable : public testing::TestWithParam<KeymapCase> {};

// Only kind, key, modifiers and text are copied into the message; its other fields stay as a
// default-constructed Message has them. Both the command kind and its text are compared, so an
// insert with the wrong bytes fails as well.
TEST_P(EditKeymapTable, MessageToCommand) {
  const KeymapCase& c = GetParam();
  platform::Message m;
  m.kind = c.kind;
  m.key = c.key;
  m.modifiers = c.modifiers;
  m.text = c.text;
  const kit::EditCommand command = kit::edit_command_for(m);
  EXPECT_EQ(command.kind, c.want);
  EXPECT_EQ(command.text, c.want_text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, EditKeymapTable, testing::Values(
  // Characters: one byte from 30 to 126, without Alt; with Control only 30
  // and 31, which X types only with Control held.
  character("a letter", "a", none, K::insert),
  character("a capital with Shift", "A", shift, K::insert),
  character("byte 30, the lowest typed", "\x1E", none, K::insert),
  character("byte 31", "\x1F", none, K::insert),
  character("space", " ", none, K::insert),
  character("tilde, byte 126", "~", none, K::insert),
  character("byte 29 is ignored", "\x1D", none, K::none),
  character("the CR that comes with Return", "\r", none, K::none),
  character("the BS that comes with Backspace", "\b", none, K::none),
  character("the tab of Tab", "\t", none, K::none),
  character("the ESC of Esc", "\x1B", none, K::none),
  character("the control code of Control A", "\x01", control, K::none),
  character("byte 127 of Delete", "\x7F", none, K::none),
  character("a lone high byte", "\xB0", none, K::none),
  character("a character typed with Control", "a", control, K::none),
  character("byte 30 of Control Shift 6, the caret", "\x1E", control | shift, K::insert),
  character("byte 31 of Control Shift minus, the underscore", "\x1F", control | shift, K::insert),
  character("byte 30 of Control 6", "\x1E", control, K::insert),
  character("byte 31 of Control slash", "\x1F", control, K::insert),
  character("the digit of Control 1", "1", control, K::none),
  character("the minus of Control minus", "-", control, K::none),
  character("the space of Control space", " ", control, K::none),
  character("the NUL of Control 2", std::string(1, '\0'), control, K::none),
  character("the DEL of Control 8", "\x7F", control, K::none),
  character("byte 29 of Control right bracket", "\x1D", control, K::none),
  character("byte 30 with Control and Alt", "\x1E", control | alt, K::none),
  character("a character typed with Alt", "a", alt, K::none),
  character("two bytes in one character message", "ab", none, K::none),
  character("an empty character message", "", none, K::none),

  // Keys that edit or move.
  key("Backspace", platform::key_backspace, none, K::backspace),
  key("Delete", platform::key_delete, none, K::delete_forward),
  key("Return", platform::key_return, none, K::new_line),
  key("Left", platform::key_left, none, K::move_left),
  key("Right", platform::key_right, none, K::move_right),
  key("Up", platform::key_up, none, K::move_up),
  key("Down", platform::key_down, none, K::move_down),
  key("Control Left moves by one character too", platform::key_left, control, K::move_left),

  // Control chords.
  key("Control A", 'A', control, K::select_all),
  key("Control C", 'C', control, K::copy),
  key("Control X", 'X', control, K::cut),
  key("Control V", 'V', control, K::paste),
  key("Control Z", 'Z', control, K::undo),
  key("Control Shift Z is still undo", 'Z', control | shift, K::undo),
  key("Control Alt V is no chord", 'V', control | alt, K::none),
  key("A without Control", 'A', none, K::none),
  key("V with Alt", 'V', alt, K::none),
  key("Control B", 'B', control, K::none),

  // Keys that are ignored.
  key("Home", platform::key_home, none, K::none),
  key("End", platform::key_end, none, K::none),
  key("Page Up", platform::key_page_up, none, K::none),
  key("Page Down", platform::key_page_down, none, K::none),
  key("Tab", platform::key_tab, none, K::none),
  key("Esc", platform::key_escape, none, K::none),
  key("F1", platform::key_f1, none, K::none),
  key("Insert", platform::key_insert, none, K::none),
  key("Control alone", platform::key_control, control, K::none),
  key("a letter key down", 'A', shift, K::none),
  KeymapCase{"key up of Backspace", MessageKind::key_up, platform::key_backspace, none, {}, K::none},
  KeymapCase{"key up of Control V", MessageKind::key_up, 'V', control, {}, K::none},

  // Input method and other messages.
  KeymapCase{"committed text, whole", MessageKind::input_commit, 0, none, "\xD6\xD0\xCE\xC4 x", K::insert, "\xD6\xD0\xCE\xC4 x"},
  KeymapCase{"an empty commit", MessageKind::input_commit, 0, none, "", K::none},
  KeymapCase{"the clipboard's answer", MessageKind::clipboard_text, 0, none, "abc", K::none},
  KeymapCase{"a mouse press", MessageKind::left_down, 0, none, {}, K::none}
), NameByWhat());
// clang-format on

}  // namespace
