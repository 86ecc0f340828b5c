// Decodes arbitrary bytes and draws the picture into small surfaces, as the picture boxes and the
// merge do: shrunk into 100 × 100 and 30 × 45, enlarged past a small surface (only the part that
// lands on it made), both smooth and dropping pixels. Then the same through the sized path, which
// decodes a JPEG for each target (at a reduced scale, or only the part shown at its natural
// size) and draws a BMP, a PCX file or a still GIF from its rows decoded one by one: a picture
// the full decode takes must open there too, and every kind but a JPEG must draw exactly the
// full decode's pixels; a GIF the full decode refuses must open for no draw at all. Besides the sanitizers' own checks,
// every pixel the picture covers must be written, and nothing outside it.

#include "image/decode/decode_picture.h"
#include "image/render/resample_picture.h"
#include "image/render/sized_picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace {

using namespace tessvane::decode;
using namespace tessvane::render;
using tessvane::StretchQuality;

// A pixel value no resample writes: opaque pixels have alpha 255, premultiplied ones have no
// colour channel above their alpha.
constexpr std::uint32_t kUnwritten = 0x01FFFFFF;

struct Target {
    std::int32_t width;
    std::int32_t height;
    PixelArea surface;  // the part of the target that lands on the surface
};

// Whether a draw must succeed, may fail, or must fail (a GIF whose codes the full decode refuses
// opens at its headers and is refused by every draw instead).
enum class MustDraw { yes, no, never };

// Draws what the picture covers of the target's surface with resample(settings, part, out,
// stride), which must draw it when mustDraw says so; what was drawn, or nothing.
template <typename Covered, typename Resample>
std::vector<std::uint32_t> drawInto(Covered coveredOf, Resample resample, const Target& target, StretchQuality quality,
                                    MustDraw mustDraw) {
    const PixelArea covered = coveredOf(target.width, target.height);
    const std::int32_t left = std::max(covered.left, target.surface.left);
    const std::int32_t top = std::max(covered.top, target.surface.top);
    const std::int32_t right = std::min(covered.left + covered.width, target.surface.left + target.surface.width);
    const std::int32_t bottom = std::min(covered.top + covered.height, target.surface.top + target.surface.height);
    if (covered.empty() || left >= right || top >= bottom) {
        return {};
    }
    const PixelArea part{.left = left, .top = top, .width = right - left, .height = bottom - top};
    // One spare column, so a write past the part's rows shows.
    const auto stride = static_cast<std::size_t>(part.width) + 1;
    std::vector<std::uint32_t> out(stride * static_cast<std::size_t>(part.height), kUnwritten);
    const ResampleSettings settings{.quality = quality, .zeroBitColour = 0xFFFFFF, .oneBitColour = 0xD4D0C8};
    if (!resample(settings, target.width, target.height, part, out, stride)) {
        if (mustDraw == MustDraw::yes) {
            __builtin_trap();  // a covered part of a decoded picture can always be drawn
        }
        return {};
    }
    if (mustDraw == MustDraw::never) {
        __builtin_trap();  // drawn, though the full decode refuses the picture
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(part.height); ++y) {
        for (std::size_t x = 0; x < stride; ++x) {
            const bool inPart = x < static_cast<std::size_t>(part.width);
            if ((out[y * stride + x] == kUnwritten) == inPart) {
                __builtin_trap();
            }
        }
    }
    return out;
}

std::vector<Target> targetsFor(std::int32_t width, std::int32_t height) {
    return {
        {100, 100, {.width = 100, .height = 100}},
        {30, 45, {.width = 30, .height = 45}},
        // Ten times the picture's size, clipped to a surface of 40 × 40 in its middle.
        {std::min(width, 100000) * 10 % kMaxTargetSide + 1,
         std::min(height, 100000) * 10 % kMaxTargetSide + 1,
         {.left = width * 5 % kMaxTargetSide, .top = height * 5 % kMaxTargetSide, .width = 40, .height = 40}},
        // The natural size, clipped to a surface of 40 × 40 in its middle.
        {width, height, {.left = width / 2, .top = height / 2, .width = 40, .height = 40}},
    };
}

// `full` is the picture decoded whole, when it decodes.
void drawSized(tessvane::ByteSpan bytes, const std::optional<DecodedPicture>& full) {
    const bool decodes = full.has_value();
    const auto picture = SizedPicture::open(bytes);
    if (!picture) {
        if (decodes) {
            __builtin_trap();  // the headers' checks refused what the full decode takes
        }
        return;
    }
    // A JPEG decoded for the target may still fail in its pixels; a GIF's rows are decoded by
    // each draw, which fails wherever the full decode finds its codes corrupt; every other kind
    // is decoded.
    MustDraw mustDraw = decodes && picture->kind() != PictureKind::jpeg ? MustDraw::yes : MustDraw::no;
    if (!decodes && picture->kind() == PictureKind::gif) {
        mustDraw = MustDraw::never;
    }
    const auto covered = [&](std::int32_t width, std::int32_t height) { return picture->coveredArea(width, height); };
    const auto resample = [&](const ResampleSettings& settings, std::int32_t width, std::int32_t height, PixelArea part,
                              std::span<std::uint32_t> out, std::size_t stride) {
        return picture->resample(settings, width, height, part, out, stride);
    };
    const auto fullCovered = [&](std::int32_t width, std::int32_t height) { return coveredArea(*full, width, height); };
    const auto fullResample = [&](const ResampleSettings& settings, std::int32_t width, std::int32_t height,
                                  PixelArea part, std::span<std::uint32_t> out, std::size_t stride) {
        return resamplePicture(*full, settings, width, height, part, out, stride);
    };
    for (const Target& target : targetsFor(picture->width(), picture->height())) {
        for (const StretchQuality quality : {StretchQuality::smooth, StretchQuality::dropPixels}) {
            const std::vector<std::uint32_t> drawn = drawInto(covered, resample, target, quality, mustDraw);
            // Every kind but a JPEG (which may be decoded reduced) is drawn from its rows or decoded
            // whole, and must give exactly the full decode's pixels.
            if (decodes && picture->kind() != PictureKind::jpeg &&
                drawInto(fullCovered, fullResample, target, quality, MustDraw::yes) != drawn) {
                __builtin_trap();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = decodePicture(tessvane::ByteSpan(data, size));
    drawSized(tessvane::ByteSpan(data, size), picture);
    if (!picture) {
        return 0;
    }
    const auto covered = [&](std::int32_t width, std::int32_t height) { return coveredArea(*picture, width, height); };
    const auto resample = [&](const ResampleSettings& settings, std::int32_t width, std::int32_t height, PixelArea part,
                              std::span<std::uint32_t> out, std::size_t stride) {
        return resamplePicture(*picture, settings, width, height, part, out, stride);
    };
    const Target targets[] = {
        {100, 100, {.width = 100, .height = 100}},
        {30, 45, {.width = 30, .height = 45}},
        // Ten times the picture's size, clipped to a surface of 40 × 40 in its middle.
        {std::min(picture->width, 100000) * 10 % kMaxTargetSide + 1,
         std::min(picture->height, 100000) * 10 % kMaxTargetSide + 1,
         {.left = picture->width * 5 % kMaxTargetSide,
          .top = picture->height * 5 % kMaxTargetSide,
          .width = 40,
          .height = 40}},
    };
    for (const Target& target : targets) {
        drawInto(covered, resample, target, StretchQuality::smooth, MustDraw::yes);
        drawInto(covered, resample, target, StretchQuality::dropPixels, MustDraw::yes);
    }
    return 0;
}
