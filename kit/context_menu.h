#pragma once
// The edit box's right-click menu: a small window of its own at the
// pointer, holding the items one below the other. The person picks an item
// with the left button or its letter key; Esc, or a press outside the menu,
// closes it without a choice. An item of underscores only is a separator.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/messages.h"

namespace platform {
class Window;
}

namespace kit {

class ContextMenu {
 public:
  using Chosen = std::function<void(int item, std::uint32_t server_time)>;

  // Shows the menu with its top-left corner at (root_x, root_y), moved in
  // as far as needed to stay on the screen. `chosen` gets the index of the
  // picked item after the menu has closed.
  ContextMenu(platform::Display& display, const platform::Font& font, std::vector<std::string> items,
              int root_x, int root_y, std::uint32_t server_time, Chosen chosen);
  ~ContextMenu();
  ContextMenu(const ContextMenu&) = delete;
  ContextMenu& operator=(const ContextMenu&) = delete;

  bool open() const { return open_; }

 private:
  struct Row {
    int top = 0, height = 0;
    bool separator = false;
  };
  void handle(const platform::Message& message);
  void paint();
  int item_at(int x, int y) const;
  void close(int chosen, std::uint32_t server_time);
  void step_highlight(int direction);

  const platform::Font& font_;
  std::vector<std::string> items_;
  std::vector<Row> rows_;
  int width_ = 0;
  int highlight_ = -1;
  bool open_ = true;
  Chosen chosen_;
  std::unique_ptr<platform::Window> window_;
};

}  // namespace kit
