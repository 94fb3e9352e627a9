/*
 * Routes a window's messages to its frame and controls and composes them into the back buffer.
 * Mouse messages go to a frame that is tracking, else to a control holding the mouse, else to the
 * topmost control under the pointer or, with none there, to the frame. The wheel goes to the
 * control under the pointer or else to the focus control, and keys go to the focus control. Marks
 * merge into one damage rectangle and start a 20 ms timer, which repaints on each tick that has
 * marks and stops after a tick with none.
 */
#include "kit/control_host.h"

#include <algorithm>

#include "kit/control.h"
#include "platform/clipboard.h"
#include "platform/display.h"
#include "platform/window.h"

namespace kit {

namespace {

bool is_mouse(platform::MessageKind kind) {
  using platform::MessageKind;
  switch (kind) {
    case MessageKind::mouse_move:
    case MessageKind::left_down:
    case MessageKind::left_up:
    case MessageKind::left_double:
    case MessageKind::right_down:
    case MessageKind::right_up:
    case MessageKind::right_double: return true;
    default: return false;
  }
}

bool is_keyboard(platform::MessageKind kind) {
  using platform::MessageKind;
  switch (kind) {
    case MessageKind::key_down:
    case MessageKind::key_up:
    case MessageKind::character:
    case MessageKind::input_commit:
    case MessageKind::clipboard_text: return true;
    default: return false;
  }
}

}  // namespace

ControlHost::ControlHost(runtime::WindowHost& window) : window_(window) {
  // The hook sends each window message through handle; its id is kept so that the destructor can
  // remove the hook.
  hook_ = window_.add_message_hook([this](const platform::Message& m) { return handle(m); });
  invalidate();
}

ControlHost::~ControlHost() {
  platform::WindowHandle handle = window_.window().handle();
  window_.loop().kill_timer(handle, repaint_timer);
  window_.loop().kill_timer(handle, caret_blink_timer);
  window_.remove_message_hook(hook_);
}

void ControlHost::add(Control& control) {
  controls_.push_back(&control);
  invalidate();
}

void ControlHost::remove(Control& control) {
  forget(control);
  // Every tracked pointer is cleared before the control leaves the list, so no hover, press,
  // holder or focus pointer outlives it.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  invalidate();
}

void ControlHost::forget(Control& control) {
  if (hover_ == &control) hover_ = nullptr;
  if (pressed_ == &control) pressed_ = nullptr;
  if (holder_ == &control) holder_ = nullptr;
  if (remembered_focus_ == &control) remembered_focus_ = nullptr;
  if (focus_ == &control) {
    focus_ = nullptr;
    window_.loop().kill_timer(window_.window().handle(), caret_blink_timer);
  }
}

void ControlHost::set_frame(Frame* frame) {
  frame_ = frame ? frame : &plain_frame_;
  invalidate();
}

void ControlHost::invalidate() {
  platform::Canvas& canvas = window_.window().canvas();
  invalidate({0, 0, canvas.width(), canvas.height()});
}

void ControlHost::invalidate(const platform::Rect& part) {
  if (part.empty()) return;
  // Marks made before the next tick merge through bounding_box into the one damage_ rectangle; the
  // first mark after a repaint replaces it.
  damage_ = needs_repaint_ ? bounding_box(damage_, part) : part;
  needs_repaint_ = true;
  start_tick();
}

void ControlHost::start_tick() {
  if (ticking_) return;
  ticking_ = true;
  window_.loop().set_timer(window_.window().handle(), repaint_timer, repaint_interval_ms);
}

platform::Rect ControlHost::compose() {
  // The flag is cleared first, so marks made while the controls paint bring another repaint on the
  // next tick.
  needs_repaint_ = false;
  platform::Canvas& canvas = window_.window().canvas();
  platform::Rect part = intersection(damage_, {0, 0, canvas.width(), canvas.height()});
  platform::Canvas::ClipScope damaged = canvas.clip(part);
  frame_->paint(canvas);
  platform::Rect area = frame_->control_area(canvas.width(), canvas.height());
  for (Control* control : controls_) {
    if (!control->shown()) continue;
    // Each control is clipped to its rectangle within the frame's control area; a control whose
    // clip comes out empty is not painted.
    platform::Canvas::ClipScope clip = canvas.clip(intersection(area, control->rect()));
    if (!canvas.clip_area().empty()) control->paint(canvas);
  }
  return part;
}

void ControlHost::repaint_now() { window_.window().present(compose()); }

void ControlHost::set_focus(Control* control) {
  // The control is remembered even when it already has the focus, so a later focus_in restores it.
  remembered_focus_ = control;
  if (control == focus_) return;
  Control* old = focus_;
  focus_ = control;
  // The old control hears of its loss before the new one hears of its gain.
  if (old) old->focus_changed(false);
  if (focus_) focus_->focus_changed(true);
  platform::WindowHandle handle = window_.window().handle();
  if (focus_) window_.loop().set_timer(handle, caret_blink_timer, caret_blink_ms);
  else window_.loop().kill_timer(handle, caret_blink_timer);
}

Control* ControlHost::control_at(int x, int y) const {
  platform::Canvas& canvas = window_.window().canvas();
  platform::Rect area = frame_->control_area(canvas.width(), canvas.height());
  if (!area.contains(x, y)) return nullptr;
  // The list is walked from the end, so the last-added control wins; hidden controls and ones that
  // do not take the mouse are passed over.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if ((*it)->shown() && (*it)->takes_mouse() && (*it)->rect().contains(x, y)) return *it;
  }
  return nullptr;
}

