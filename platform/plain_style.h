#pragma once

#include <QString>

namespace tessvane::platform {

// The name of the toolkit's own look that the program's visual style is built on and returns to:
// the same on every desktop, whatever the desktop's theme.
[[nodiscard]] QString plainStyleName();

// Puts the whole application in the plain look.
void usePlainStyle();

// A widget that is painted as a push button without being the toolkit's QPushButton derives from
// this as well, so the visual style recognises it by its type.
class PaintedAsPushButton {
public:
    virtual ~PaintedAsPushButton() = default;

protected:
    PaintedAsPushButton() = default;
    PaintedAsPushButton(const PaintedAsPushButton&) = default;
    PaintedAsPushButton& operator=(const PaintedAsPushButton&) = default;
};

}  // namespace tessvane::platform
