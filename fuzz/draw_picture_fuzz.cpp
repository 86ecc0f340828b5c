// Decodes arbitrary bytes and draws the picture into small surfaces, as the picture boxes and the
// merge do: shrunk into 100 × 100 and 30 × 45, enlarged past a small surface (only the part that
// lands on it made), both smooth and dropping pixels. Besides the sanitizers' own checks, every
// pixel the picture covers must be written, and nothing outside it.

#include "image/decode/decode_picture.h"
#include "image/render/resample_picture.h"

#include <cstddef>
#include <cstdint>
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

void drawInto(const DecodedPicture& picture, const Target& target, StretchQuality quality) {
    const PixelArea covered = coveredArea(picture, target.width, target.height);
    const std::int32_t left = std::max(covered.left, target.surface.left);
    const std::int32_t top = std::max(covered.top, target.surface.top);
    const std::int32_t right = std::min(covered.left + covered.width, target.surface.left + target.surface.width);
    const std::int32_t bottom = std::min(covered.top + covered.height, target.surface.top + target.surface.height);
    if (covered.empty() || left >= right || top >= bottom) {
        return;
    }
    const PixelArea part{.left = left, .top = top, .width = right - left, .height = bottom - top};
    // One spare column, so a write past the part's rows shows.
    const auto stride = static_cast<std::size_t>(part.width) + 1;
    std::vector<std::uint32_t> out(stride * static_cast<std::size_t>(part.height), kUnwritten);
    const ResampleSettings settings{.quality = quality, .zeroBitColour = 0xFFFFFF, .oneBitColour = 0xD4D0C8};
    if (!resamplePicture(picture, settings, target.width, target.height, part, out, stride)) {
        __builtin_trap();  // a covered part of a decoded picture can always be drawn
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(part.height); ++y) {
        for (std::size_t x = 0; x < stride; ++x) {
            const bool inPart = x < static_cast<std::size_t>(part.width);
            if ((out[y * stride + x] == kUnwritten) == inPart) {
                __builtin_trap();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = decodePicture(tessvane::ByteSpan(data, size));
    if (!picture) {
        return 0;
    }
    const Target targets[] = {
        {100, 100, {.width = 100, .height = 100}},
        {30, 45, {.width = 30, .height = 45}},
        // Ten times the picture's size, clipped to a surface of 40 × 40 in its middle.
        {std::min(picture->width, 100000) * 10 % kMaxTargetSide + 1,
         std::min(picture->height, 100000) * 10 % kMaxTargetSide + 1,
         {.left = picture->width * 5 % kMaxTargetSide, .top = picture->height * 5 % kMaxTargetSide, .width = 40,
          .height = 40}},
    };
    for (const Target& target : targets) {
        drawInto(*picture, target, StretchQuality::smooth);
        drawInto(*picture, target, StretchQuality::dropPixels);
    }
    return 0;
}
