// The skin's geometry without a display: zones, caption layout, pointers,
// press actions, tracking sizes and sizing by the pointer.

#include <gtest/gtest.h>

#include "kit/caption_layout.h"
#include "kit/skin_zones.h"
#include "kit/tracking_sizes.h"

namespace {

using kit::Zone;
using platform::PointerShape;

// The main window's size.
constexpr int W = 492, H = 273;

// Lays out the caption with default options and tells zone_at whether a caption button lies under
// the point, so the zones use the same button hits as the caption.
Zone zone_in_main_window(int x, int y, bool resizable = true) {
  kit::CaptionLayout caption = kit::lay_out_caption(W, {});
  return kit::zone_at(x, y, W, H, resizable, caption.button_at(x, y) >= 0);
}

// The top band covers rows 0 to 4 and the right band columns 487 to 491. The caption fills the
// rows down to 29, and the button group starts at column 397 and ends at row 19. So (400, 4) sizes
// the window, (400, 5) presses a button and (400, 20) is caption.
TEST(SkinZones, FollowTheRulesInOrder) {
  struct Case {
    int x, y;
    Zone zone;
  } cases[] = {
      {0, 0, Zone::top_left},       {5, 5, Zone::top_left},      {6, 0, Zone::top},
      {487, 4, Zone::top},          {488, 4, Zone::top_right},   {491, 0, Zone::top_right},
      {487, 5, Zone::caption_button},  // the gap the rules leave: x = w - e, y = e
      {487, 6, Zone::right},        {491, 267, Zone::right},     {487, 268, Zone::bottom_right},
      {491, 272, Zone::bottom_right}, {6, 268, Zone::bottom},    {486, 272, Zone::bottom},
      {5, 268, Zone::bottom_left},  {0, 272, Zone::bottom_left}, {0, 6, Zone::left},
      {5, 268 - 1, Zone::left},
      // The edge bands come before the caption buttons: their top 5 rows
      // and the close button's right 5 columns size the window.
      {400, 0, Zone::top},          {400, 4, Zone::top},         {400, 5, Zone::caption_button},
      {397, 19, Zone::caption_button}, {486, 10, Zone::caption_button}, {487, 10, Zone::right},
      {400, 20, Zone::caption},     {396, 10, Zone::caption},    {100, 29, Zone::caption},
      {100, 30, Zone::body},        {250, 150, Zone::body},
      {-1, 10, Zone::outside},      {492, 10, Zone::outside},    {10, 273, Zone::outside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(zone_in_main_window(c.x, c.y), c.zone);
  }
}

// With resizing off, corner and band points fall to what lies beneath them: (0, 0) is caption,
// (491, 10) is a button and (491, 272) is body.
TEST(SkinZones, WithoutResizingThereAreNoEdgeBands) {
  struct Case {
    int x, y;
    Zone zone;
  } cases[] = {{0, 0, Zone::caption},        {400, 0, Zone::caption_button},
               {491, 10, Zone::caption_button}, {0, 100, Zone::body},
               {491, 272, Zone::body},       {100, 29, Zone::caption}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(zone_in_main_window(c.x, c.y, false), c.zone);
  }
}

// A press on the caption moves the window in drag mode 1 but not in mode 0, and a press on the
// body moves it only in modes 3 and 4. Maximising, by either means or both, turns every move and
// resize into none, while caption buttons still press.
TEST(SkinZones, PointersAndPressActions) {
  using kit::PressAction;
  // resizable, drag mode, maximised by the caption button, by a window manager
  const kit::WindowState normal{true, 1, false, false}, by_button{true, 1, true, false},
      by_window_manager{true, 1, false, true}, fixed{false, 1, false, false};
  auto dragging = [](int mode) { return kit::WindowState{true, mode, false, false}; };
  struct Case {
    const char* what;
    Zone zone;
    kit::WindowState state;
    PointerShape pointer;
    PressAction press;
  } cases[] = {
      {"normal", Zone::top_left, normal, PointerShape::size_nwse, PressAction::resize},
      {"normal", Zone::bottom_right, normal, PointerShape::size_nwse, PressAction::resize},
      {"normal", Zone::top, normal, PointerShape::size_ns, PressAction::resize},
      {"normal", Zone::bottom, normal, PointerShape::size_ns, PressAction::resize},
      {"normal", Zone::top_right, normal, PointerShape::size_nesw, PressAction::resize},
      {"normal", Zone::bottom_left, normal, PointerShape::size_nesw, PressAction::resize},
      {"normal", Zone::left, normal, PointerShape::size_we, PressAction::resize},
      {"normal", Zone::right, normal, PointerShape::size_we, PressAction::resize},
      // Maximised, by the caption button or by a window manager alike: the
      // edges show the arrow and size nothing, the caption drags nothing,
      // the caption buttons still work.
      {"by button", Zone::right, by_button, PointerShape::arrow, PressAction::none},
      {"by button", Zone::top_left, by_button, PointerShape::arrow, PressAction::none},
      {"by button", Zone::caption, by_button, PointerShape::arrow, PressAction::none},
      {"by button", Zone::caption_button, by_button, PointerShape::arrow, PressAction::press_caption_button},
      {"by window manager", Zone::right, by_window_manager, PointerShape::arrow, PressAction::none},
      {"by window manager", Zone::bottom_left, by_window_manager, PointerShape::arrow, PressAction::none},
      {"by window manager", Zone::top, by_window_manager, PointerShape::arrow, PressAction::none},
      {"by window manager", Zone::caption, by_window_manager, PointerShape::arrow, PressAction::none},
      {"by window manager", Zone::caption_button, by_window_manager, PointerShape::arrow,
       PressAction::press_caption_button},
      {"by both", Zone::left, {true, 1, true, true}, PointerShape::arrow, PressAction::none},
      {"by window manager, body drags", Zone::body, {true, 3, false, true}, PointerShape::arrow,
       PressAction::none},
      {"not resizable", Zone::left, fixed, PointerShape::arrow, PressAction::none},
      {"normal", Zone::caption, normal, PointerShape::arrow, PressAction::move},
      {"drag mode 0", Zone::caption, dragging(0), PointerShape::arrow, PressAction::none},
      {"normal", Zone::body, normal, PointerShape::arrow, PressAction::none},
      {"drag mode 3", Zone::body, dragging(3), PointerShape::arrow, PressAction::move},
      {"drag mode 4", Zone::body, dragging(4), PointerShape::arrow, PressAction::move},
      {"drag mode 4", Zone::outside, dragging(4), PointerShape::arrow, PressAction::none},
  };
  // In every case the four sizing shapes go with resize, and the plain arrow goes with every other
  // action.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << ", zone " << static_cast<int>(c.zone));
    EXPECT_EQ(kit::pointer_of(c.zone, c.state), c.pointer);
    EXPECT_EQ(kit::press_action(c.zone, c.state), c.press);
  }
}

bool same(const platform::Rect& a, const platform::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(CaptionLayout, PlacesTheButtonGroupInTheTopRightCorner) {
  // The group is 95 wide and 20 high, so it starts at 492 - 95 = 397; its buttons are 28, 28 and
  // 39 wide, which add up to 95.
  kit::CaptionLayout layout = kit::lay_out_caption(W, {true, true, true, 120, 14});
  EXPECT_TRUE(same(layout.group, {397, 0, 95, 20}));
  EXPECT_TRUE(same(layout.buttons[0], {397, 0, 28, 20}));
  EXPECT_TRUE(same(layout.buttons[1], {425, 0, 28, 20}));
  EXPECT_TRUE(same(layout.buttons[2], {453, 0, 39, 20}));
  struct Case {
    int x, y, button;
  } cases[] = {{396, 0, -1}, {397, 0, 0},  {424, 19, 0}, {425, 10, 1}, {452, 10, 1},
               {453, 10, 2}, {491, 19, 2}, {491, 20, -1}, {492, 10, -1}, {400, -1, -1}};
  // Pairs such as 424/425 and 452/453 show the buttons meet without gap or overlap; row 20, column
  // 492 and row -1 fall outside.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(layout.button_at(c.x, c.y), c.button);
  }
  // The group follows the right edge; hidden buttons are hit nowhere.
  EXPECT_EQ(kit::lay_out_caption(1000, {}).group.x, 905);
  // With the buttons option off the group is empty, so even (400, 10), inside its old span, hits
  // nothing.
  kit::CaptionLayout hidden = kit::lay_out_caption(W, {true, true, false, 120, 14});
  EXPECT_EQ(hidden.button_at(400, 10), -1);
  EXPECT_TRUE(hidden.group.empty());
}

// The icon is 16 square at (5, 5), and the title starts 5 past it at 26, or at 10 without an icon.
// The title box is 3 wider and 3 higher than the given text size, so 120 by 14 gives 123 by 17.
TEST(CaptionLayout, IconAndTitleShareALine) {
  struct Case {
    bool icon, title;
    int title_height;
    platform::Rect icon_place, title_place;
  } cases[] = {
      // A title lower than the icon is centred on it...
      {true, true, 14, {5, 5, 16, 16}, {26, 6, 123, 17}},
      {true, true, 16, {5, 5, 16, 16}, {26, 5, 123, 19}},
      // ...a taller one centres the icon on itself.
      {true, true, 20, {5, 7, 16, 16}, {26, 5, 123, 23}},
      {false, true, 14, {0, 0, 0, 0}, {10, 6, 123, 17}},
      {true, false, 14, {5, 5, 16, 16}, {0, 0, 0, 0}},
  };
  // The shorter of icon and text is centred on the taller, from y 5. Text 14 high puts the title
  // at 5 + (16 - 14) / 2 = 6, and text 20 high puts the icon at 5 + (20 - 16) / 2 = 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "icon " << c.icon << " title " << c.title << " th " << c.title_height);
    kit::CaptionLayout layout = kit::lay_out_caption(W, {c.icon, c.title, true, 120, c.title_height});
    EXPECT_TRUE(c.icon ? same(layout.icon, c.icon_place) : layout.icon.empty());
    EXPECT_TRUE(c.title ? same(layout.title, c.title_place) : layout.title.empty());
  }
}

