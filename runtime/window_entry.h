#pragma once
// The window's own entry among its units and the host that units live in.
// Internal to runtime/.

#include "runtime/library.h"
#include "runtime/loaded_window.h"

namespace runtime {

// The live part of the window's own entry: the top-level window itself.
class WindowEntryInstance final : public UnitInstance {
 public:
  explicit WindowEntryInstance(platform::Window& window) : window_(window) {}
  RawValue read(std::int32_t) override { return {}; }
  WriteAnswer write(std::int32_t, const RawValue&) override { return WriteAnswer::done; }
  platform::Place place() const override { return window_.place(); }
  void set_place(const platform::Place& place) override;
  bool visible() const override { return window_.shown(); }
  void set_visible(bool visible) override;
  bool disabled() const override { return disabled_; }
  void set_disabled(bool disabled) override { disabled_ = disabled; }

 private:
  platform::Window& window_;
  bool disabled_ = false;
};

class LoadedWindowHost final : public WindowHost {
 public:
  explicit LoadedWindowHost(LoadedWindow& window) : window_(window) {}
  std::uint32_t window_id() const override { return window_.id; }
  platform::Window& window() override { return *window_.window; }
  platform::MessageLoop& loop() override;
  int add_message_hook(MessageHook hook) override;
  void remove_message_hook(int hook) override;
  void request_close() override;

 private:
  LoadedWindow& window_;
};

}  // namespace runtime
