#pragma once
// The main window as the click handler sees it, without a display: a loaded
// window put by hand into the run time's table, holding the two edit boxes
// under the ids the handler addresses. It leaves the table as it found it.

#include <cstdint>
#include <string>

#include "tests/runtime/fake_units.h"

// An edit box whose one own property, number 8, is its content.
class FakeEditBox : public test_units::FakeInstance {
 public:
  int writes = 0;  // content writes so far

  const std::string& content() const { return text; }
  void set_content(const std::string& content) { text = content; }

  runtime::RawValue read(std::int32_t index) override;
  runtime::WriteAnswer write(std::int32_t index, const runtime::RawValue& value) override;
};

class MainWindowDouble {
 public:
  MainWindowDouble();
  MainWindowDouble(const MainWindowDouble&) = delete;
  MainWindowDouble& operator=(const MainWindowDouble&) = delete;
  ~MainWindowDouble();

  FakeEditBox& address_box() { return *address_box_; }
  FakeEditBox& result_box() { return *result_box_; }

 private:
  runtime::UnitType edit_box_type_{"EditboxEx", {runtime::ValueKind::text}, true, nullptr};
  FakeEditBox* address_box_ = nullptr;
  FakeEditBox* result_box_ = nullptr;
};
