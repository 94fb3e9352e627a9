#pragma once
// The frame of a window as the control host sees it: it paints below the
// controls, bounds the area they are drawn in, and takes the mouse where it
// owns the window (its margins and caption) or where no control is.

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/messages.h"

namespace kit {

class Frame {
 public:
  virtual ~Frame() = default;
  // Paints the frame into the whole back buffer of size w x h.
  virtual void paint(platform::Canvas& canvas) = 0;
  // Where controls are drawn, for a window of size w x h.
  virtual platform::Rect control_area(int width, int height) const = 0;
  // True when a mouse message at (x, y) belongs to the window itself.
  virtual bool owns_point(int x, int y) const = 0;
  // A mouse message that the frame owns, or one with no control under it.
  virtual void mouse(const platform::Message& message) = 0;
  // True while the frame tracks a drag: every mouse message goes to it.
  virtual bool tracking_mouse() const { return false; }
  // The window's size changed (not a minimise).
  virtual void resized(int /*width*/, int /*height*/) {}
  // The mouse left the window.
  virtual void mouse_left() {}
};

// The frame of a window without a skin: the system's button-face colour
// behind the controls, no margins, nothing of the mouse.
class PlainFrame final : public Frame {
 public:
  void paint(platform::Canvas& canvas) override { canvas.clear(0xFFF0F0F0); }
  platform::Rect control_area(int width, int height) const override { return {0, 0, width, height}; }
  bool owns_point(int, int) const override { return false; }
  void mouse(const platform::Message&) override {}
};

}  // namespace kit
