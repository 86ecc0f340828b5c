#pragma once

#include "base/stretch_quality.h"
#include "image/decode/decoded_picture.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessvane::render {

// Stretching a decoded picture straight from its pixels into a rectangle: only the pixels of
// the part asked for are made, so what it costs follows the target, never the picture's
// natural size. Plain C++, so the drawing can be fuzzed and benchmarked without a toolkit.

// Smooth: each target pixel is the exact mean of the source area it covers when a side
// shrinks, an interpolation between the two nearest source pixels (centres aligned, edges
// held) when it grows. Drop pixels: each target pixel is the source pixel under its centre.
// A side whose size does not change is copied pixel for pixel either way.

struct ResampleSettings {
    StretchQuality quality = StretchQuality::smooth;
    // The colours of a two-colour picture's 0 and 1 bits, 0xRRGGBB.
    std::uint32_t zeroBitColour = 0xFFFFFF;
    std::uint32_t oneBitColour = 0x000000;
};

// A rectangle of pixels, relative to the target rectangle's top-left corner.
struct PixelArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    [[nodiscard]] bool empty() const noexcept { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// The widest or highest target rectangle drawn: far beyond any surface, and small enough that
// every weight and sum of the resampling stays exact in 64 bits.
inline constexpr std::int32_t kMaxTargetSide = std::int32_t{1} << 24;

// The part of a targetWidth × targetHeight rectangle that the picture's pixels cover: all of
// it, except for an indexed image smaller than its picture (a GIF's first image on a larger
// logical screen), which covers the part its own size scales to at the top-left corner; the
// rest of such a picture has no pixels and is left as it is. Empty when the picture cannot be
// drawn: no size, pixels that do not match it, more than kMaxPixels, or a target side outside
// 1 to kMaxTargetSide.
[[nodiscard]] PixelArea coveredArea(const decode::DecodedPicture& picture, std::int32_t targetWidth,
                                    std::int32_t targetHeight) noexcept;

// The part of a targetWidth × targetHeight rectangle that shownWidth × shownHeight pixels at the
// top-left corner of a width × height picture scale to, each side rounded to the nearest pixel:
// what coveredArea gives for an indexed image on a larger picture. The sizes are not checked.
[[nodiscard]] PixelArea coveredByImage(std::int32_t shownWidth, std::int32_t shownHeight, std::int32_t width,
                                       std::int32_t height, std::int32_t targetWidth,
                                       std::int32_t targetHeight) noexcept;

// Writes `part` of the picture stretched over a targetWidth × targetHeight rectangle into
// `out`: part.height rows of part.width pixels, `stride` pixels from one row to the next, as
// 0xAARRGGBB with the colour premultiplied by the alpha. Only icons and cursors carry an alpha
// below 255. `part` must lie inside coveredArea; false, with nothing written, when it does not,
// when out is too small, or when the picture cannot be drawn. Memory beyond out follows the
// part's width, never the picture's size.
[[nodiscard]] bool resamplePicture(const decode::DecodedPicture& picture, const ResampleSettings& settings,
                                   std::int32_t targetWidth, std::int32_t targetHeight, PixelArea part,
                                   std::span<std::uint32_t> out, std::size_t stride);

// The same for a 24-bit picture decoded at 1 / denominator of a naturalWidth × naturalHeight
// picture, each side divided and rounded up (libjpeg's reduced scales): drawn with the natural
// picture's geometry, so that a last row or column standing for fewer natural pixels weighs only
// what it stands for. The reduced picture's size must be the natural one divided so.
[[nodiscard]] bool resampleReducedPicture(const decode::DecodedPicture& reduced, std::int32_t naturalWidth,
                                          std::int32_t naturalHeight, unsigned denominator,
                                          const ResampleSettings& settings, std::int32_t targetWidth,
                                          std::int32_t targetHeight, PixelArea part, std::span<std::uint32_t> out,
                                          std::size_t stride);

// The same for width × height opaque pixels 0xFFRRGGBB, top row first, rows of width pixels
// (an animation's composed frame).
[[nodiscard]] bool resamplePixels(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels,
                                  StretchQuality quality, std::int32_t targetWidth, std::int32_t targetHeight,
                                  PixelArea part, std::span<std::uint32_t> out, std::size_t stride);

}  // namespace tessvane::render
