#include "assets/generator/built_in_picture.h"

#include "assets/generator/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessvane::assets::generator {

namespace {

constexpr int kPhoneWidth = 30;
constexpr int kPhoneHeight = 45;
// Each pixel averages an 8 × 8 grid of samples, which gives the rounded outline and the
// screen's edges their anti-aliased steps.
constexpr int kSamplesPerAxis = 8;

constexpr RoundedRect kBody{.left = 0.0, .top = 0.0, .right = 30.0, .bottom = 45.0, .radius = 5.5};
constexpr RoundedRect kScreen{.left = 2.5, .top = 6.0, .right = 27.5, .bottom = 37.5, .radius = 1.2};
constexpr RoundedRect kBar{.left = 10.0, .top = 20.5, .right = 20.0, .bottom = 23.5, .radius = 1.5};

// The colour of the phone at one point of the frame, in 0..255 per channel.
[[nodiscard]] Colour phoneSample(double x, double y) {
    const Colour white{255, 255, 255};
    if (!kBody.contains(x, y)) {
        return white;
    }

    // The screen glows orange near its upper middle, turns red further out and darkens
    // towards the bottom.
    const double screenDistance = kScreen.distance(x, y);
    // The glow's centre sits a little left of the middle, so no two halves of the screen
    // share their shades.
    const double glowX = (x - 13.0 + 0.25 * (y - 13.0)) / 13.5;
    const double glowY = (y - 13.0) / 18.0;
    const double glow = clamp01(1.0 - std::sqrt(glowX * glowX + glowY * glowY));
    const double depth = clamp01((y - kScreen.top) / (kScreen.bottom - kScreen.top));
    const Colour orange{255, 178, 60};
    const Colour red{214, 38, 22};
    // The screen's sides fall off a little, as a backlight does towards its edges.
    const double sides = 1.0 - 0.14 * std::pow(std::abs(x - 14.0) / 13.0, 2.0);
    const double fade = (1.0 - 0.72 * std::pow(depth, 1.3)) * sides;
    const Colour screenLit = scaled(mix(red, orange, smoothStep(0.0, 1.0, glow)), fade);

    if (screenDistance < 0.0) {
        Colour colour = screenLit;
        // The glass catches a faint diagonal sheen across its upper left.
        const double sheen = 0.16 * smoothStep(9.0, 0.0, x + 0.8 * (y - kScreen.top));
        colour = mix(colour, white, sheen);
        const double barDistance = kBar.distance(x, y);
        if (barDistance < 0.0) {
            const Colour dark{34, 12, 10};
            colour = mix(colour, dark, 0.92 * smoothStep(0.0, -0.6, barDistance));
        }
        return colour;
    }

    // The body is nearly black, a shade lighter at the top, with a warm spill of light
    // from the screen on the bezel around it.
    const double top = 1.0 - y / 45.0;
    const double left = 1.0 - x / 30.0;
    const double shade = 9.0 * top + 5.0 * left;
    Colour body{10.0 + shade, 10.0 + shade, 12.0 + 1.1 * shade};
    const double spill = 0.22 * std::exp(-screenDistance / 1.1);
    body = mix(body, screenLit, spill);

    // A soft light grey gloss in the upper left corner.
    const double glossX = (x - 2.5) / 10.0;
    const double glossY = (y - 2.5) / 8.0;
    const double gloss = 0.78 * std::exp(-(glossX * glossX + glossY * glossY) * 2.2);
    const Colour lightGrey{206, 208, 212};
    body = mix(body, lightGrey, gloss);

    // A thin rim just inside the outline lets the rounded edge read against the gloss.
    const double rim = 0.35 * smoothStep(-1.2, -0.2, kBody.distance(x, y)) * (1.0 - gloss);
    return mix(body, Colour{70, 70, 74}, rim);
}

[[nodiscard]] std::uint8_t toByte(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

Bytes makeBuiltInPicture() {
    // BMP rows are padded to a multiple of 4 bytes: 30 × 3 = 90 pixel bytes, then 2 zero bytes.
    constexpr std::uint32_t kRowBytes = 92;
    constexpr std::uint32_t kImageBytes = kRowBytes * kPhoneHeight;
    constexpr std::uint32_t kPixelOffset = 14 + 40;

    Bytes out;
    out.reserve(kPixelOffset + kImageBytes);
    // File header: signature, file size, two reserved words, offset of the pixel data.
    out.push_back('B');
    out.push_back('M');
    putU32(out, kPixelOffset + kImageBytes);
    putU16(out, 0);
    putU16(out, 0);
    putU32(out, kPixelOffset);
    // Information header. A positive height stores the rows bottom-up.
    putU32(out, 40);
    putU32(out, kPhoneWidth);
    putU32(out, kPhoneHeight);
    putU16(out, 1);   // planes
    putU16(out, 24);  // bits per pixel
    putU32(out, 0);   // no compression
    putU32(out, kImageBytes);
    putU32(out, 3780);  // 96 pixels per inch, as pixels per metre
    putU32(out, 3780);
    putU32(out, 0);  // colours used: none, there is no table at 24 bits
    putU32(out, 0);  // important colours

    for (int row = kPhoneHeight - 1; row >= 0; --row) {
        for (int column = 0; column < kPhoneWidth; ++column) {
            Colour sum;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const double x = column + (sx + 0.5) / kSamplesPerAxis;
                    const double y = row + (sy + 0.5) / kSamplesPerAxis;
                    const Colour sample = phoneSample(x, y);
                    sum.red += sample.red;
                    sum.green += sample.green;
                    sum.blue += sample.blue;
                }
            }
            const Colour pixel = scaled(sum, 1.0 / (kSamplesPerAxis * kSamplesPerAxis));
            out.push_back(toByte(pixel.blue));
            out.push_back(toByte(pixel.green));
            out.push_back(toByte(pixel.red));
        }
        out.push_back(0);
        out.push_back(0);
    }
    return out;
}

}  // namespace tessvane::assets::generator
