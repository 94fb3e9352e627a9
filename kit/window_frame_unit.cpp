#include "kit/window_frame_unit.h"

namespace kit {

WindowFrameUnit::WindowFrameUnit(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
                                 SettingValues settings)
    : host_(std::move(host)), place_(creation.place), settings_(std::move(settings)) {}

runtime::WriteAnswer WindowFrameUnit::write(std::int32_t index, const runtime::RawValue& value) {
  settings_.write(index, value);
  host_->invalidate();
  return runtime::WriteAnswer::done;
}

}  // namespace kit
