#pragma once
// EditboxEx: a box of GBK text that the person edits and the program reads
// and writes as its `content`. Multi-line with automatic wrap, a vertical
// scroll bar only while the text is taller than the box, a blinking caret
// while it has the focus, and the selection laid over the selected text.
//
// The text, caret, selection and undo live in an EditDocument; the lines in
// an EditLayout that follows each edit; this class draws them and turns the
// person's input into edits.

#include <memory>
#include <string>

#include "kit/control.h"
#include "kit/edit_document.h"
#include "kit/edit_layout.h"
#include "kit/setting_values.h"
#include "kit/standard_fonts.h"

namespace kit {

class EditBox final : public Control {
 public:
  EditBox(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation, EventSink events,
          SettingValues settings, const StandardFonts& fonts);
  ~EditBox() override;

  runtime::RawValue read(std::int32_t index) override;
  runtime::WriteAnswer write(std::int32_t index, const runtime::RawValue& value) override;
  void set_place(const platform::Place& place) override;

  void paint(platform::Canvas& canvas) override;
  void mouse(const platform::Message& message) override;
  bool holds_mouse() const override { return selecting_ || dragging_thumb_; }
  void key(const platform::Message& message) override;
  void focus_changed(bool has_focus) override;
  void blink() override;

  const EditDocument& document() const { return document_; }

 private:
  // The rectangle the text is laid out and drawn in, and the scroll bar's.
  platform::Rect text_area() const;
  platform::Rect scroll_bar_area() const;
  int visible_lines() const;
  // Lays the whole text out again for the box's width, deciding whether the
  // scroll bar is needed (it narrows the text).
  void relayout();
  // After an edit of the person's: the layout follows, the caret is kept in
  // view and the change event is raised.
  void edited();
  void scroll_to_caret();
  void caret_moved();
  std::size_t offset_at(int x, int y);
  int line_left(std::size_t line);
  void do_command(const platform::Message& message);
  void insert_limited(std::string_view gbk);
  void copy_selection(std::uint32_t time);
  void drag_thumb(int y);
  int pixels(int fine) const { return (fine + 512) / 1024; }

  SettingValues settings_;
  const platform::Font& font_;
  EditDocument document_;
  EditLayout layout_;
  bool scroll_bar_shown_ = false;
  std::size_t top_line_ = 0;
  bool has_focus_ = false;
  bool caret_on_ = false;
  bool selecting_ = false;
  bool dragging_thumb_ = false;
  int thumb_grab_ = 0;    // where in the thumb the drag took it
  int goal_x_ = -1;       // x that Up and Down keep to, in 1/1024 pixel; -1: none
  bool paste_pending_ = false;
};

}  // namespace kit
