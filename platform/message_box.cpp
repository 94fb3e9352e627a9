/*
 * Lays out, draws and runs a modal error box. lay_out_box measures the text once into a BoxLayout,
 * and draw_box and over_button both use it, so the drawing and the button's hit test agree.
 * show_error_box creates the window centred on the primary monitor. Its handler turns presses,
 * keys and close requests into the local `pressed` and `closed` flags. A nested loop dispatches
 * every other message until the box closes, holding back quit messages and posting them again once
 * the box is gone.
 */
#include "platform/message_box.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/cairo_handles.h"
#include "platform/gbk.h"
#include "platform/window.h"

namespace platform {

namespace {

constexpr double text_pixel_size = 13;
constexpr int margin = 20;
constexpr int icon_size = 32;
constexpr int button_width = 80, button_height = 26;
constexpr int max_text_width = 420;
constexpr std::uint32_t face_colour = 0xFFF0F0F0, text_colour = 0xFF000000;

// "确定" (OK) in GBK.
constexpr const char ok_caption_gbk[] = "\xC8\xB7\xB6\xA8";

// Pixel positions inside the box, computed only by lay_out_box.
struct BoxLayout {
  int width = 0, height = 0;
  int text_left = 0, text_top = 0, text_width = 0;
  int button_left = 0, button_top = 0;
};

// Measures the text to size the box around it.
BoxLayout lay_out_box(const std::string& text_utf8) {
  // Pango needs only a cairo context to measure text, so a 1×1 scratch surface is enough.
  CairoSurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  CairoPtr cr(cairo_create(scratch.get()));
  PangoLayoutPtr layout = make_text_layout(cr.get(), text_utf8, text_pixel_size);
  // These are the same wrap width and mode that draw_box sets, so the measured height matches the
  // lines actually drawn; text wider than max_text_width wraps.
  pango_layout_set_width(layout.get(), max_text_width * PANGO_SCALE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  int text_width = 0, text_height = 0;
  pango_layout_get_pixel_size(layout.get(), &text_width, &text_height);

  BoxLayout box;
  box.text_left = margin + icon_size + 12;
  box.text_top = margin;
  box.text_width = max_text_width;
  // Example: with text 200 wide, text_left = 20 + 32 + 12 = 64, so the width is max(64 + 200 + 20,
  // 40 + 80 + 120) = 284; with text 50 wide, the minimum of 240 applies.
  box.width = std::max(box.text_left + text_width + margin, 2 * margin + button_width + 120);
  // The body is at least the icon's height, so the button clears the icon. With one 16-pixel line:
  // button_top = 20 + 32 + 16 = 68, height = 68 + 26 + 12 = 106, button_left = (284 - 80) / 2 =
  // 102.
  int body = std::max(text_height, icon_size);
  box.button_top = margin + body + 16;
  box.button_left = (box.width - button_width) / 2;
  box.height = box.button_top + button_height + 12;
  return box;
}

// The Windows error icon: a red disc with a white cross.
void draw_error_icon(cairo_t* cr, int left, int top) {
  double r = icon_size / 2.0, cx = left + r, cy = top + r;
  cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
  set_source_argb(cr, 0xFFD0342C);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set_source_argb(cr, 0xFFFFFFFF);
  double d = r * 0.4;
  cairo_move_to(cr, cx - d, cy - d);
  cairo_line_to(cr, cx + d, cy + d);
  cairo_move_to(cr, cx + d, cy - d);
  cairo_line_to(cr, cx - d, cy + d);
  cairo_stroke(cr);
}

// Paints in this order: the face colour over everything, a white band ending 8 pixels above the
// button, the icon, the wrapped text, then the button face, its outline and its caption.
void draw_box(Canvas& canvas, const BoxLayout& box, const std::string& text_utf8, bool pressed) {
  CairoPtr cr(cairo_create(canvas.surface().image.get()));
  set_source_argb(cr.get(), face_colour);
  cairo_paint(cr.get());
  set_source_argb(cr.get(), 0xFFFFFFFF);
  cairo_rectangle(cr.get(), 0, 0, box.width, box.button_top - 8);
  cairo_fill(cr.get());

  draw_error_icon(cr.get(), margin, margin);

  PangoLayoutPtr layout = make_text_layout(cr.get(), text_utf8, text_pixel_size);
  pango_layout_set_width(layout.get(), box.text_width * PANGO_SCALE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  set_source_argb(cr.get(), text_colour);
  cairo_move_to(cr.get(), box.text_left, box.text_top);
  pango_cairo_show_layout(cr.get(), layout.get());

  set_source_argb(cr.get(), pressed ? 0xFFCCE4F7 : 0xFFE1E1E1);
  cairo_rectangle(cr.get(), box.button_left, box.button_top, button_width, button_height);
  cairo_fill_preserve(cr.get());
  set_source_argb(cr.get(), 0xFF0078D7);
  cairo_set_line_width(cr.get(), 1);
  cairo_stroke(cr.get());
  // The cairo context is released before canvas.draw_text draws the caption on the same surface.
  cr.reset();
  canvas.draw_text(ok_caption_gbk, box.button_left, box.button_top, button_width, button_height,
                   text_colour, text_pixel_size);
}

// The rectangle is half-open: x from button_left up to, but not including, button_left +
// button_width.
bool over_button(const BoxLayout& box, int x, int y) {
  return x >= box.button_left && x < box.button_left + button_width && y >= box.button_top &&
         y < box.button_top + button_height;
}

}  // namespace

bool show_error_box(MessageLoop& loop, const char* title_gbk, const char* text_gbk) {
  Display& display = loop.display();
  // A null text is shown as an empty text.
  std::string text_utf8 = gbk_to_utf8(text_gbk ? text_gbk : "");
  BoxLayout box = lay_out_box(text_utf8);

  WindowSpec spec;
  spec.width = box.width;
  spec.height = box.height;
  // Centred on the primary monitor, where a window centred on the screen
  // stands too.
  Rect monitor = primary_monitor(display.desktop());
  // Example: a monitor at x 1920 and 1920 wide, with a box 284 wide, gives left = 1920 + 818 =
  // 2738.
  spec.left = monitor.x + (monitor.width - box.width) / 2;
  spec.top = monitor.y + (monitor.height - box.height) / 2;
  spec.class_name = "SovraMessageBox";
  std::unique_ptr<Window> window = Window::create(display, spec);
  if (!window) return false;
  window->set_title(title_gbk);

  // The handler sets both flags through references; the loop below ends on `closed`.
  bool closed = false, pressed = false;
  auto repaint = [&] {
    draw_box(window->canvas(), box, text_utf8, pressed);
    window->present();
  };
  window->set_handler([&](const Message& m) {
    switch (m.kind) {
      case MessageKind::paint: repaint(); break;
      case MessageKind::left_down:
      case MessageKind::left_double:
        // A press counts only when it lands on the button.
        pressed = over_button(box, m.x, m.y);
        repaint();
        break;
      case MessageKind::left_up:
        // Closes only when the press began on the button and the release is on it; a release
        // elsewhere just clears `pressed`.
        if (pressed && over_button(box, m.x, m.y)) closed = true;
        pressed = false;
        repaint();
        break;
      case MessageKind::key_down:
        if (m.key == key_return || m.key == key_escape || m.key == key_space) closed = true;
        break;
      case MessageKind::close_request:
      case MessageKind::destroyed: closed = true; break;
      default: break;
    }
  });
  // The canvas already holds the box when the window first appears.
  draw_box(window->canvas(), box, text_utf8, false);
  window->show();

  // Quit messages are kept out of this nested loop so that the outer loop still receives them.
  std::vector<Message> held_quits;
  Message message;
  // exists() also ends the wait when the window was destroyed from outside.
  while (!closed && window->exists()) {
    loop.next(message, true);
    if (message.kind == MessageKind::quit) held_quits.push_back(message);
    else loop.dispatch(message);
  }
  // Drops the box's timers and queued messages before the window itself is released.
  loop.forget_window(window->handle());
  window.reset();
  // The held quits go behind anything posted meanwhile, in the order they were taken.
  for (Message& quit : held_quits) loop.post(std::move(quit));
  return true;
}

}  // namespace platform
