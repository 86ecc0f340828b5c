/*
 * Works out the colours the styled look paints with. A scheme number maps to a scheme, and each
 * scheme maps to a fixed frame colour. shadesFor derives every other shade from that frame colour
 * and from the platform's face colour, which it reads again on each call.
 */
#include "style/style_scheme.h"

#include "platform/colours.h"

#include <algorithm>

namespace tessvane::style {
namespace {

// The disabled frame is the face colour less this much in each of red, green and blue.
constexpr int kDisabledFrameDarkening = 0x20;

}  // namespace

QColor mixed(const QColor& from, const QColor& to, double amountOfTo) {
    // Each channel moves in a straight line and rounds half up. For example, the blue frame's red
    // of 123, mixed 0.45 toward white, gives 123 + 132 × 0.45 + 0.5 = 182.9, which truncates to
    // 182.
    const auto blend = [amountOfTo](int a, int b) { return static_cast<int>(a + (b - a) * amountOfTo + 0.5); };
    return QColor(blend(from.red(), to.red()), blend(from.green(), to.green()), blend(from.blue(), to.blue()));
}

Shades shadesFor(const QColor& frame) {
    const QColor face = platform::faceColour();
    return Shades{.frame = frame,
                  .disabledFrame = disabledFrameColour(),
                  .face = face,
                  .mark = frame.darker(175),
                  .glow = mixed(frame, Qt::white, 0.45),
                  .selection = mixed(Qt::white, frame, 0.45)};
}

std::optional<StyleScheme> styleSchemeFromNumber(int number) {
    switch (number) {
        case 1:
            return StyleScheme::blue;
        case 2:
            return StyleScheme::olive;
        case 3:
            return StyleScheme::silver;
        default:
            return std::nullopt;
    }
}

QColor schemeFrameColour(StyleScheme scheme) {
    switch (scheme) {
        case StyleScheme::blue:
            return QColor(123, 158, 189);
        case StyleScheme::olive:
            return QColor(164, 185, 127);
        case StyleScheme::silver:
            return QColor(198, 197, 215);
    }
    // Reached only for a value outside the three enumerators, which then gets the blue frame.
    return QColor(123, 158, 189);
}

QColor disabledFrameColour() {
    const QColor face = platform::faceColour();
    // Clamped at 0, so a face channel below 0x20 becomes 0 rather than negative; a channel of 240
    // gives 208.
    const auto darken = [](int channel) { return std::max(channel - kDisabledFrameDarkening, 0); };
    return QColor(darken(face.red()), darken(face.green()), darken(face.blue()));
}

}  // namespace tessvane::style
