/*
 * Answers the runtime's kit notifications: start creates the shared KitState and registers four
 * unit types, and end drops the state. Each type carries its own kinds table and a create function
 * that parses the unit's settings block. The create function then builds the unit from the host,
 * events and fonts that KitState provides. It returns null when the block is malformed, the kit is
 * not started or the unit has no parent.
 */
#include "kit/skinkit.h"

#include <memory>
#include <optional>
#include <vector>

#include "kit/button.h"
#include "kit/edit_box.h"
#include "kit/kit_state.h"
#include "kit/label.h"
#include "kit/property_numbers.h"
#include "kit/skin_settings.h"
#include "kit/window_frame_unit.h"

namespace kit {

namespace {

using runtime::ValueKind;
// Short names that keep the kinds tables readable.
constexpr ValueKind integer = ValueKind::integer;
constexpr ValueKind logical = ValueKind::logical;
constexpr ValueKind text = ValueKind::text;
constexpr ValueKind bytes = ValueKind::bytes;

// The kinds of each type's own properties, from number 8 on.
const std::vector<ValueKind> label_kinds = {text,    integer, logical, logical, integer, integer, integer,
                                            logical, integer, logical, integer, integer, bytes,   logical};
// Entry k describes property number 8 + k; the table must match the type's property numbers, as
// with the skin's.
const std::vector<ValueKind> editbox_kinds = {text,    logical, logical, integer, integer, integer, text,
                                              bytes,   integer, integer, integer, integer, integer, logical,
                                              integer, integer, integer, bytes,   logical, integer};
const std::vector<ValueKind> button_kinds = {text, bytes, integer, integer, logical, integer, bytes, logical, integer};

// What the kit gives a new control of each kind.
const std::vector<SettingDefault> label_defaults = {
    {label_alignment, 4},         {label_word_wrap, 1},  {label_visible, 1},
    {label_opacity, 255},         {label_link_hover_colour, 0x00FF0000},
    {label_link_pressed_colour, 0x000000FF},
};
// The password character's default is the text "*"; the integer beside it is 0.
const std::vector<SettingDefault> editbox_defaults = {
    {editbox_multi_line, 1},
    {editbox_auto_wrap, 1},
    {editbox_password_character, 0, "*"},
    {editbox_font, 3},
    {editbox_visible, 1},
    {editbox_opacity, 255},
    {editbox_caret_colour, static_cast<std::int32_t>(0xFF000000u)},
    {editbox_selection_colour, 0x3C0088FF},
};
const std::vector<SettingDefault> button_defaults = {{button_visible, 1}, {button_opacity, 255}};

// The kit's tables, from its start notification to its end notification.
std::unique_ptr<KitState> kit;

// Reads strictly, with the default ShortEnd::malformed: unlike the window, a control refuses a
// cut-short block.
std::optional<SettingValues> settings_of(const runtime::UnitCreation& c, const std::vector<ValueKind>& kinds,
                                         const std::vector<SettingDefault>& defaults) {
  std::optional<SettingsBlock> block = SettingsBlock::read(c.property_data, c.property_size, kinds);
  if (!block) return std::nullopt;
  return SettingValues(kinds, defaults, *block);
}

// A type whose units are controls of class T, made from their settings.
template <class T>
runtime::UnitType control_type(const char* name, const std::vector<ValueKind>& kinds,
                               const std::vector<SettingDefault>& defaults) {
  runtime::UnitType type;
  type.name = name;
  type.own_kinds = kinds;
  // The tables are captured by reference, which holds because they have static storage.
  type.create = [&kinds, &defaults](const runtime::UnitCreation& c) -> std::unique_ptr<runtime::UnitInstance> {
    // A malformed settings block fails the unit, and with it the window.
    std::optional<SettingValues> settings = settings_of(c, kinds, defaults);
    // kit is null before the start notification and after the end one.
    if (!settings || !kit || !c.parent) return nullptr;
    return std::make_unique<T>(kit->host_for(*c.parent), c, kit->events_of(c), std::move(*settings), kit->fonts());
  };
  return type;
}

runtime::UnitType window_type() {
  runtime::UnitType type;
  type.name = "WindowEx";
  type.own_kinds = skin_property_kinds();
  type.create = [](const runtime::UnitCreation& c) -> std::unique_ptr<runtime::UnitInstance> {
    // A block that ends early leaves the settings after it at their defaults.
    const std::vector<ValueKind>& kinds = skin_property_kinds();
    // The same block feeds both the generic SettingValues, which the runtime reads and writes, and
    // the decoded SkinSettings.
    std::optional<SettingsBlock> block =
        SettingsBlock::read(c.property_data, c.property_size, kinds, ShortEnd::keeps_defaults);
    if (!block || !kit || !c.parent) return nullptr;
    return std::make_unique<WindowFrameUnit>(kit->host_for(*c.parent), c,
                                             SettingValues(kinds, skin_setting_defaults(), *block),
                                             read_skin_settings(*block), kit->fonts().font(1));
  };
  return type;
}

}  // namespace

// Every code gets 0; codes other than start and end are ignored.
std::int32_t skinkit_notify(std::int32_t code, runtime::RuntimeServices& services) {
  if (code == runtime::notify_end) {
    kit.reset();
    return 0;
  }
  // A repeated start while the state exists neither replaces it nor registers the types again.
  if (code != runtime::notify_start || kit) return 0;  // the kit starts once
  // The shared state is made first, before any type is registered.
  kit = std::make_unique<KitState>(services);
  services.register_unit_type(window_type());
  services.register_unit_type(control_type<Label>("LabelEx", label_kinds, label_defaults));
  services.register_unit_type(control_type<EditBox>("EditboxEx", editbox_kinds, editbox_defaults));
  services.register_unit_type(control_type<Button>("ButtonEx", button_kinds, button_defaults));
  return 0;
}

}  // namespace kit