// The minimum is where the left-hand parts end, plus 95 for the buttons. The title ends at 26 +
// 120 = 146 with the icon and at 10 + 120 = 130 without it, a lone icon ends at 5 + 16 = 21, and
// no parts at all need 0.
TEST(CaptionLayout, MinimumWidth) {
  struct Case {
    bool icon, title, buttons;
    int width;
  } cases[] = {
      {true, true, true, 5 + 120 + 21 + 95}, {false, true, true, 5 + 120 + 5 + 95},
      {true, false, true, 5 + 16 + 95},      {false, false, true, 95},
      {true, true, false, 5 + 120 + 21},     {false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.icon << c.title << c.buttons);
    EXPECT_EQ(kit::caption_minimum_width({c.icon, c.title, c.buttons, 120, 14}), c.width);
  }
}

// The settings are minimum width and height, then maximum width and height; {} leaves all four at
// -1.
TEST(TrackingSizes, ComeFromTheSettingsTheCaptionAndTheWorkArea) {
  const platform::Rect screen{0, 0, 1024, 768}, panel_on_top{0, 24, 1920, 1056};
  struct Case {
    const char* what;
    kit::TrackingSettings settings;
    platform::Rect work;
    int min_width, min_height, max_width, max_height;
    platform::Rect maximised;
  } cases[] = {
      {"stored -1 everywhere", {}, screen, 241, 30, 1024, 768, {0, 0, 1024, 768}},
      {"a panel on top", {}, panel_on_top, 241, 30, 1920, 1056, {0, 24, 1920, 1056}},
      {"set limits", {300, 100, 800, 600}, screen, 300, 100, 800, 600, {0, 0, 1024, 768}},
      {"a maximum below the minimum", {-1, -1, 100, 10}, screen, 241, 30, 241, 30, {0, 0, 1024, 768}},
      {"a work area narrower than the caption", {}, {0, 0, 200, 100}, 241, 30, 241, 100, {0, 0, 200, 100}},
  };
  // A maximum below its minimum gives way, so 100 by 10 becomes 241 by 30. A 200-wide work area
  // also gives a maximum width of 241, yet the maximised place keeps the work area's 200.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 241 is the caption minimum passed in, and an unset minimum width takes it. An unset minimum
    // height becomes 30, unset maxima take the work area's size, and the maximised place is the
    // work area itself.
    kit::TrackingSizes sizes = kit::tracking_sizes(c.settings, 241, c.work);
    EXPECT_EQ(sizes.min_width, c.min_width);
    EXPECT_EQ(sizes.min_height, c.min_height);
    EXPECT_EQ(sizes.max_width, c.max_width);
    EXPECT_EQ(sizes.max_height, c.max_height);
    EXPECT_TRUE(same(sizes.maximised, c.maximised));
  }
}

