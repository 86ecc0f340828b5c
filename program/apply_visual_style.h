#pragma once

namespace tessvane::program {

// The window's created handler: switches the blue visual style on.
void applyVisualStyle();

}  // namespace tessvane::program
