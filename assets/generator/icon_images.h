#pragma once

#include "assets/generator/icon_design.h"

#include <cstdint>
#include <vector>

namespace tessvane::assets::generator {

// One 16-colour icon image as palette indices and transparency, top row first.
struct IconImage {
    int size = 0;
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;
};

// A picture of full colour with straight (not premultiplied) alpha: R, G, B, A per pixel,
// top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Gives each pixel the colour most of its samples show; at 16 colours there is nothing to
// blend edges with, so the shapes stay crisp. This is the image the ICO file holds.
[[nodiscard]] IconImage paintPaletteIcon(const IconDesign& design);

// The same image in full colour, each palette index as its colour.
[[nodiscard]] RgbaImage toRgba(const IconImage& image);

// Gives each pixel the average of its samples, so the edges are smooth: the design drawn at
// sizes where the desktop shows it large.
[[nodiscard]] RgbaImage paintSmoothIcon(const IconDesign& design);

}  // namespace tessvane::assets::generator
