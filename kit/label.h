#pragma once
// LabelEx: a text in a rectangle, with its alignment, wrap, font and colour,
// over a background that is transparent unless its settings give it one.

#include "kit/control.h"
#include "kit/setting_values.h"
#include "kit/standard_fonts.h"

namespace kit {

class Label final : public Control {
 public:
  Label(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation, EventSink events,
        SettingValues settings, const StandardFonts& fonts);

  runtime::RawValue read(std::int32_t index) override { return settings_.read(index); }
  runtime::WriteAnswer write(std::int32_t index, const runtime::RawValue& value) override;

  void paint(platform::Canvas& canvas) override;
  bool takes_mouse() const override;
  void mouse(const platform::Message& message) override;
  void mouse_entered(const platform::Message&) override;
  void mouse_left() override;

 private:
  void apply_shown_state();

  SettingValues settings_;
  const StandardFonts& fonts_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace kit
