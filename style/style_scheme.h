#pragma once

// The colours of the styled look: the frame colour of each scheme and the shades painted from it.

#include <QColor>

#include <optional>

namespace tessvane::style {

// The three colour schemes of the styled look, numbered as setVisualStyle numbers them.
enum class StyleScheme { blue = 1, olive = 2, silver = 3 };

// The scheme a number stands for, or none for a number outside 1 to 3.
[[nodiscard]] std::optional<StyleScheme> styleSchemeFromNumber(int number);

// The colour of the one-pixel frame around the controls of a scheme.
[[nodiscard]] QColor schemeFrameColour(StyleScheme scheme);

// The frame colour of a disabled control: the face colour less 0x20 in each of red, green and blue.
[[nodiscard]] QColor disabledFrameColour();

// A colour amountOfTo of the way from one colour to another.
[[nodiscard]] QColor mixed(const QColor& from, const QColor& to, double amountOfTo);

// The colours of one scheme in the current face colour, worked out where they are painted so a change of
// the face colour shows at the next paint.
struct Shades {
    QColor frame;
    QColor disabledFrame;
    QColor face;
    QColor mark;       // check marks, radio dots, arrows
    QColor glow;       // the inner line of a hovered button or a focused field
    QColor selection;  // the current entry of a drop-down list
};

[[nodiscard]] Shades shadesFor(const QColor& frame);

}  // namespace tessvane::style
