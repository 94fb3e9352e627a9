#pragma once
// A control whose own properties are its settings: the run time reads and
// writes them, and a write shows at once. Its visible and disabled settings
// are the control's shown state.

#include "kit/control.h"
#include "kit/setting_values.h"

namespace kit {

class SettingsControl : public Control {
 public:
  SettingsControl(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation, EventSink events,
                  SettingValues values, std::int32_t visible_number, std::int32_t disabled_number)
      : Control(std::move(host), creation, std::move(events)),
        settings_(std::move(values)),
        visible_number_(visible_number),
        disabled_number_(disabled_number) {
    apply_shown_state();
  }

  runtime::RawValue read(std::int32_t index) override { return settings_.read(index); }
  runtime::WriteAnswer write(std::int32_t index, const runtime::RawValue& value) override {
    settings_.write(index, value);
    apply_shown_state();
    settings_changed();
    invalidate();
    return runtime::WriteAnswer::done;
  }

 protected:
  const SettingValues& settings() const { return settings_; }
  SettingValues& settings() { return settings_; }
  // Called after a write, for a control that derives state from its settings.
  virtual void settings_changed() {}

 private:
  void apply_shown_state() {
    set_shown_state(settings_.logical(visible_number_), settings_.logical(disabled_number_));
  }

  SettingValues settings_;
  std::int32_t visible_number_, disabled_number_;
};

}  // namespace kit
