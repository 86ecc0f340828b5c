#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <span>

namespace tessvane::platform {

// How a picture is stretched: smooth (area averaging when shrinking, interpolation when
// enlarging) on screens of more than 16 bits per pixel, whole pixels dropped or repeated
// otherwise.
enum class StretchQuality { smooth, dropPixels };

[[nodiscard]] StretchQuality stretchQualityFor(int screenDepthBits);

// The quality for the primary screen.
[[nodiscard]] StretchQuality screenStretchQuality();

// A copy of image scaled to exactly size, proportions not kept. An empty image for an empty
// size.
[[nodiscard]] QImage stretchedCopy(const QImage& image, QSize size, StretchQuality quality);

// The smooth shrink of 24-bit pixels (red, green, blue bytes, top row first, rows of 3 × width
// bytes) straight from those bytes: each target pixel is the mean of the source area it covers,
// a partly covered source pixel counting by the part it covers. The pixels are read once and no
// full-size image is made, so a large photo costs little beyond the read. A null image when size
// is empty or larger than the source either way, or when rgb is shorter than the size says.
[[nodiscard]] QImage shrunkRgb24(int width, int height, std::span<const std::uint8_t> rgb, QSize size);

}  // namespace tessvane::platform