TEST(TrackingSizes, SizingByThePointerStaysWithinTheLimitsAndHoldsTheOtherSides) {
  // From all-unset settings on a 1024 by 768 area, the limits run from 241 by 30 up to 1024 by
  // 768.
  kit::TrackingSizes sizes = kit::tracking_sizes({}, 241, {0, 0, 1024, 768});
  // Places are left, top, width and height, so the window spans x 266 to 758 and y 247 to 520.
  const platform::Place start{266, 247, 492, 273};
  struct Case {
    Zone band;
    int dx, dy;
    platform::Place place;
  } cases[] = {
      {Zone::right, 50, 99, {266, 247, 542, 273}},
      {Zone::bottom, 99, 40, {266, 247, 492, 313}},
      {Zone::bottom_right, -10, -20, {266, 247, 482, 253}},
      {Zone::left, 30, 0, {296, 247, 462, 273}},
      {Zone::top, 0, -47, {266, 200, 492, 320}},
      {Zone::top_left, -6, 7, {260, 254, 498, 266}},
      {Zone::top_right, 8, 9, {266, 256, 500, 264}},
      {Zone::bottom_left, 10, 10, {276, 247, 482, 283}},
      // Never below the minimum: the far side stays put.
      {Zone::left, 1000, 0, {266 + 492 - 241, 247, 241, 273}},
      {Zone::top, 0, 1000, {266, 247 + 273 - 30, 492, 30}},
      {Zone::bottom_right, -5000, -5000, {266, 247, 241, 30}},
      // Never above the maximum.
      {Zone::right, 5000, 0, {266, 247, 1024, 273}},
      {Zone::top_left, -5000, -5000, {266 + 492 - 1024, 247 + 273 - 768, 1024, 768}},
  };
  // Each band moves only its own sides. Right adds dx to the width and ignores dy, while top by
  // -47 moves the top to 200 and grows the height to 273 + 47 = 320.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "band " << static_cast<int>(c.band) << " by (" << c.dx << ", " << c.dy << ")");
    // At a limit the moving side stops and the far side holds. Left by 1000 stops at width 241,
    // giving left 758 - 241 = 517. Top_left by -5000 stops at 1024 by 768, giving left 758 - 1024
    // = -266.
    platform::Place p = kit::resized_place(start, c.band, c.dx, c.dy, sizes);
    EXPECT_EQ(p.left, c.place.left);
    EXPECT_EQ(p.top, c.place.top);
    EXPECT_EQ(p.width, c.place.width);
    EXPECT_EQ(p.height, c.place.height);
  }
}

}  // namespace
