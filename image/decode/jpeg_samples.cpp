#include "image/decode/jpeg_samples.h"

#include <cstddef>

namespace tessvane::decode {
namespace {

// Ink amounts become screen colours the plain way, without a profile: each colour is what its
// ink and the black let through. Files with an Adobe marker (Photoshop's and most others)
// store every sample inverted, 255 for no ink, so there the product of the stored values is
// the colour; other files store the ink itself. Rounded to the nearest level.
[[nodiscard]] std::uint8_t colourThroughInk(unsigned ink, unsigned black, bool storedInverted) noexcept {
    if (!storedInverted) {
        ink = 255 - ink;
        black = 255 - black;
    }
    return static_cast<std::uint8_t>((ink * black + 127) / 255);
}

}  // namespace

void convertCmykRow(const std::uint8_t* cmyk, std::uint8_t* rgb, std::uint32_t width, bool storedInverted) noexcept {
    for (std::uint32_t x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        rgb[0] = colourThroughInk(cmyk[0], cmyk[3], storedInverted);
        rgb[1] = colourThroughInk(cmyk[1], cmyk[3], storedInverted);
        rgb[2] = colourThroughInk(cmyk[2], cmyk[3], storedInverted);
    }
}

// libjpeg writes a grey row into the last third of its output row, and the expansion runs left
// to right: pixel x goes to bytes 3x..3x+2, which lie before grey value x + 1 at byte
// 2 × width + x + 1, so no value is overwritten before it has been read.
void expandGreyInPlace(std::uint8_t* row, std::uint32_t width) noexcept {
    const std::uint8_t* grey = row + std::size_t{width} * 2;
    for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint8_t value = grey[x];
        row[0] = value;
        row[1] = value;
        row[2] = value;
        row += 3;
    }
}

}  // namespace tessvane::decode
