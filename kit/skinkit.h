#pragma once
// The skinned control kit as a library of the run time: on the start
// notification it makes its standard fonts and registers its unit types
// (WindowEx, LabelEx, EditboxEx, ButtonEx); on the end notification it lets
// them go.

#include <cstdint>

#include "runtime/library.h"

namespace kit {

std::int32_t skinkit_notify(std::int32_t code, runtime::RuntimeServices& services);

}  // namespace kit
