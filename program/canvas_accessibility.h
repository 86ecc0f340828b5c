#pragma once

#include "ui/runtime/control.h"

#include <QAccessibleInterface>

namespace tessvane::program {

// The canvas as assistive tools see it: a canvas named "画板", described by whether it shows
// a composite or only its background. Null for a control that is no canvas.
[[nodiscard]] QAccessibleInterface* accessibleCanvas(ui::Control& control);

}  // namespace tessvane::program
