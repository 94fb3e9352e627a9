/*
 * Implements the test control kit. notify registers five unit types with the run time at start and
 * drops the services at the end. The units hook their host window's messages, log what they see
 * and raise events. TestButton paints itself and turns presses and releases inside its place into
 * events through the saved services; TestClipboard and TestMenu build on Inert and drive the
 * clipboard and a popup window by function keys. Each log call appends one line to the file given
 * to set_log_path, so the path must be set before notify runs or any unit logs.
 */
#include "test_kit.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/clipboard.h"
#include "platform/window.h"

namespace test_kit {

namespace {

std::string the_log_path;
// Set at the start notification and cleared at the end one; TestButton::raise reads it, so buttons
// raise events only between the two.
runtime::RuntimeServices* services = nullptr;

class TestButton final : public runtime::UnitInstance {
 public:
  explicit TestButton(const runtime::UnitCreation& c)
      : host_(*c.parent), place_(c.place), window_id_(c.window_id), unit_id_(c.unit_id) {
    // The lambda captures this, so the destructor removes the hook by the id kept in hook_.
    hook_ = host_.add_message_hook([this](const platform::Message& m) { return handle(m); });
    draw();
  }
  ~TestButton() override { host_.remove_message_hook(hook_); }

  // Every property index reads the caption; the text points into caption_ and stays valid only
  // until the next write.
  runtime::RawValue read(std::int32_t) override {
    runtime::RawValue raw;
    raw.text = caption_.c_str();
    return raw;
  }
  runtime::WriteAnswer write(std::int32_t, const runtime::RawValue& value) override {
    // A null text writes an empty caption.
    caption_ = value.text ? value.text : "";
    return runtime::WriteAnswer::done;
  }
  platform::Place place() const override { return place_; }
  void set_place(const platform::Place& place) override { place_ = place; }
  bool visible() const override { return visible_; }
  void set_visible(bool visible) override { visible_ = visible; }
  bool disabled() const override { return false; }
  void set_disabled(bool) override {}

 private:
  bool inside(const platform::Message& m) const {
    // The test is half-open: with left 8 and width 72, x 79 is inside and x 80 is not.
    return m.x >= place_.left && m.x < place_.left + place_.width && m.y >= place_.top &&
           m.y < place_.top + place_.height;
  }
  void raise(std::int32_t event) {
    runtime::EventRecord record;
    record.window_id = window_id_;
    record.unit_id = unit_id_;
    record.event = event;
    services->raise_event(record);
  }
  void draw() {
    platform::Canvas& canvas = host_.window().canvas();
    canvas.fill_rect(place_.left, place_.top, place_.width, place_.height,
                     pressed_ ? 0xFF808080 : 0xFFC0C0C0);
  }
  bool handle(const platform::Message& m) {
    using platform::MessageKind;
    switch (m.kind) {
      // Only repaints into the canvas; returning false lets the message go on to the rest.
      case MessageKind::paint: draw(); return false;  // the run time presents
      case MessageKind::left_down:
        if (!inside(m)) return false;
        log_line("press");  // the kit saw it, whether or not a handler runs
        pressed_ = true;
        // Event 4 is raised on every press inside, before any release.
        raise(4);
        return true;
      case MessageKind::left_double:
        if (!inside(m)) return false;
        log_line("press");
        raise(6);
        return true;
      case MessageKind::mouse_move:
        // Moving out while held cancels the pending click, so a later release inside raises only
        // event 5.
        if (!inside(m)) pressed_ = false;
        return false;
      case MessageKind::left_up: {
        if (!inside(m)) {
          pressed_ = false;
          return false;
        }
        // Event 0 needs a press inside that was not cancelled; event 5 follows every release
        // inside. A press, move out, move back and release gives 4 then 5 and no 0.
        bool was_pressed = pressed_;
        pressed_ = false;
        if (was_pressed) raise(0);
        raise(5);
        return true;
      }
      default: return false;
    }
  }

