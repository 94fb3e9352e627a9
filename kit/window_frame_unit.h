#pragma once
// WindowEx: the frame skin of the window that holds the kit's controls. Its
// unit shows nothing of its own; it sets the skin up on the window and gives
// it to the window's control host as its frame.

#include <memory>

#include "kit/control_host.h"
#include "kit/setting_values.h"
#include "kit/window_skin.h"

namespace kit {

class WindowFrameUnit final : public runtime::UnitInstance {
 public:
  WindowFrameUnit(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
                  SettingValues values, SkinSettings skin, const platform::Font& caption_font);
  ~WindowFrameUnit() override;

  runtime::RawValue read(std::int32_t index) override { return values_.read(index); }
  runtime::WriteAnswer write(std::int32_t index, const runtime::RawValue& value) override;
  platform::Place place() const override { return place_; }
  void set_place(const platform::Place& place) override { place_ = place; }
  bool visible() const override { return false; }
  void set_visible(bool) override {}
  bool disabled() const override { return false; }
  void set_disabled(bool) override {}

 private:
  std::shared_ptr<ControlHost> host_;
  platform::Place place_;
  SettingValues values_;
  std::unique_ptr<WindowSkin> skin_;
};

}  // namespace kit
