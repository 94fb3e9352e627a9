#pragma once
// The stored definition of the main window.

#include <cstddef>
#include <cstdint>

#include "resolver/address_boxes.h"
#include "runtime/window_template.h"

// The window the click handler works on.
constexpr std::uint32_t main_window_id = resolver_window_id;

// The window templates of the program: the main window and its six units.
extern const runtime::WindowTemplateData window_template_data;

// The program's event handlers, indexed by the stored bindings.
extern const runtime::EventHandler program_handlers[];
extern const std::size_t program_handler_count;
