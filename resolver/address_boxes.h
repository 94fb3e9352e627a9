#pragma once
// Where the click handler reads the page address and writes the download
// address: two edit boxes of the main window, by the ids stored with it.

#include <cstdint>

#include "kit/property_numbers.h"

constexpr std::uint32_t resolver_window_id = 0x52010001;  // the main window
constexpr std::uint32_t address_box_id = 0x16010005;      // "编辑框EX1", the upper box
constexpr std::uint32_t result_box_id = 0x16010008;       // "编辑框EX2", the lower box

// The content of an edit box, as a whole (no sub-field).
constexpr std::int32_t edit_box_content = kit::editbox_content;
constexpr std::int32_t whole_value = -1;
