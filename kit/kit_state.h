#pragma once
// What the kit keeps from its start to its end: the run time's entry for
// raising events, the standard fonts, and the control host of each window
// that holds kit units.

#include <map>
#include <memory>

#include "kit/control.h"
#include "kit/control_host.h"
#include "kit/standard_fonts.h"
#include "runtime/library.h"

namespace kit {

class KitState {
 public:
  explicit KitState(runtime::RuntimeServices& services) : services_(services) {}

  const StandardFonts& fonts() const { return fonts_; }
  // The host of the window, made when its first kit unit is created; it
  // lasts while any unit holds it.
  std::shared_ptr<ControlHost> host_for(runtime::WindowHost& window);
  // The entry through which a unit raises its events.
  EventSink events_of(const runtime::UnitCreation& creation);

 private:
  runtime::RuntimeServices& services_;
  StandardFonts fonts_;
  std::map<runtime::WindowHost*, std::weak_ptr<ControlHost>> hosts_;
};

}  // namespace kit
