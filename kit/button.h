#pragma once
// ButtonEx: a caption on the kit's built-in button skin, with its normal,
// hover and pressed looks. A press and a release of the left button over it,
// without the pointer leaving it in between, is a click (event 0); keys,
// the right button and the second press of a double click make none.

#include "kit/settings_control.h"
#include "kit/standard_fonts.h"

namespace kit {

class Button final : public SettingsControl {
 public:
  enum class Look { normal, hover, pressed };

  Button(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation, EventSink events,
         SettingValues values, const StandardFonts& fonts);

  void paint(platform::Canvas& canvas) override;
  void mouse(const platform::Message& message) override;
  void mouse_entered(const platform::Message& message) override;
  void mouse_left() override;
  void key(const platform::Message& message) override;
  void wheel(const platform::Message& message) override;
  void focus_changed(bool has_focus) override;

  Look look() const { return look_; }

 private:
  void set_look(Look look);
  // Raises a mouse event with the pointer's place in the button.
  void raise_at(std::int32_t event, const platform::Message& message);

  const StandardFonts& fonts_;
  Look look_ = Look::normal;
};

}  // namespace kit
