/*
 * Builds one row per item text, sizes a popup window to fit the rows and keeps it on screen, then
 * grabs the pointer and keyboard and handles its own messages. Mouse moves and the arrow keys move
 * the highlight. A left release on an item, Return or an item's letter chooses it; Esc or a press
 * outside closes the menu without a choice. close acts once: it releases the grabs, hides the
 * window and only then calls chosen.
 */
#include "kit/context_menu.h"

#include <algorithm>

#include "platform/window.h"

namespace kit {

namespace {

constexpr int text_padding = 20;   // left and right of the item texts
constexpr int item_padding = 8;    // above and below an item's text, together
constexpr int separator_height = 7;
constexpr std::uint32_t menu_colour = 0xFFF8F8F8;
constexpr std::uint32_t border_colour = 0xFF979797;
constexpr std::uint32_t highlight_colour = 0xFFCCE8FF;
constexpr std::uint32_t text_colour = 0xFE000000;
constexpr std::uint32_t separator_colour = 0xFFD7D7D7;

bool is_separator(const std::string& item) {
  // A text of underscores only, such as "___", is a separator; the empty string is not.
  return !item.empty() && item.find_first_not_of('_') == std::string::npos;
}

// The letter in an item's "(X)", which picks it from the keyboard; 0: none.
int accelerator_of(const std::string& item) {
  std::size_t open = item.find('(');
  // The letter must sit directly between the brackets: "Copy(C)" gives 'C', while "(Cx)" or a "(C"
  // at the very end gives 0.
  if (open == std::string::npos || open + 2 >= item.size() || item[open + 2] != ')') return 0;
  char letter = item[open + 1];
  // Lower-case letters are raised, so "(c)" also gives 'C'; other characters come back unchanged.
  return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
}

}  // namespace

ContextMenu::ContextMenu(platform::Display& display, const platform::Font& font,
                         std::vector<std::string> items, int root_x, int root_y,
                         std::uint32_t server_time, Chosen chosen)
    : font_(font), items_(std::move(items)), chosen_(std::move(chosen)) {
  // Rows start 2 pixels down, and the height adds 2 more below, leaving room for the border.
  int top = 2;
  for (const std::string& item : items_) {
    Row row;
    row.separator = is_separator(item);
    row.top = top;
    row.height = row.separator ? separator_height : font.line_height() + item_padding;
    top += row.height;
    rows_.push_back(row);
    if (!row.separator) width_ = std::max(width_, font.measure(item).width);
  }
  width_ += 2 * text_padding;
  int height = top + 2;

  platform::WindowSpec spec;
  spec.popup = true;
  spec.take_focus_when_shown = false;
  spec.width = width_;
  spec.height = height;
  // The menu is clamped so it stays on screen: on a 1920-pixel screen, a 120-pixel menu opened at
  // x 1850 moves to 1800.
  spec.left = std::max(0, std::min(root_x, display.screen_width() - width_));
  spec.top = std::max(0, std::min(root_y, display.screen_height() - height));
  window_ = platform::Window::create(display, spec);
  if (!window_) {
    open_ = false;
    return;
  }
  window_->set_handler([this](const platform::Message& m) { handle(m); });
  paint();
  window_->show();
  // The menu takes the pointer and the keys while it is open, so that a
  // press anywhere else and Esc close it rather than reach other windows.
  window_->grab_pointer(server_time);
  window_->grab_keyboard(server_time);
}

ContextMenu::~ContextMenu() {
  // Only a menu that is still open holds the grabs, because close has already released them
  // otherwise.
  if (window_ && open_) {
    window_->release_keyboard(0);
    window_->release_pointer(0);
  }
}

int ContextMenu::item_at(int x, int y) const {
  if (x < 0 || x >= width_) return -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].separator && y >= rows_[i].top && y < rows_[i].top + rows_[i].height)
      return static_cast<int>(i);
  }
  return -1;
}

void ContextMenu::paint() {
  platform::Canvas& canvas = window_->canvas();
  canvas.clear(menu_colour);
  canvas.stroke_rounded_rect({0, 0, canvas.width(), canvas.height()}, 0, border_colour);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (row.separator) {
      // This draws a one-pixel line across the middle of the separator row, inset 10 pixels on
      // each side.
      canvas.fill_rect(text_padding / 2, row.top + row.height / 2, width_ - text_padding, 1, separator_colour);
      continue;
    }
    if (static_cast<int>(i) == highlight_) canvas.fill_rect(2, row.top, width_ - 4, row.height, highlight_colour);
    canvas.draw_text(font_, items_[i], {text_padding, row.top, width_ - text_padding, row.height}, 1, false,
                     text_colour);
  }
  window_->present();
}

void ContextMenu::step_highlight(int direction) {
  int count = static_cast<int>(rows_.size());
  int at = highlight_;
  for (int tries = 0; tries < count; ++tries) {
    // With no highlight, down goes to row 0 and up goes to the last row: with 4 rows, (4 - 1 + 4)
    // % 4 = 3. Separators are skipped, with at most one try per row.
    at = ((at < 0 && direction < 0 ? count : at) + direction + count) % count;
    if (!rows_[static_cast<std::size_t>(at)].separator) break;
  }
  highlight_ = at;
  paint();
}

void ContextMenu::close(int chosen, std::uint32_t server_time) {
  if (!open_) return;
  open_ = false;
  window_->release_keyboard(server_time);
  window_->release_pointer(server_time);
  window_->hide();
  // The callback comes last, after the grabs are released and the window is hidden.
  if (chosen >= 0 && chosen_) chosen_(chosen, server_time);
}

void ContextMenu::handle(const platform::Message& m) {
  if (!open_) return;
  using platform::MessageKind;
  switch (m.kind) {
    case MessageKind::paint: paint(); return;
    case MessageKind::mouse_move: {
      int at = item_at(m.x, m.y);
      if (at != highlight_) {
        highlight_ = at;
        paint();
      }
      return;
    }
    case MessageKind::left_down:
    case MessageKind::left_double:
    case MessageKind::right_down:
    case MessageKind::right_double:
      // A press outside the menu closes it; one inside waits for the release.
      if (m.x < 0 || m.y < 0 || m.x >= window_->canvas().width() || m.y >= window_->canvas().height())
        close(-1, m.time);
      return;
    case MessageKind::left_up: {
      int at = item_at(m.x, m.y);
      // A release over a separator or outside the items chooses nothing and leaves the menu open.
      if (at >= 0) close(at, m.time);
      return;
    }
    case MessageKind::key_down:
      if (m.key == platform::key_escape) close(-1, m.time);
      else if (m.key == platform::key_up) step_highlight(-1);
      else if (m.key == platform::key_down) step_highlight(1);
      else if (m.key == platform::key_return && highlight_ >= 0) close(highlight_, m.time);
      else {
        for (std::size_t i = 0; i < items_.size(); ++i) {
          // Each item's accelerator is compared with the key code. Only the first match closes the
          // menu, since close ignores the later calls.
          if (accelerator_of(items_[i]) == m.key) close(static_cast<int>(i), m.time);
        }
      }
      return;
    default: return;
  }
}

}  // namespace kit
