/*
 * Every entry point checks the picture or pixels, the target size, that `part` lies in what is
 * covered and that `out` holds it, before any pixel is read; only then are the pixels wrapped in a
 * reader from pixel_sources.h and handed to resampleSeparable, or, for a reduced picture, to
 * resamplePlanned with both sides planned from the natural size. coveredArea is the shared gate: a
 * picture it gives no area for is never resampled. A failed allocation while resampling turns into
 * a false return rather than an exception, so the caller simply draws nothing.
 */
#include "image/render/resample_picture.h"

#include "base/size_limits.h"
#include "image/render/drawable_pixels.h"
#include "image/render/pixel_sources.h"
#include "image/render/separable_resample.h"

#include <algorithm>
#include <array>
#include <new>
#include <variant>

// Which pixels a picture is drawn from and where they land: the checks on the picture, the
// target and the caller's memory, then one pixel reader for each way a picture holds its pixels.

namespace tessvane::render {
namespace {

// Zero, negative or over-large sides all give false; the same bounds make coveredArea empty.
[[nodiscard]] bool fitsTarget(std::int32_t targetWidth, std::int32_t targetHeight) noexcept {
    return targetWidth > 0 && targetHeight > 0 && targetWidth <= kMaxTargetSide && targetHeight <= kMaxTargetSide;
}

// The part of a side of `target` pixels that `shown` of the picture's `natural` pixels scale
// to, rounded to the nearest pixel: all of it when the image fills the side.
[[nodiscard]] std::int32_t scaledPart(std::int32_t shown, std::int32_t natural, std::int32_t target) noexcept {
    if (shown >= natural) {
        return target;
    }
    // This is shown × target / natural rounded half up, done in 64 bits because the product can
    // reach about 2^31 × 2^24. For example, shown 3, natural 4, target 10 gives (60 + 4) / 8 = 8,
    // where the exact value is 7.5.
    const std::int64_t twice = 2 * std::int64_t{shown} * target + natural;
    return static_cast<std::int32_t>(twice / (2 * std::int64_t{natural}));
}

// An empty part is never inside. The right and bottom edges are summed in 64 bits so that left +
// width cannot overflow int32.
[[nodiscard]] bool inside(PixelArea part, PixelArea area) noexcept {
    return !part.empty() && part.left >= area.left && part.top >= area.top &&
           std::int64_t{part.left} + part.width <= std::int64_t{area.left} + area.width &&
           std::int64_t{part.top} + part.height <= std::int64_t{area.top} + area.height;
}

// Callers test inside first, so height is at least 1 and height - 1 cannot wrap. The last row
// needs only its width, not a full stride: a 10 × 3 part at stride 16 needs 16 × 2 + 10 = 42
// pixels.
[[nodiscard]] bool outFits(std::span<std::uint32_t> out, std::size_t stride, PixelArea part) noexcept {
    const auto width = static_cast<std::size_t>(part.width);
    const auto height = static_cast<std::size_t>(part.height);
    return stride >= width && out.size() >= stride * (height - 1) + width;
}

// This builds the 0xFFRRGGBB entries that IndexedSource splits into channels.
[[nodiscard]] std::uint32_t opaque(const decode::Rgb& colour) noexcept {
    return 0xFF000000U | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

// It is noexcept: only bad_alloc is caught and reported as false.
template <typename Source>
[[nodiscard]] bool resampleGuarded(const Source& source, std::uint64_t width, std::uint64_t height,
                                   StretchQuality quality, std::int32_t targetWidth, std::int32_t targetHeight,
                                   PixelArea part, std::uint32_t* out, std::size_t stride) noexcept {
    try {
        resampleSeparable(source, width, height, quality, static_cast<std::uint64_t>(targetWidth),
                          static_cast<std::uint64_t>(targetHeight), part, out, stride);
        return true;
    } catch (const std::bad_alloc&) {
        return false;  // no room for a row of sums: nothing drawn
    }
}

}  // namespace

PixelArea coveredArea(const decode::DecodedPicture& picture, std::int32_t targetWidth,
                      std::int32_t targetHeight) noexcept {
    // pixelsFit holds the kMaxPixels limit and the match between the layout and the pixel count.
    if (!fitsTarget(targetWidth, targetHeight) || !pixelsFit(picture)) {
        return {};
    }
    // Only an indexed image can cover less than the whole target, when it is smaller than its
    // picture.
    if (const auto* indexed = std::get_if<decode::IndexedPixels>(&picture.pixels)) {
        return coveredByImage(indexed->width, indexed->height, picture.width, picture.height, targetWidth,
                              targetHeight);
    }
    // Every other layout covers the whole target from its top-left corner.
    return {.width = targetWidth, .height = targetHeight};
}

PixelArea coveredByImage(std::int32_t shownWidth, std::int32_t shownHeight, std::int32_t width, std::int32_t height,
                         std::int32_t targetWidth, std::int32_t targetHeight) noexcept {
    return {.width = scaledPart(shownWidth, width, targetWidth),
            .height = scaledPart(shownHeight, height, targetHeight)};
}

bool resamplePicture(const decode::DecodedPicture& picture, const ResampleSettings& settings, std::int32_t targetWidth,
                     std::int32_t targetHeight, PixelArea part, std::span<std::uint32_t> out, std::size_t stride) {
    const PixelArea covered = coveredArea(picture, targetWidth, targetHeight);
    // The short-circuit order matters: outFits relies on inside having rejected an empty part.
    if (covered.empty() || !inside(part, covered) || !outFits(out, stride, part)) {
        return false;
    }
    const auto width = static_cast<std::uint64_t>(picture.width);
    const auto height = static_cast<std::uint64_t>(picture.height);
    const StretchQuality quality = settings.quality;
    if (const auto* rgb = std::get_if<decode::RgbPixels>(&picture.pixels)) {
        return resampleGuarded(RgbSource{.data = rgb->rgb.data(), .rowBytes = 3 * static_cast<std::size_t>(width)},
                               width, height, quality, targetWidth, targetHeight, part, out.data(), stride);
    }
    if (const auto* indexed = std::get_if<decode::IndexedPixels>(&picture.pixels)) {
        // The table starts zeroed and is filled by position from the palette, so indices past the
        // palette read as black.
        std::array<std::uint32_t, 256> colours{};
        std::transform(indexed->colours.begin(), indexed->colours.end(), colours.begin(), opaque);
        // Only the part of the image that lies on the picture is drawn, into the part of the
        // target that part scales to.
        const auto shownWidth = static_cast<std::uint64_t>(std::min(indexed->width, picture.width));
        // Both sides are clipped to the picture, so an image larger than its logical screen is cut
        // rather than shrunk.
        const auto shownHeight = static_cast<std::uint64_t>(std::min(indexed->height, picture.height));
        const IndexedSource source{
            .data = indexed->indices.data(), .rowBytes = static_cast<std::size_t>(indexed->width), .colours = &colours};
        // The indexed image is stretched over covered, not over the whole target. Since covered
        // starts at 0,0, part's coordinates mean the same in both.
        return resampleGuarded(source, shownWidth, shownHeight, quality, covered.width, covered.height, part,
                               out.data(), stride);
    }
    if (const auto* bits = std::get_if<decode::BitPixels>(&picture.pixels)) {
        // A 0 bit picks zeroBitColour and a 1 bit picks oneBitColour, each made opaque by setting
        // the alpha byte.
        const BitSource source{.data = bits->bits.data(),
                               .rowBytes = static_cast<std::size_t>(bits->bytesPerRow),
                               .colours = {0xFF000000U | settings.zeroBitColour, 0xFF000000U | settings.oneBitColour}};
        return resampleGuarded(source, width, height, quality, targetWidth, targetHeight, part, out.data(), stride);
    }
    // Only this branch gives four channels, so only icons yield an alpha below 255.
    if (const auto* icon = std::get_if<decode::IconPixels>(&picture.pixels)) {
        return resampleGuarded(
            ArgbSource<true>{.data = icon->argb.data(), .rowPixels = static_cast<std::size_t>(width)}, width, height,
            quality, targetWidth, targetHeight, part, out.data(), stride);
    }
    // Any other kind of pixels cannot be drawn here.
    return false;
}

bool resampleReducedPicture(const decode::DecodedPicture& reduced, std::int32_t naturalWidth,
                            std::int32_t naturalHeight, unsigned denominator, const ResampleSettings& settings,
                            std::int32_t targetWidth, std::int32_t targetHeight, PixelArea part,
                            std::span<std::uint32_t> out, std::size_t stride) {
    const auto* rgb = std::get_if<decode::RgbPixels>(&reduced.pixels);
    // The reduced size must be the natural size divided and rounded up: a natural width of 1001 at
    // denominator 8 needs a reduced width of (1001 + 7) / 8 = 126.
    if (rgb == nullptr || denominator == 0 || naturalWidth <= 0 || naturalHeight <= 0 ||
        reduced.width !=
            static_cast<std::int32_t>((static_cast<std::uint32_t>(naturalWidth) + denominator - 1) / denominator) ||
        reduced.height !=
            static_cast<std::int32_t>((static_cast<std::uint32_t>(naturalHeight) + denominator - 1) / denominator) ||
        coveredArea(reduced, targetWidth, targetHeight).empty() ||
        !inside(part, {.width = targetWidth, .height = targetHeight}) || !outFits(out, stride, part)) {
        return false;
    }
    // After inside, part's offsets are non-negative, so these casts keep their values.
    const auto left = static_cast<std::uint64_t>(part.left);
    const auto top = static_cast<std::uint64_t>(part.top);
    try {
        // Each side is planned only for part's own range of target pixels, from the natural size
        // and the denominator.
        resamplePlanned(RgbSource{.data = rgb->rgb.data(), .rowBytes = 3 * static_cast<std::size_t>(reduced.width)},
                        planReducedSide(static_cast<std::uint64_t>(naturalWidth), denominator,
                                        static_cast<std::uint64_t>(targetWidth), left,
                                        left + static_cast<std::uint64_t>(part.width), settings.quality),
                        planReducedSide(static_cast<std::uint64_t>(naturalHeight), denominator,
                                        static_cast<std::uint64_t>(targetHeight), top,
                                        top + static_cast<std::uint64_t>(part.height), settings.quality),
                        out.data(), stride);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool resamplePixels(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels,
                    StretchQuality quality, std::int32_t targetWidth, std::int32_t targetHeight, PixelArea part,
                    std::span<std::uint32_t> out, std::size_t stride) {
    // The pixel count is multiplied in 64 bits before it is compared with kMaxPixels, and the span
    // length is checked by division in holdsRows, so neither check can wrap.
    if (width <= 0 || height <= 0 || !fitsTarget(targetWidth, targetHeight) ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels ||
        !holdsRows(pixels.size(), static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)) ||
        !inside(part, {.width = targetWidth, .height = targetHeight}) || !outFits(out, stride, part)) {
        return false;
    }
    const auto sourceWidth = static_cast<std::uint64_t>(width);
    // ArgbSource<false> reads three channels and ignores the alpha byte.
    return resampleGuarded(ArgbSource<false>{.data = pixels.data(), .rowPixels = static_cast<std::size_t>(sourceWidth)},
                           sourceWidth, static_cast<std::uint64_t>(height), quality, targetWidth, targetHeight, part,
                           out.data(), stride);
}

}  // namespace tessvane::render
