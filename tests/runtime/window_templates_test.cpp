/*
 * Checks that read_window_templates turns stored window data into templates, binding each stored
 * handler index to an entry of the program's handler table. It also checks that malformed data is
 * refused as a whole. Each refused case spoils one field of a good sample with one window and two
 * units. Null data is refused, while data with no windows reads as an empty list.
 */
#include "runtime/window_templates.h"

#include <gtest/gtest.h>

#include "common/case_name.h"

#include <functional>

namespace {

// Two distinct functions, so a test can tell which table entry a binding received; their bodies
// never run here.
bool handler_a(const std::int32_t*, std::int32_t, std::int32_t*) { return false; }
bool handler_b(const std::int32_t*, std::int32_t, std::int32_t*) { return false; }
const runtime::EventHandler handlers[] = {handler_a, handler_b};

// Builds a unit with fixed fields and no property data (null, size 0), varying only the id and the
// event bindings.
runtime::UnitDefinition unit(std::uint32_t id, std::vector<runtime::StoredBinding> bindings = {}) {
  return {"Type", "name", id, 0, 0, 10, 10, false, false, nullptr, 0, std::move(bindings)};
}

// The units are stored out of id order. The window's binding and the first unit's second binding
// are no_handler, and the first unit's first binding ties event 0 to index 1.
runtime::WindowTemplateData good_data() {
  return {{{0x52000001, 0x06000000, 50, 50, 492, 273, true, {{7, runtime::no_handler}},
            {unit(0x16000002, {{0, 1}, {4, runtime::no_handler}}), unit(0x16000001)}}}};
}

TEST(WindowTemplates, BindEveryStoredHandlerToTheProgramsRoutine) {
  runtime::WindowTemplateData data = good_data();
  auto templates = runtime::read_window_templates(&data, handlers, 2);
  ASSERT_TRUE(templates.has_value());
  ASSERT_EQ(templates->size(), 1u);
  const runtime::WindowTemplate& t = (*templates)[0];
  ASSERT_EQ(t.unit_handlers.size(), 2u);
  ASSERT_EQ(t.unit_handlers[0].size(), 2u);
  EXPECT_EQ(t.unit_handlers[0][0].event, 0);
  // Stored index 1 selects the second table entry, handler_b.
  EXPECT_EQ(t.unit_handlers[0][0].handler, handler_b);
  EXPECT_EQ(t.unit_handlers[0][1].handler, nullptr);  // stored as none: binds nothing
  // Handler lists follow the stored unit order, so slot 1 is the unit 0x16000001, which has no
  // bindings.
  EXPECT_TRUE(t.unit_handlers[1].empty());
  ASSERT_EQ(t.window_handlers.size(), 1u);
  EXPECT_EQ(t.window_handlers[0].handler, nullptr);
}

// Each case starts from good_data and changes one thing, so the refusal can come only from that
// change.
struct BadCase {
  const char* what;
  std::function<void(runtime::WindowTemplateData&)> spoil;
};

class UnreadableTemplates : public testing::TestWithParam<BadCase> {};

TEST_P(UnreadableTemplates, AreRefused) {
  runtime::WindowTemplateData data = good_data();
  GetParam().spoil(data);
  EXPECT_FALSE(runtime::read_window_templates(&data, handlers, 2).has_value()) << GetParam().what;
}

// Every read here passes the two-entry table, so handler index 2 is one past its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableTemplates,
    testing::Values(
        BadCase{"window id of another kind", [](auto& d) { d.windows[0].id = 0x16000001; }},
        BadCase{"own entry id of another kind", [](auto& d) { d.windows[0].entry_id = 0x52000001; }},
        BadCase{"the same window twice", [](auto& d) { d.windows.push_back(d.windows[0]); }},
        BadCase{"negative window size", [](auto& d) { d.windows[0].height = -1; }},
        BadCase{"unit id of another kind", [](auto& d) { d.windows[0].units[0].id = 0x06000001; }},
        BadCase{"the same unit id twice", [](auto& d) { d.windows[0].units[1].id = 0x16000002; }},
        BadCase{"a unit with the own entry's id", [](auto& d) { d.windows[0].units[1].id = 0x06000000; }},
        BadCase{"a unit without a type", [](auto& d) { d.windows[0].units[1].type_name = ""; }},
        BadCase{"negative unit size", [](auto& d) { d.windows[0].units[1].width = -3; }},
        BadCase{"property data size without data", [](auto& d) { d.windows[0].units[1].property_size = 4; }},
        BadCase{"handler index past the table", [](auto& d) { d.windows[0].units[0].bindings[0].handler = 2; }},
        BadCase{"negative handler index", [](auto& d) { d.windows[0].bindings[0].handler = -2; }}),
    NameByWhat());

TEST(WindowTemplates, NoDataCannotBeRead) {
  // A null pointer is refused, unlike an empty data set, which reads as zero templates.
  EXPECT_FALSE(runtime::read_window_templates(nullptr, handlers, 2).has_value());
}

TEST(WindowTemplates, NoWindowsIsReadableData) {
  runtime::WindowTemplateData none;
  // Even a null handler table of size 0 is accepted when there are no windows to bind.
  auto templates = runtime::read_window_templates(&none, nullptr, 0);
  ASSERT_TRUE(templates.has_value());
  EXPECT_TRUE(templates->empty());
}

}  // namespace
