#pragma once

namespace tessvane::platform {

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
