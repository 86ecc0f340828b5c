#pragma once

// The closed sets of values some properties take. A property of one of these domains stores a
// number (getProperty and setProperty speak numbers); the controls read it as its enum through
// Control::property with the property's typed key, where a stored number outside the domain
// reads as the property's default.

#include <cstdint>

namespace tessvane::ui {

// Where a picture box puts its picture: at its natural size in the top-left corner, stretched
// over the client area, or centred at its natural size, shrunk proportionally when too large.
enum class DisplayMode { topLeft, stretch, centre };
// Where a background picture goes: at its natural size in the top-left corner, stretched over
// the client area, or at its natural size in the middle.
enum class BackgroundPictureMode { topLeft, stretch, centre };
enum class Alignment { left, centre, right };
enum class VerticalAlignment { top, middle, bottom };
// Borders of picture boxes, canvases and labels; only labels paint gradientFrame.
enum class BorderStyle {
    none,
    sunkenClientEdge,
    raisedDoubleFrame,
    thinSunkenEdge,
    sunkenDoubleFrame,
    singleLine,
    gradientFrame
};
// plain; raised: white one pixel right and down under the text; sunken: the text one pixel
// right and down over white; shadowed: black two pixels right and down under the text.
enum class LabelEffect { plain, raised, sunken, shadowed };
enum class GradientMode { none, leftToRight, topToBottom };
enum class StartPosition { asStored, centred, minimised, maximised };
enum class DialogType { openFile, saveFile, font, help };

// Which domain a property's number belongs to, as its kind's table records it.
enum class ValueDomain {
    none,
    displayMode,
    backgroundPictureMode,
    alignment,
    verticalAlignment,
    borderStyle,
    labelEffect,
    gradientMode,
    startPosition,
    dialogType
};

template <typename E>
struct DomainOf;

#define TESSVANE_VALUE_DOMAIN(Enum, name, last)                                          \
    template <>                                                                          \
    struct DomainOf<Enum> {                                                              \
        static constexpr ValueDomain domain = ValueDomain::name;                         \
        static constexpr std::int32_t count = static_cast<std::int32_t>(Enum::last) + 1; \
    };
TESSVANE_VALUE_DOMAIN(DisplayMode, displayMode, centre)
TESSVANE_VALUE_DOMAIN(BackgroundPictureMode, backgroundPictureMode, centre)
TESSVANE_VALUE_DOMAIN(Alignment, alignment, right)
TESSVANE_VALUE_DOMAIN(VerticalAlignment, verticalAlignment, bottom)
TESSVANE_VALUE_DOMAIN(BorderStyle, borderStyle, gradientFrame)
TESSVANE_VALUE_DOMAIN(LabelEffect, labelEffect, shadowed)
TESSVANE_VALUE_DOMAIN(GradientMode, gradientMode, topToBottom)
TESSVANE_VALUE_DOMAIN(StartPosition, startPosition, maximised)
TESSVANE_VALUE_DOMAIN(DialogType, dialogType, help)
#undef TESSVANE_VALUE_DOMAIN

template <typename E>
concept PropertyEnum = requires {
    DomainOf<E>::count;
};

// A stored number as a value of its domain; a number outside the domain gives fallback.
template <PropertyEnum E>
[[nodiscard]] constexpr E fromStored(std::int32_t number, E fallback) noexcept {
    return number >= 0 && number < DomainOf<E>::count ? static_cast<E>(number) : fallback;
}

}  // namespace tessvane::ui
