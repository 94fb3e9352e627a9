#pragma once
// One per window that holds kit controls: it routes the window's messages to
// the frame and the controls, tracks the control under the pointer, the
// pressed one and the focus control, and composes the back buffer.
//
// Drawing only marks what changed; a 20 ms tick, running only while something
// is marked, paints the frame and the controls over the marked part of the
// back buffer and brings that part of the screen up to date, once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/frame.h"
#include "platform/messages.h"
#include "runtime/library.h"

namespace kit {

class Control;

class ControlHost {
 public:
  explicit ControlHost(runtime::WindowHost& window);
  ~ControlHost();
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  runtime::WindowHost& window() { return window_; }

  // Controls are drawn and hit in the order they were added (later on top).
  void add(Control& control);
  void remove(Control& control);

  // The frame paints below the controls; null puts the plain frame back.
  void set_frame(Frame* frame);

  // Marks the whole window, or a part of it, for a repaint on the next tick.
  void invalidate();
  void invalidate(const platform::Rect& part);
  // Paints everything into the back buffer now and presents it.
  void repaint_now();

  Control* focus() const { return focus_; }
  // The control that the left button went down on, while the pointer has
  // not left it since.
  Control* pressed() const { return pressed_; }
  // Makes `control` the focus control (null: none).
  void set_focus(Control* control);

  // The clipboard, for the focus control: a copy makes the window the
  // clipboard's owner with the text; a paste request is answered later by a
  // clipboard_text message to the focus control.
  void offer_clipboard_text(std::string gbk, std::uint32_t server_time);
  void request_clipboard_text(std::uint32_t server_time);

  // The whole message path of the window; true when the message was taken.
  bool handle(const platform::Message& message);

 private:
  // Paints the marked part of the back buffer; returns that part.
  platform::Rect compose();
  void route_mouse(const platform::Message& message);
  Control* control_at(int x, int y) const;
  void set_hover(Control* control, const platform::Message& message);
  void start_tick();
  void forget(Control& control);

  runtime::WindowHost& window_;
  int hook_ = 0;
  PlainFrame plain_frame_;
  Frame* frame_ = &plain_frame_;
  std::vector<Control*> controls_;
  Control* hover_ = nullptr;
  Control* pressed_ = nullptr;   // the left button went down on it
  Control* holder_ = nullptr;    // holds the mouse until the left button goes up
  Control* focus_ = nullptr;
  Control* remembered_focus_ = nullptr;  // while the window lacks the focus
  bool window_has_focus_ = true;
  bool needs_repaint_ = true;
  platform::Rect damage_;  // what the next repaint covers, while needs_repaint_
  bool ticking_ = false;
  bool blinking_ = false;
};

// Timer ids the kit uses on a window.
constexpr std::int32_t repaint_timer = 0x4B01;
constexpr std::int32_t caret_blink_timer = 0x4B02;
constexpr std::int64_t repaint_interval_ms = 20;
constexpr std::int64_t caret_blink_ms = 530;

}  // namespace kit
