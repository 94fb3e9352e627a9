#pragma once
// EditboxEx: a box of GBK text that the person edits and the program reads
// and writes as its `content`: multi-line with automatic wrap, a vertical
// scroll bar only while the text is taller than the box, a blinking caret
// while it has the focus, the selection laid over the selected text, the
// clipboard and a right-click menu.
//
// The text, caret, selection and undo live in an EditDocument, what is shown
// of them in an EditView; this class turns the person's input into edits and
// keeps the box's settings.

#include <memory>
#include <string>

#include "kit/context_menu.h"
#include "kit/settings_control.h"
#include "kit/edit_document.h"
#include "kit/edit_keymap.h"
#include "kit/edit_view.h"
#include "kit/standard_fonts.h"

namespace kit {

class EditBox final : public SettingsControl {
 public:
  EditBox(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation, EventSink events,
          SettingValues values, const StandardFonts& fonts);
  ~EditBox() override;

  runtime::RawValue read(std::int32_t index) override;
  runtime::WriteAnswer write(std::int32_t index, const runtime::RawValue& value) override;
  void set_place(const platform::Place& place) override;

  void paint(platform::Canvas& canvas) override;
  void mouse(const platform::Message& message) override;
  bool holds_mouse() const override { return selecting_ || dragging_thumb_; }
  platform::PointerShape pointer(int x, int y) const override;
  void key(const platform::Message& message) override;
  void wheel(const platform::Message& message) override;
  void focus_changed(bool has_focus) override;
  void blink() override;

 private:
  // The view again from the settings and the place.
  void settings_changed() override;
  // After an edit of the person's: the view follows, the caret is kept in
  // view and the change event is raised.
  void edited();
  void caret_moved();
  void run(const EditCommand& command, std::uint32_t server_time);
  void insert_limited(std::string_view gbk);
  void copy_selection(std::uint32_t server_time);
  void open_menu(const platform::Message& message);

  const platform::Font& font_;
  EditDocument document_;
  EditView view_;
  bool has_focus_ = false;
  bool caret_on_ = false;
  bool selecting_ = false;
  bool dragging_thumb_ = false;
  int goal_x_ = -1;  // x that Up and Down keep to, in 1/1024 pixel; -1: none yet
  bool paste_pending_ = false;
  std::unique_ptr<ContextMenu> menu_;  // kept after closing until the next one opens
};

}  // namespace kit
