#pragma once
// The frame skin of a window (the kit's WindowEx): it takes the system's
// caption and border away, cuts the window to a rounded shape, paints the
// background, the frame lines and the caption, drags the window by its
// caption band, sizes it by its edge bands, answers the caption buttons and
// keeps the window within its tracking sizes.
//
// Dragging and sizing are done by the program itself under a pointer grab,
// with positions on the screen, so that they work with and without a window
// manager.

#include <functional>

#include "kit/caption_buttons.h"
#include "kit/frame.h"
#include "kit/skin_painter.h"
#include "kit/skin_settings.h"
#include "kit/skin_zones.h"
#include "kit/tracking_sizes.h"
#include "platform/font.h"
#include "platform/messages.h"
#include "platform/monitors.h"
#include "platform/window.h"

namespace kit {

class WindowSkin final : public Frame {
 public:
  // What the skin asks of the window's owner.
  struct Requests {
    // Compose this part of the window again on the next tick.
    std::function<void(const platform::Rect& part)> repaint;
    std::function<void()> close;    // close the window now, as a close request does
  };

  // Sets the skin up on `window` (hidden or shown): decodes its pictures,
  // draws its title image, lays out the caption, takes the decorations away,
  // sets the rounded shape and the size limits.
  WindowSkin(platform::Window& window, SkinSettings settings, const platform::Font& caption_font,
             Requests requests);

  // Paints the skin and the caption buttons into the back buffer.
  void paint(platform::Canvas& canvas) override;
  // Where controls are drawn: (3, 30) to (w - 3, h - 3).
  platform::Rect control_area(int width, int height) const override;
  // True for the frame's margins and the caption band, whose mouse messages
  // belong to the skin and never to a control.
  bool owns_point(int x, int y) const override;
  // A mouse message for the skin.
  void mouse(const platform::Message& message) override;
  // True while a drag, a sizing or a caption button's press is under way:
  // every mouse message then belongs to the skin.
  bool tracking_mouse() const override { return drag_ != Drag::none; }
  // The window's size changed (not a minimise).
  void resized(int width, int height) override;
  // The pointer left the window.
  void mouse_left() override;

  const TrackingSizes& tracking_sizes() const { return sizes_; }

 private:
  enum class Drag { none, move, resize, caption_button };

  Zone zone_at(int x, int y) const;
  WindowState state() const;
  void follow_monitor(const platform::Place& place);
  void set_hover(int button);
  void start_drag(Drag drag, Zone zone, const platform::Message& press);
  void follow_drag(const platform::Message& move);
  void end_drag(const platform::Message& release);
  void run_button(int button);
  void switch_maximised();

  platform::Window& window_;
  SkinSettings settings_;
  Requests requests_;
  SkinPainter painter_;
  // The screen, its monitors and the work area, read once at set-up: later
  // changes of the monitors or of a panel are not followed.
  platform::Desktop desktop_;
  TrackingSizes sizes_;  // on the monitor that holds the window
  CaptionButtons buttons_;
  int width_ = 0, height_ = 0;

  Drag drag_ = Drag::none;
  Zone drag_zone_ = Zone::outside;
  int drag_root_x_ = 0, drag_root_y_ = 0;  // where the press was, on the screen
  platform::Place drag_start_;             // the window's place at the press

  bool maximised_ = false;
  platform::Place restored_place_;  // the place to go back to from maximised
};

}  // namespace kit
