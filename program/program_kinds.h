#pragma once

#include "ui/runtime/kinds_in_use.h"

#include <vector>

namespace tessvane::program {

// The kinds this program's window is made of: the runtime's own, with a picture box that also
// takes a picture file dropped on it, and the boxes and the canvas described to assistive tools
// in the program's words.
[[nodiscard]] std::vector<ui::KindEntry> programKinds();

}  // namespace tessvane::program