  runtime::WindowHost& host_;
  platform::Place place_;
  std::uint32_t window_id_, unit_id_;
  int hook_ = 0;
  bool pressed_ = false;
  bool visible_ = false;
  std::string caption_;
};

// A unit with nothing to see, no settings and no events.
class Inert : public runtime::UnitInstance {
 public:
  explicit Inert(const runtime::UnitCreation& c) : place_(c.place) {}
  runtime::RawValue read(std::int32_t) override { return {}; }
  runtime::WriteAnswer write(std::int32_t, const runtime::RawValue&) override {
    return runtime::WriteAnswer::done;
  }
  platform::Place place() const override { return place_; }
  void set_place(const platform::Place& place) override { place_ = place; }
  bool visible() const override { return false; }
  void set_visible(bool) override {}
  bool disabled() const override { return false; }
  void set_disabled(bool) override {}

 private:
  platform::Place place_;
};

// Hex digits of the bytes, so that any text makes one log word.
std::string hex_of(const std::string& bytes) {
  // Each byte gives two lowercase digits, high nibble first: byte 0xD6 gives "d6".
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 0xF];
  }
  return hex;
}

class TestClipboard final : public Inert {
 public:
  explicit TestClipboard(const runtime::UnitCreation& c) : Inert(c), host_(*c.parent) {
    hook_ = host_.add_message_hook([this](const platform::Message& m) { return handle(m); });
  }
  ~TestClipboard() override { host_.remove_message_hook(hook_); }


 private:
  bool handle(const platform::Message& m) {
    using platform::MessageKind;
    platform::Window& window = host_.window();
    switch (m.kind) {
      case MessageKind::key_down:
        // key_f1 + 1 is the kit's F2, the offer key.
        if (m.key == platform::key_f1 + 1) {
          // The offer is read from <log>.offer at each press, so a test can change it between
          // offers; the key's time goes with the request.
          window.display().clipboard().offer_text(window, file_bytes(the_log_path + ".offer"), m.time);
          log_line("offered");
          return true;
        }
        if (m.key == platform::key_f1 + 2) {
          // The answer comes back later as a clipboard_text message on this same hook.
          window.display().clipboard().request_text(window, m.time);
          return true;
        }
        // The key code is cut to one char before hex_of, so only its low byte shows; the key is
        // then passed on.
        log_line("key:" + hex_of(std::string(1, static_cast<char>(m.key))));
        return false;
      case MessageKind::clipboard_text: {
        // The paste file is replaced at each answer with its raw bytes; the log line carries
        // m.code and the byte count.
        std::ofstream(the_log_path + ".paste", std::ios::binary) << m.text;
        log_line("paste:" + std::to_string(m.code) + ":" + std::to_string(m.text.size()));
        return true;
      }
      case MessageKind::character: log_line("char:" + hex_of(m.text)); return true;
      case MessageKind::input_commit: log_line("commit:" + hex_of(m.text)); return true;
      default: return false;
    }
  }

  runtime::WindowHost& host_;
  int hook_ = 0;
};

class TestMenu final : public Inert {
 public:
  explicit TestMenu(const runtime::UnitCreation& c) : Inert(c), host_(*c.parent) {
    hook_ = host_.add_message_hook([this](const platform::Message& m) { return handle(m); });
  }
  ~TestMenu() override { host_.remove_message_hook(hook_); }


 private:
  static constexpr int menu_width = 120, menu_height = 80;

