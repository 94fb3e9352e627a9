/*
 * Keeps the state every control shares: a control registers with its host when built and
 * unregisters when destroyed, and each change marks its rectangle for repaint.
 */
#include "kit/control.h"

#include "kit/control_host.h"

namespace kit {

Control::Control(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
                 EventSink events)
    : host_(std::move(host)), events_(std::move(events)), place_(creation.place) {
  host_->add(*this);
}

Control::~Control() { host_->remove(*this); }

void Control::invalidate() { host_->invalidate(rect()); }

void Control::set_place(const platform::Place& place) {
  invalidate();  // where it was
  place_ = place;
  // Marking the new place as well makes the host's damage cover both places.
  invalidate();
}

void Control::set_visible(bool visible) {
  visible_ = visible;
  invalidate();
}

void Control::set_disabled(bool disabled) {
  disabled_ = disabled;
  invalidate();
}

}  // namespace kit
