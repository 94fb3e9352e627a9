#include "kit/window_frame_unit.h"

namespace kit {

WindowFrameUnit::WindowFrameUnit(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
                                 SettingValues values, SkinSettings skin, const platform::Font& caption_font)
    : host_(std::move(host)), place_(creation.place), values_(std::move(values)) {
  runtime::WindowHost& window = *creation.parent;
  ControlHost* control_host = host_.get();
  WindowSkin::Requests requests{[control_host](const platform::Rect& part) { control_host->invalidate(part); },
                                [&window] { window.request_close(); }};
  skin_ = std::make_unique<WindowSkin>(window.window(), std::move(skin), caption_font, std::move(requests));
  host_->set_frame(skin_.get());
}

WindowFrameUnit::~WindowFrameUnit() { host_->set_frame(nullptr); }

// The stored value changes; the skin keeps what it was set up with (the
// program writes no setting of its skin).
runtime::WriteAnswer WindowFrameUnit::write(std::int32_t index, const runtime::RawValue& value) {
  values_.write(index, value);
  host_->invalidate();
  return runtime::WriteAnswer::done;
}

}  // namespace kit
