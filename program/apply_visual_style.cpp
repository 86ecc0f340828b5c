#include "program/apply_visual_style.h"

#include "style/set_visual_style.h"
#include "style/style_scheme.h"

namespace tessvane::program {

void applyVisualStyle() {
    // A style that cannot be switched on leaves the system look; nothing is reported.
    (void)style::setVisualStyle(static_cast<int>(style::StyleScheme::blue));
}

}  // namespace tessvane::program
