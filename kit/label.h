#pragma once
// LabelEx: a text in a rectangle, with its alignment, wrap, font and colour,
// over a background that is transparent unless its settings give it one.

#include "kit/settings_control.h"
#include "kit/standard_fonts.h"

namespace kit {

class Label final : public SettingsControl {
 public:
  Label(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation, EventSink events,
        SettingValues values, const StandardFonts& fonts);

  void paint(platform::Canvas& canvas) override;
  bool takes_mouse() const override;
  void mouse(const platform::Message& message) override;
  void mouse_entered(const platform::Message&) override;
  void mouse_left() override;

 private:
  const StandardFonts& fonts_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace kit
