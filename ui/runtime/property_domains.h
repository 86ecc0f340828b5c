#pragma once

// The closed sets of values some properties take. A property of one of these domains stores a
// number (the numbered getProperty and setProperty speak numbers); the controls and the typed
// getProperty read it as its enum through the property's typed key, where a stored number
// outside the domain reads as the property's default.

#include <cstdint>
#include <string_view>

namespace tessvane::ui {

template <typename E>
struct DomainOf;

// The number of enumerators in a list written out as text: one more than its commas.
[[nodiscard]] consteval std::int32_t countEnumerators(std::string_view list) {
    std::int32_t count = 1;
    for (const char c : list) {
        count += c == ',' ? 1 : 0;
    }
    return count;
}

// Declares a domain once: the enum, numbered from 0 in the order written, and what the tables
// know of it, its name and its count, both taken from that one list.
#define TESSVANE_VALUE_DOMAIN(Enum, ...)                                      \
    enum class Enum { __VA_ARGS__ };                                          \
    template <>                                                               \
    struct DomainOf<Enum> {                                                   \
        static constexpr std::string_view name = #Enum;                       \
        static constexpr std::int32_t count = countEnumerators(#__VA_ARGS__); \
    }

// Where a picture box puts its picture: at its natural size in the top-left corner, stretched
// over the client area, or centred at its natural size, shrunk proportionally when too large.
TESSVANE_VALUE_DOMAIN(DisplayMode, topLeft, stretch, centre);
// Where a background picture goes: at its natural size in the top-left corner, stretched over
// the client area, or at its natural size in the middle.
TESSVANE_VALUE_DOMAIN(BackgroundPictureMode, topLeft, stretch, centre);
TESSVANE_VALUE_DOMAIN(Alignment, left, centre, right);
TESSVANE_VALUE_DOMAIN(VerticalAlignment, top, middle, bottom);
// Borders of picture boxes, canvases and labels; only labels paint gradientFrame.
TESSVANE_VALUE_DOMAIN(BorderStyle, none, sunkenClientEdge, raisedDoubleFrame, thinSunkenEdge, sunkenDoubleFrame,
                      singleLine, gradientFrame);
// plain; raised: white one pixel right and down under the text; sunken: the text one pixel
// right and down over white; shadowed: black two pixels right and down under the text.
TESSVANE_VALUE_DOMAIN(LabelEffect, plain, raised, sunken, shadowed);
TESSVANE_VALUE_DOMAIN(GradientMode, none, leftToRight, topToBottom);
TESSVANE_VALUE_DOMAIN(StartPosition, asStored, centred, minimised, maximised);
TESSVANE_VALUE_DOMAIN(DialogType, openFile, saveFile, font, help);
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
