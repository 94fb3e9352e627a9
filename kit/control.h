#pragma once
// What every control of the kit is: a unit of the run time with a place in
// its window, drawn by the window's control host and fed its input by it.
//
// The host does the hit testing, the hover, press and focus tracking; a
// control only paints itself and reacts to what the host hands it, with
// positions in window coordinates.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/pointer_shape.h"
#include "runtime/library.h"

namespace kit {

class ControlHost;

// Raises one of the unit's events with up to two integer arguments; true
// when a handler ran.
using EventSink = std::function<bool(std::int32_t event, std::int32_t argument_count,
                                     std::int32_t first, std::int32_t second)>;

class Control : public runtime::UnitInstance {
 public:
  Control(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation, EventSink events);
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Common state, kept by the kit.
  platform::Place place() const override { return place_; }
  void set_place(const platform::Place& place) override;
  bool visible() const override { return visible_; }
  void set_visible(bool visible) override;
  bool disabled() const override { return disabled_; }
  void set_disabled(bool disabled) override;

  platform::Rect rect() const { return {place_.left, place_.top, place_.width, place_.height}; }
  bool shown() const { return visible_; }
  // False when mouse messages pass through the control to what lies below.
  virtual bool takes_mouse() const { return true; }

  // Draws the control into the window's back buffer; the host has clipped
  // drawing to the control's rectangle.
  virtual void paint(platform::Canvas& canvas) = 0;
  // Mouse messages over the control (or, while it holds the mouse, anywhere).
  virtual void mouse(const platform::Message&) {}
  virtual void mouse_entered(const platform::Message&) {}
  virtual void mouse_left() {}
  // A notch of the wheel over the control, or, with none under the pointer,
  // while it has the focus.
  virtual void wheel(const platform::Message&) {}
  // True while the control wants every mouse message until the left button
  // goes up (an edit box selecting by dragging).
  virtual bool holds_mouse() const { return false; }
  // Keys, characters, committed input and clipboard answers, while the
  // control has the focus.
  virtual void key(const platform::Message&) {}
  virtual void focus_changed(bool /*has_focus*/) {}
  // The caret blink: called every blink period while the control has the focus.
  virtual void blink() {}
  // The pointer over the control at (x, y).
  virtual platform::PointerShape pointer(int /*x*/, int /*y*/) const { return platform::PointerShape::arrow; }
  // True when the control takes the keyboard focus when pressed.
  virtual bool takes_focus() const { return true; }

 protected:
  ControlHost& host() { return *host_; }
  // Marks the control as changed; the host repaints it on its next tick.
  void invalidate();
  bool raise(std::int32_t event) { return events_ ? events_(event, 0, 0, 0) : false; }
  bool raise(std::int32_t event, std::int32_t first, std::int32_t second) {
    return events_ ? events_(event, 2, first, second) : false;
  }
  // Set while the control's own settings say so (the kit draws and hides it).
  void set_shown_state(bool visible, bool disabled) {
    visible_ = visible;
    disabled_ = disabled;
  }

 private:
  std::shared_ptr<ControlHost> host_;
  EventSink events_;
  platform::Place place_;
  bool visible_ = true;
  bool disabled_ = false;
};

}  // namespace kit
