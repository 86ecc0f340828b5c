#pragma once

#include "assets/generator/shapes.h"

#include <array>
#include <cstdint>

namespace tessvane::assets::generator {

struct PaletteEntry {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The sixteen colours of the classic VGA palette; the icon uses black, white, dark cyan,
// light grey and grey from it.
inline constexpr std::array<PaletteEntry, 16> kIconPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kDarkCyan = 6;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kGrey = 8;
inline constexpr std::uint8_t kWhite = 15;
// What a point outside the icon's picture shows, next to the palette's indices.
inline constexpr int kTransparent = 16;

// The program icon's picture at one size, as shapes: a dark cyan rounded square with a white
// bar across its top and white strokes slanting below. At 16 × 16 the square fills the icon
// and its corners are transparent; at 32 × 32 and larger it sits at the lower left on a white
// ground, with a grey shadow and a light grey swirl behind it towards the upper right.
class IconDesign {
public:
    explicit IconDesign(int size);

    [[nodiscard]] int size() const { return m_size; }
    // The palette index the point (x, y) of the icon shows, or kTransparent; y runs downward.
    [[nodiscard]] int colourAt(double x, double y) const;

private:
    [[nodiscard]] int emblemColourAt(double x, double y) const;
    [[nodiscard]] bool onSwirl(double x, double y) const;

    int m_size;
    bool m_squareFillsIcon;
    double m_side;
    RoundedRect m_square;
    double m_shadowOffset;
    // The swirl: a spiral r = a + b·θ of a little over one turn around a centre in the upper
    // right, its stroke widening as it goes out.
    double m_swirlCentreX;
    double m_swirlCentreY;
    double m_swirlA;
    double m_swirlB;
    double m_swirlStroke;
};

}  // namespace tessvane::assets::generator