  bool handle(const platform::Message& m) {
    // Only F4, key_f1 + 3, opens the menu; everything else passes through.
    if (m.kind != platform::MessageKind::key_down || m.key != platform::key_f1 + 3) return false;
    open(m.time);
    return true;
  }
  void open(std::uint32_t time) {
    platform::Window& window = host_.window();
    platform::WindowSpec spec;
    // The popup is placed 100, 100 from the window's own place.
    spec.left = window.place().left + 100;
    spec.top = window.place().top + 100;
    spec.width = menu_width;
    spec.height = menu_height;
    spec.class_name = "SovraPopup";
    spec.popup = true;
    menu_ = platform::Window::create(window.display(), spec);  // an older one goes
    // If creation fails, nothing is logged and the unit has no menu.
    if (!menu_) return;
    menu_->set_handler([this](const platform::Message& m) { handle_menu(m); });
    menu_->canvas().fill_rect(0, 0, menu_width, menu_height, 0xFF4060A0);
    menu_->show();
    menu_->present();
    // Both grabs are tried and both results are logged as 1 or 0, so a test sees which grab was
    // refused.
    bool keyboard = menu_->grab_keyboard(time), pointer = menu_->grab_pointer(time);
    log_line("menu-open:" + std::to_string(keyboard) + ":" + std::to_string(pointer));
  }
  void handle_menu(const platform::Message& m) {
    using platform::MessageKind;
    if (m.kind == MessageKind::key_down && m.key == platform::key_escape) {
      close(m.time, "menu-closed-by-key");
    } else if (m.kind == MessageKind::left_down || m.kind == MessageKind::right_down) {
      // Coordinates are taken as relative to the popup, so inside means 0 to 119 across and 0 to
      // 79 down.
      bool inside = m.x >= 0 && m.y >= 0 && m.x < menu_width && m.y < menu_height;
      if (inside) log_line("menu-click");
      else close(m.time, "menu-dismissed");
    }
  }
  // Hides the menu; the window itself goes at the next open or with the unit,
  // not inside its own handler.
  void close(std::uint32_t time, const char* why) {
    // close is reached only from handle_menu, which runs only while menu_ holds a window.
    menu_->release_keyboard(time);
    menu_->release_pointer(time);
    menu_->hide();
    log_line(why);
  }

  runtime::WindowHost& host_;
  int hook_ = 0;
  std::unique_ptr<platform::Window> menu_;
};

}  // namespace

void set_log_path(std::string path) { the_log_path = std::move(path); }
const std::string& log_path() { return the_log_path; }

void log_line(const std::string& line) {
  // The log is opened and closed for each line, so each line is written out before the call
  // returns.
  std::ofstream log(the_log_path, std::ios::app);
  log << line << '\n';
}

void wait_for_file(const std::string& path) {
  // 6000 tries 10 ms apart cap the wait at about 60 seconds; when the cap is hit it returns
  // without a sign.
  for (int i = 0; i < 6000 && access(path.c_str(), F_OK) != 0; ++i) usleep(10000);
}

std::int32_t notify(std::int32_t code, runtime::RuntimeServices& the_services) {
  // Any code other than notify_start is treated as the end.
  if (code != runtime::notify_start) {
    log_line("kit-end");
    services = nullptr;
    return 0;
  }
  log_line("kit-start");
  services = &the_services;
  the_services.register_unit_type(
      {"TestButton", {runtime::ValueKind::text}, true,
       [](const runtime::UnitCreation& c) { return std::make_unique<TestButton>(c); }});
  the_services.register_unit_type(
      {"TestSlow", {}, true, [](const runtime::UnitCreation& c) -> std::unique_ptr<runtime::UnitInstance> {
         // The factory logs, then blocks the creating call until <log>.go appears or the wait
         // gives up.
         log_line("loading");
         wait_for_file(the_log_path + ".go");
         return std::make_unique<Inert>(c);
       }});
  the_services.register_unit_type(
      {"TestClipboard", {}, false,
       [](const runtime::UnitCreation& c) { return std::make_unique<TestClipboard>(c); }});
  the_services.register_unit_type(
      {"TestMenu", {}, false,
       [](const runtime::UnitCreation& c) { return std::make_unique<TestMenu>(c); }});
  the_services.register_unit_type(
      {"TestLabel", {}, false,
       [](const runtime::UnitCreation& c) { return std::make_unique<Inert>(c); }});
  return 0;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as no bytes.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_kit
