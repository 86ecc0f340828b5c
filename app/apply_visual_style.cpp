#include "app/apply_visual_style.h"

#include "app/set_visual_style.h"
#include "app/style_scheme.h"

namespace tessvane::app {

void applyVisualStyle() {
    // A style that cannot be switched on leaves the system look; nothing is reported.
    (void)setVisualStyle(static_cast<int>(StyleScheme::blue));
}

}  // namespace tessvane::app
