#pragma once

#include <cstdint>

namespace tessvane::ui {

// A template names its window and each control by a number of its own.
using WindowId = std::uint32_t;
using ControlId = std::uint32_t;

}  // namespace tessvane::ui
