// The main window as stored: the window, its six units in stored order (the
// run time builds them from the last to the first) and the one binding.
//
// Each unit's settings are the kit's stored property data; they are added
// with the kit's unit types.

#include "app/main_window.h"

#include "resolver/on_resolve_clicked.h"

namespace {

// Index of on_resolve_clicked in program_handlers.
constexpr std::int32_t resolve_clicked_handler = 0;
constexpr std::int32_t clicked_event = 0;

bool call_on_resolve_clicked(const std::int32_t*, std::int32_t, std::int32_t*) {
  on_resolve_clicked();
  return false;  // gives no result
}

runtime::UnitDefinition unit(const char* type_name, const char* name, std::uint32_t id,
                             std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height, std::vector<runtime::StoredBinding> bindings = {}) {
  return {type_name, name, id, left, top, width, height, false, false, nullptr, 0, std::move(bindings)};
}

}  // namespace

const runtime::EventHandler program_handlers[] = {call_on_resolve_clicked};
const std::size_t program_handler_count = sizeof program_handlers / sizeof program_handlers[0];

const runtime::WindowTemplateData window_template_data = {{
    {
        main_window_id,
        0x06010000,         // the window's own entry
        50, 50, 492, 273,   // stored left and top are not used: the window opens centred
        true,               // shown when loaded
        {},                 // no handler of the window's own events
        {
            // "编辑框EX2"
            unit("EditboxEx", "\xB1\xE0\xBC\xAD\xBF\xF2" "EX2", 0x16010008, 88, 98, 304, 94),
            // "标签EX2"
            unit("LabelEx", "\xB1\xEA\xC7\xA9" "EX2", 0x16010007, 8, 128, 72, 24),
            // "按钮EX1": its click runs on_resolve_clicked
            unit("ButtonEx", "\xB0\xB4\xC5\xA5" "EX1", 0x16010006, 402, 37, 72, 32,
                 {{clicked_event, resolve_clicked_handler}}),
            // "编辑框EX1"
            unit("EditboxEx", "\xB1\xE0\xBC\xAD\xBF\xF2" "EX1", 0x16010005, 88, 37, 304, 32),
            // "标签EX1"
            unit("LabelEx", "\xB1\xEA\xC7\xA9" "EX1", 0x16010004, 8, 40, 72, 24),
            // "窗口EX1": the frame skin, built first
            unit("WindowEx", "\xB4\xB0\xBF\xDA" "EX1", 0x16010003, 0, 0, 60, 60),
        },
    },
}};
