#pragma once
// The window templates as the run time keeps them: the stored definitions
// with their handlers bound to the program's routines.

#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/loaded_window.h"
#include "runtime/window_template.h"

namespace runtime {

struct WindowTemplate {
  const WindowDefinition* definition;
  std::vector<BoundHandler> window_handlers;
  std::vector<std::vector<BoundHandler>> unit_handlers;  // parallel to definition->units
};

// Checks the stored data and binds every stored handler index to the
// program's routine (an index of no_handler binds nothing). Nothing when the
// data cannot be read: no data, an id of the wrong kind, a repeated window or
// unit id, a negative size, or a handler index outside the table.
std::optional<std::vector<WindowTemplate>> read_window_templates(const WindowTemplateData* data,
                                                                 const EventHandler* handlers,
                                                                 std::size_t handler_count);

}  // namespace runtime
