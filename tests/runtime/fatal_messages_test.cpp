// Every fatal error of the control layer ends the program with -1 (255 to a
// Linux parent) and shows its message after "运行时出错!". Without a display
// the box's text goes to standard error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/case_name.h"

#include <functional>

#include "fake_units.h"
#include "runtime/event_dispatch.h"
#include "runtime/property_access.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace {

using namespace test_units;

// One death case: a label used for the case name and failure note, an action run on a fresh
// fixture in the child, and the message expected after the heading.
struct FatalCase {
  const char* what;
  std::function<void(FakeWindow&)> act;
  const char* message;  // UTF-8, as standard error shows it
};

// Only the ids that pick the target are set, so the event cases differ from each other in these
// two values alone.
runtime::EventRecord record_for(std::uint32_t window, std::uint32_t unit) {
  runtime::EventRecord r;
  r.window_id = window;
  r.unit_id = unit;
  return r;
}

// A new counter is made for every call, so no counter state carries over from one case to another.
void dispatch(FakeWindow& fake, std::uint32_t window, std::uint32_t unit) {
  runtime::EventBlockCounter open;
  runtime::EventRecord r = record_for(window, unit);
  runtime::dispatch_event(fake.windows, open, r);
}

class FatalMessages : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalMessages, EndTheProgramWithTheirMessage) {
  // Threadsafe style re-executes the test binary for the death test rather than forking the
  // running process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FakeWindow fake;
  // On standard error the heading and the message are joined by a space and end in one newline,
  // unlike the CR LF box text checked below.
  std::string expected = std::string("运行时出错! 错误信息：") + GetParam().message + "\n";
  EXPECT_EXIT(GetParam().act(fake), testing::ExitedWithCode(255), testing::HasSubstr(expected))
      << GetParam().what;
}

// 0x52000099 and 0x16000099 are ids that no table entry has. Number 12 is one past the own
// properties 8 to 11, and -1 is below the common numbers. The dead unit fails only for own numbers
// 8 and 10, because its common numbers come from stored values.
INSTANTIATE_TEST_SUITE_P(
    ControlLayer, FatalMessages,
    testing::Values(
        FatalCase{"read of a window that is not loaded",
                  [](FakeWindow& f) { runtime::read_unit_property(f.windows, 0x52000099, live_unit, 8, -1); },
                  "未载入欲访问窗口组件所在的窗口"},
        FatalCase{"write of a window that is not loaded",
                  [](FakeWindow& f) { runtime::write_unit_property(f.windows, 0x52000099, live_unit, 0, -1, 1); },
                  "未载入欲访问窗口组件所在的窗口"},
        FatalCase{"read of an own property without a live unit",
                  [](FakeWindow& f) { runtime::read_unit_property(f.windows, window_id, dead_unit, 8, -1); },
                  "指定窗口尚未载入"},
        FatalCase{"write of an own property without a live unit",
                  [](FakeWindow& f) { runtime::write_unit_property(f.windows, window_id, dead_unit, 10, -1, 0); },
                  "指定窗口尚未载入"},
        FatalCase{"event of a window that is not loaded",
                  [](FakeWindow& f) { dispatch(f, 0x52000099, live_unit); }, "未找到引发事件的窗口"},
        FatalCase{"event of a unit the window lacks",
                  [](FakeWindow& f) { dispatch(f, window_id, 0x16000099); }, "未找到引发事件的窗口组件"},
        FatalCase{"event of a unit whose type raises none",
                  [](FakeWindow& f) { dispatch(f, window_id, quiet_unit); }, "引发事件的窗口组件无效"},
        FatalCase{"property access to a unit the window lacks",
                  [](FakeWindow& f) { runtime::read_unit_property(f.windows, window_id, 0x16000099, 0, -1); },
                  "欲访问的窗口组件不存在"},
        FatalCase{"property number beyond the type's count",
                  [](FakeWindow& f) { runtime::read_unit_property(f.windows, window_id, live_unit, 12, -1); },
                  "属性号超出范围"},
        FatalCase{"negative property number",
                  [](FakeWindow& f) { runtime::write_unit_property(f.windows, window_id, live_unit, -1, -1, 0); },
                  "属性号超出范围"}),
    NameByWhat());

TEST(FatalBoxText, HasTheHeadingAndTheMessageWhenThereIsOne) {
  // "运行时出错!" CR LF CR LF, then "错误信息：", the message and CR LF; all GBK.
  EXPECT_EQ(runtime::fatal_box_text("abc"),
            "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!\r\n\r\n"
            "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA" "abc\r\n");
  // An empty string and a null pointer give the same text: the heading and its line breaks, with
  // no message line.
  EXPECT_EQ(runtime::fatal_box_text(""), "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!\r\n\r\n");
  EXPECT_EQ(runtime::fatal_box_text(nullptr), "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!\r\n\r\n");
}

TEST(FatalError, AStartupWindowWithoutItsTemplateSaysLoadingFailed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // 0x52000099 matches no template, so loading fails and takes the same fatal path with its own
  // message.
  EXPECT_EXIT(runtime::load_startup_window(0x52000099), testing::ExitedWithCode(255),
              testing::HasSubstr("运行时出错! 错误信息：载入启动窗口失败\n"));
}

TEST(FatalError, AnEmptyMessageShowsTheHeadingAlone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The anchor requires the output to end straight after the heading and newline, so an empty
  // message writes no message label.
  EXPECT_EXIT(runtime::runtime_error(""), testing::ExitedWithCode(255),
              testing::ContainsRegex("运行时出错!\n$"));
}

}  // namespace
