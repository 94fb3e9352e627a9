// The caption buttons' looks and clicks as the mouse moves, presses and
// releases.

#include "kit/caption_buttons.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kit::ButtonLook;

// Runs a script of mouse steps over buttons 0-2 ("-" = over none):
//   o<b> pointer over, p<b> press, r<b> release, l leave,
// and gives the clicks and the looks after the last step.
struct Outcome {
  std::string clicks;  // the buttons clicked, in order
  std::string looks;   // n/h/p for buttons 0, 1, 2
};

int button_of(char c) { return c == '-' ? -1 : c - '0'; }

Outcome run(kit::CaptionButtons& buttons, const std::string& script) {
  Outcome out;
  for (std::size_t i = 0; i < script.size(); i += 3) {
    char step = script[i];
    int button = button_of(script[i + 1]);
    if (step == 'o') buttons.pointer_over(button);
    if (step == 'p') buttons.press(button);
    if (step == 'l') buttons.end_hover();
    if (step == 'r') {
      int clicked = buttons.release(button);
      if (clicked >= 0) out.clicks += static_cast<char>('0' + clicked);
    }
  }
  for (int k = 0; k < 3; ++k) out.looks += "nhp"[static_cast<int>(buttons.look(k))];
  return out;
}

TEST(CaptionButtons, ClicksAndLooks) {
  struct Case {
    const char* script;
    const char* clicks;
    const char* looks;
  } cases[] = {
      {"", "", "nnn"},
      {"o1 ", "", "nhn"},
      {"o1 l- ", "", "nnn"},
      {"o2 p2 ", "", "nnp"},
      {"o2 p2 r2 ", "2", "nnh"},
      // Held, the pressed button keeps its pressed look wherever the
      // pointer goes, and no other button shows hover.
      {"o2 p2 o0 ", "", "nnp"},
      {"o2 p2 o- ", "", "nnp"},
      // Released elsewhere: no click.
      {"o2 p2 o0 r0 ", "", "hnn"},
      {"o2 p2 o- r- ", "", "nnn"},
      // Dragged off and back: still a click.
      {"o0 p0 o- o0 r0 ", "0", "hnn"},
      // A press outside the buttons released over one: no click.
      {"o- p- o1 r1 ", "", "nhn"},
      {"o0 p0 r0 o1 p1 r1 ", "01", "nhn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    kit::CaptionButtons buttons;
    Outcome out = run(buttons, c.script);
    EXPECT_EQ(out.clicks, c.clicks);
    EXPECT_EQ(out.looks, c.looks);
  }
}

TEST(CaptionButtons, TheMaximiseButtonShowsItsRestorePicturesAfterItsOwnClick) {
  kit::CaptionButtons buttons;
  EXPECT_EQ(buttons.picture_slot(1), 0);
  buttons.pointer_over(1);
  EXPECT_EQ(buttons.picture_slot(1), 1);
  buttons.press(1);
  EXPECT_EQ(buttons.picture_slot(1), 2);
  buttons.toggle_restore_look();
  buttons.release(1);
  EXPECT_EQ(buttons.picture_slot(1), 4);  // restore, hover
  buttons.end_hover();
  EXPECT_EQ(buttons.picture_slot(1), 3);
  // The other buttons have no restore pictures.
  buttons.pointer_over(2);
  EXPECT_EQ(buttons.picture_slot(2), 1);
  EXPECT_EQ(buttons.picture_slot(0), 0);
  buttons.toggle_restore_look();
  EXPECT_EQ(buttons.picture_slot(1), 0);
}

}  // namespace
