#include "kit/window_skin.h"

#include <algorithm>
#include <utility>

#include "platform/rounded_region.h"

namespace kit {

namespace {

constexpr int frame_margin = 3;     // the frame around the control area
constexpr int region_ellipse = 3;   // the rounded corners of the window's shape

platform::Rect rect_of(const platform::Place& place) {
  return {place.left, place.top, place.width, place.height};
}

bool is_press(platform::MessageKind kind) {
  // The second press of a double click presses like the first: a double
  // click in the caption band neither maximises nor restores the window.
  return kind == platform::MessageKind::left_down || kind == platform::MessageKind::left_double;
}

}  // namespace

WindowSkin::WindowSkin(platform::Window& window, SkinSettings settings, const platform::Font& caption_font,
                       Requests requests)
    : window_(window),
      settings_(std::move(settings)),
      requests_(std::move(requests)),
      painter_(settings_, caption_font),
      desktop_(window.display().desktop()) {
  platform::Place place = window.place();
  restored_place_ = place;
  window.remove_decorations();
  follow_monitor(place);
  window.set_pointer(platform::PointerShape::arrow);
  resized(place.width, place.height);
}

// The size limits and the maximised place come from the work area of the
// monitor that holds the window at `place`; a window manager is told of the
// limits too.
void WindowSkin::follow_monitor(const platform::Place& place) {
  platform::Rect work = platform::work_area_on(desktop_, platform::monitor_holding(desktop_, rect_of(place)));
  sizes_ = kit::tracking_sizes({settings_.min_track_width, settings_.min_track_height, settings_.max_track_width,
                                settings_.max_track_height},
                               caption_minimum_width(painter_.caption_parts()), work);
  window_.set_size_limits(sizes_.min_width, sizes_.min_height, sizes_.max_width, sizes_.max_height);
}

WindowState WindowSkin::state() const {
  return {settings_.resizable, settings_.drag_mode, maximised_, window_.maximised_by_window_manager()};
}

void WindowSkin::resized(int width, int height) {
  width_ = width;
  height_ = height;
  painter_.resize(width, height);
  window_.set_region(platform::rounded_region(width, height, region_ellipse));
  // Another client (or a window manager that ignores the size hints) made
  // the window smaller than its minimum: it goes back to the minimum.
  if (width < sizes_.min_width || height < sizes_.min_height) {
    platform::Place place = window_.place();
    window_.set_place({place.left, place.top, std::max(width, sizes_.min_width),
                       std::max(height, sizes_.min_height)});
  }
}

void WindowSkin::paint(platform::Canvas& canvas) {
  // The buffer may have taken a new size before the size message arrived.
  if (canvas.width() != painter_.width() || canvas.height() != painter_.height())
    resized(canvas.width(), canvas.height());
  painter_.paint(canvas, buttons_);
}

platform::Rect WindowSkin::control_area(int width, int height) const {
  int top = settings_.controls_in_caption ? 2 : caption_height;
  return {frame_margin, top, width - 2 * frame_margin, height - frame_margin - top};
}

bool WindowSkin::owns_point(int x, int y) const {
  int top = control_area(width_, height_).y;
  return x <= frame_margin || y <= top || x >= width_ - frame_margin || y >= height_ - frame_margin;
}

Zone WindowSkin::zone_at(int x, int y) const {
  bool over_button = settings_.caption_buttons_shown && painter_.layout().button_at(x, y) >= 0;
  return kit::zone_at(x, y, width_, height_, settings_.resizable, over_button);
}

void WindowSkin::set_hover(int button) {
  ButtonLook before[caption_button_count];
  for (int k = 0; k < caption_button_count; ++k) before[k] = buttons_.look(k);
  if (button >= 0) buttons_.pointer_over(button);
  else buttons_.end_hover();
  for (int k = 0; k < caption_button_count; ++k) {
    if (buttons_.look(k) != before[k]) {
      requests_.repaint(painter_.layout().group);
      return;
    }
  }
}

void WindowSkin::mouse(const platform::Message& m) {
  using platform::MessageKind;
  if (drag_ != Drag::none) {
    if (m.kind == MessageKind::mouse_move) follow_drag(m);
    if (m.kind == MessageKind::left_up) end_drag(m);  // may close the window: nothing after it
    if (!is_press(m.kind)) return;
    // A press while a drag is under way means its release was lost (another
    // client took the pointer): that drag ends without a click.
    if (drag_ != Drag::caption_button) window_.release_pointer(m.time);
    buttons_.release(-1);
    drag_ = Drag::none;
  }
  Zone zone = zone_at(m.x, m.y);
  int button = zone == Zone::caption_button ? painter_.layout().button_at(m.x, m.y) : -1;
  if (m.kind == MessageKind::mouse_move) {
    window_.set_pointer(pointer_of(zone, state()));
    set_hover(button);
    return;
  }
  if (!is_press(m.kind)) return;
  switch (press_action(zone, state())) {
    case PressAction::resize: start_drag(Drag::resize, zone, m); break;
    case PressAction::move: start_drag(Drag::move, zone, m); break;
    case PressAction::press_caption_button:
      buttons_.press(button);
      set_hover(button);
      drag_ = Drag::caption_button;
      requests_.repaint(painter_.layout().group);
      break;
    case PressAction::none: break;
  }
}

void WindowSkin::start_drag(Drag drag, Zone zone, const platform::Message& press) {
  set_hover(-1);
  drag_ = drag;
  drag_zone_ = zone;
  drag_root_x_ = press.root_x;
  drag_root_y_ = press.root_y;
  drag_start_ = window_.place();
  // Sizing keeps to the monitor where it starts.
  if (drag == Drag::resize) follow_monitor(drag_start_);
  // The press already holds the pointer for this window until the release;
  // the grab keeps it so even if that hold is lost. Failing, it changes
  // nothing.
  window_.grab_pointer(press.time);
}

void WindowSkin::follow_drag(const platform::Message& move) {
  int dx = move.root_x - drag_root_x_, dy = move.root_y - drag_root_y_;
  if (drag_ == Drag::caption_button) {
    set_hover(painter_.layout().button_at(move.x, move.y));
    return;
  }
  platform::Place place = drag_start_;
  if (drag_ == Drag::move) {
    place.left += dx;
    place.top += dy;
  } else {
    place = resized_place(drag_start_, drag_zone_, dx, dy, sizes_);
  }
  window_.set_place(place);
}

void WindowSkin::end_drag(const platform::Message& release) {
  Drag ended = std::exchange(drag_, Drag::none);
  if (ended != Drag::caption_button) {
    window_.release_pointer(release.time);
    // Moved onto another monitor: a window manager that maximises it there
    // keeps to that monitor's limits.
    if (ended == Drag::move) follow_monitor(window_.place());
    // The pointer goes back to that of the zone it is over now.
    window_.set_pointer(pointer_of(zone_at(release.x, release.y), state()));
    return;
  }
  int over = painter_.layout().button_at(release.x, release.y);
  int clicked = buttons_.release(over);
  set_hover(over);
  requests_.repaint(painter_.layout().group);
  if (clicked >= 0) run_button(clicked);
}

void WindowSkin::run_button(int button) {
  switch (painter_.button_code(button)) {
    case caption_button_close:
      // Runs the whole close road before it returns: the skin may be gone.
      requests_.close();
      return;
    case caption_button_minimise:
      window_.iconify();
      return;
    case caption_button_maximise:
      switch_maximised();
      return;
    default:
      return;
  }
}

void WindowSkin::switch_maximised() {
  if (maximised_) {
    maximised_ = false;
    window_.set_place(restored_place_);
  } else {
    restored_place_ = window_.place();
    maximised_ = true;
    // Maximised on the monitor that holds the window, within its work area.
    follow_monitor(restored_place_);
    const platform::Rect& to = sizes_.maximised;
    window_.set_place({to.x, to.y, to.width, to.height});
  }
  buttons_.toggle_restore_look();
  requests_.repaint(painter_.layout().group);
}

void WindowSkin::mouse_left() { set_hover(-1); }

}  // namespace kit
