/*
 * Turns an IconDesign into pixel images by asking design.colourAt at an even grid of points inside
 * each pixel, row by row from the top. paintPaletteIcon keeps the index most of 36 samples show
 * and records the transparency beside it, toRgba expands that result through kIconPalette, and
 * paintSmoothIcon averages 64 samples per pixel into straight-alpha RGBA. Pixels are stored
 * row-major, so pixel (column, row) sits at row × size + column.
 */
#include "assets/generator/icon_images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tessvane::assets::generator {

namespace {

[[nodiscard]] std::size_t pixelCount(int size) {
    return static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
}

// Calls sample(x, y) for an evenly spaced grid of samplesPerAxis² points inside a pixel.
template <typename Sample>
void forEachSample(int column, int row, int samplesPerAxis, Sample sample) {
    // Samples sit at the centres of an n × n grid of cells: with 6 per axis, column 5 gets x =
    // 5.083, 5.25, … 5.917, so no sample falls on a pixel's border.
    for (int sy = 0; sy < samplesPerAxis; ++sy) {
        for (int sx = 0; sx < samplesPerAxis; ++sx) {
            sample(column + (sx + 0.5) / samplesPerAxis, row + (sy + 0.5) / samplesPerAxis);
        }
    }
}

}  // namespace

IconImage paintPaletteIcon(const IconDesign& design) {
    constexpr int kSamplesPerAxis = 6;
    const int size = design.size();
    IconImage image{.size = size,
                    .indices = std::vector<std::uint8_t>(pixelCount(size)),
                    .transparent = std::vector<bool>(pixelCount(size))};
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // One counter per palette index plus the one at kTransparent; colourAt only returns
            // values from 0 to 16, so the 17 slots cover every answer.
            std::array<int, kTransparent + 1> votes{};
            forEachSample(column, row, kSamplesPerAxis,
                          [&](double x, double y) { ++votes[static_cast<std::size_t>(design.colourAt(x, y))]; });
            // max_element keeps the first of equal counts, so a tie goes to the lower index: 18
            // dark cyan votes against 18 transparent ones give index 6 and an opaque pixel.
            const auto winner = static_cast<int>(std::max_element(votes.begin(), votes.end()) - votes.begin());
            const auto at = static_cast<std::size_t>(row * size + column);
            image.transparent[at] = winner == kTransparent;
            // Under a transparent mask bit the colour image holds black, so drawing through
            // the AND and XOR masks leaves the ground as it was.
            image.indices[at] = winner == kTransparent ? kBlack : static_cast<std::uint8_t>(winner);
        }
    }
    return image;
}

RgbaImage toRgba(const IconImage& image) {
    RgbaImage out{.width = image.size, .height = image.size, .rgba = {}};
    out.rgba.reserve(4 * pixelCount(image.size));
    // Transparent pixels carry kBlack from paintPaletteIcon, so they come out as 0, 0, 0 with
    // alpha 0.
    for (std::size_t at = 0; at < image.indices.size(); ++at) {
        const PaletteEntry& colour = kIconPalette[image.indices[at]];
        out.rgba.insert(out.rgba.end(), {colour.red, colour.green, colour.blue});
        out.rgba.push_back(image.transparent[at] ? 0 : 255);
    }
    return out;
}

RgbaImage paintSmoothIcon(const IconDesign& design) {
    constexpr int kSamplesPerAxis = 8;
    const int size = design.size();
    RgbaImage out{.width = size, .height = size, .rgba = {}};
    out.rgba.reserve(4 * pixelCount(size));
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Colour sum;
            int opaque = 0;
            // Samples outside the picture neither add to the sum nor count towards the alpha.
            forEachSample(column, row, kSamplesPerAxis, [&](double x, double y) {
                const int index = design.colourAt(x, y);
                if (index == kTransparent) {
                    return;
                }
                const PaletteEntry& colour = kIconPalette[static_cast<std::size_t>(index)];
                sum.red += colour.red;
                sum.green += colour.green;
                sum.blue += colour.blue;
                ++opaque;
            });
            // The colour is the average of the samples that show something; how many do is the
            // alpha, so an edge against transparency keeps its colour and fades out.
            const Colour average = opaque == 0 ? Colour{} : scaled(sum, 1.0 / opaque);
            // With no opaque samples the alpha below is 0, so whatever the default colour holds
            // stays hidden.
            for (const double channel : {average.red, average.green, average.blue}) {
                out.rgba.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 255.0))));
            }
            // Alpha is the share of opaque samples: 16 of 64 give 255 × 16 / 64 = 63.75, rounded
            // to 64.
            out.rgba.push_back(
                static_cast<std::uint8_t>(std::lround(255.0 * opaque / (kSamplesPerAxis * kSamplesPerAxis))));
        }
    }
    return out;
}

}  // namespace tessvane::assets::generator