void ControlHost::set_hover(Control* control, const platform::Message& message) {
  if (control == hover_) return;
  Control* old = hover_;
  hover_ = control;
  if (old) old->mouse_left();
  if (hover_) hover_->mouse_entered(message);
}

void ControlHost::route_mouse(const platform::Message& m) {
  using platform::MessageKind;
  // A frame that is tracking the mouse takes every mouse message, ahead of any control.
  if (frame_->tracking_mouse()) {
    frame_->mouse(m);
    return;
  }
  if (holder_) {
    Control* holder = holder_;
    // On the left release both pointers are cleared before the holder sees it, so that release
    // ends the hold.
    if (m.kind == MessageKind::left_up) holder_ = pressed_ = nullptr;
    holder->mouse(m);
    return;
  }
  // Points the frame claims hit no control, even where one lies beneath.
  Control* under = frame_->owns_point(m.x, m.y) ? nullptr : control_at(m.x, m.y);
  set_hover(under, m);
  // Moving off the pressed control, or onto a place with none, forgets it.
  if (pressed_ && pressed_ != under) pressed_ = nullptr;
  bool press = m.kind == MessageKind::left_down || m.kind == MessageKind::left_double;
  if (press) {
    if (!window_has_focus_) window_.window().take_focus();
    // The second press of a double click records no pressed control.
    pressed_ = m.kind == MessageKind::left_down ? under : nullptr;
    // Only an enabled control that takes focus gets it; a press anywhere else keeps the current
    // focus.
    if (under && under->takes_focus() && !under->disabled()) set_focus(under);
  }
  if (!under) {
    // A skin sets the pointer of its own zones; a plain frame has the arrow.
    if (frame_ == &plain_frame_) window_.window().set_pointer(platform::PointerShape::arrow);
    frame_->mouse(m);
    return;
  }
  window_.window().set_pointer(under->pointer(m.x, m.y));
  under->mouse(m);
  // The press ends only after the control has seen the release, so its mouse handler can still
  // read pressed().
  if (m.kind == MessageKind::left_up) pressed_ = nullptr;
  // The hold starts after the press has been delivered, so the press itself goes through normal
  // routing.
  if (press && under->holds_mouse()) holder_ = under;
}

void ControlHost::offer_clipboard_text(std::string gbk, std::uint32_t server_time) {
  platform::Window& window = window_.window();
  window.display().clipboard().offer_text(window, std::move(gbk), server_time);
}

void ControlHost::request_clipboard_text(std::uint32_t server_time) {
  platform::Window& window = window_.window();
  window.display().clipboard().request_text(window, server_time);
}

bool ControlHost::handle(const platform::Message& m) {
  using platform::MessageKind;
  if (is_mouse(m.kind)) {
    route_mouse(m);
    return true;
  }
  if (m.kind == platform::MessageKind::wheel) {
    Control* under = frame_->owns_point(m.x, m.y) ? nullptr : control_at(m.x, m.y);
    // With no control under the pointer, the wheel goes to the focus control; with neither, it is
    // dropped.
    if (Control* target = under ? under : focus_) target->wheel(m);
    return true;
  }
  if (is_keyboard(m.kind)) {
    if (focus_) focus_->key(m);
    return true;
  }
  switch (m.kind) {
    case MessageKind::timer:
      if (m.timer_id == repaint_timer) {
        if (needs_repaint_) {
          repaint_now();
        } else {
          // Nothing changed for a whole tick: stop until the next change.
          ticking_ = false;
          window_.loop().kill_timer(window_.window().handle(), repaint_timer);
        }
        return true;
      }
      if (m.timer_id == caret_blink_timer) {
        if (focus_) focus_->blink();
        return true;
      }
      return false;
    case MessageKind::paint:
      // The run time copies the back buffer to the screen after this.
      if (needs_repaint_) compose();
      return false;
    case MessageKind::size:
      // The frame learns the new size before the whole window is marked.
      frame_->resized(m.width, m.height);
      invalidate();
      return false;
    case MessageKind::mouse_leave:
      set_hover(nullptr, m);
      // Leaving the window ends any press, so pressed() is null when the pointer comes back.
      pressed_ = nullptr;
      frame_->mouse_left();
      return true;
    case MessageKind::focus_out:
      window_has_focus_ = false;
      if (focus_) {
        Control* remembered = focus_;
        // set_focus(nullptr) clears remembered_focus_, so it is put back afterwards; focus_in then
        // restores that control.
        set_focus(nullptr);
        remembered_focus_ = remembered;
      }
      return false;
    case MessageKind::focus_in:
      window_has_focus_ = true;
      if (remembered_focus_ && !focus_) set_focus(remembered_focus_);
      return false;
    default: return false;
  }
}

}  // namespace kit
