#pragma once

#include <QString>

namespace tessvane::platform {

// The name of the toolkit's own look that the program's visual style is built on and returns to:
// the same on every desktop, whatever the desktop's theme.
[[nodiscard]] QString plainStyleName();

// Puts the whole application in the plain look.
void usePlainStyle();

}  // namespace tessvane::platform
