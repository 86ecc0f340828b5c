#pragma once

#include "ui/runtime/control.h"

#include <QAccessibleInterface>

namespace tessvane::program {

// A picture box as assistive tools see it: a graphic named for its use ("大图", "小图"), described
// by what it shows (the picture's kind and natural size, or that it shows none), with a press
// action that double-clicks it where a person would, so its label's handler opens the dialog.
// Null for a control that is no picture box.
[[nodiscard]] QAccessibleInterface* accessiblePictureBox(ui::Control& control);

}  // namespace tessvane::program
