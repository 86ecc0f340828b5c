// Feeds arbitrary bytes to the still GIF decoder and to a frame sequence played for a fixed
// number of steps, as an animation would: neither may crash, hang or read outside its data,
// and what they give must be consistent with the logical screen and with each other. The
// still picture and the sequence read the first image along two roads, so where that image
// sits at the screen's top-left corner both must give the same indices; and a sequence sent
// back to its first block must give its first image again.

#include "base/size_limits.h"
#include "image/decode/gif_decoder.h"
#include "image/decode/gif_frame_sequence.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <variant>

namespace {

using namespace tessvane::decode;

// More steps than any seed has images, so every seed loops back to its first block.
constexpr int kSteps = 64;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkIndexed(const IndexedPixels& pixels, std::int32_t screenWidth, std::int32_t screenHeight) {
    check(pixels.width > 0 && pixels.height > 0);
    check(pixels.width <= screenWidth && pixels.height <= screenHeight);
    check(pixels.indices.size() == static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
}

[[nodiscard]] bool sameIndexed(const IndexedPixels& a, const IndexedPixels& b) {
    return a.width == b.width && a.height == b.height && a.indices == b.indices && a.colours == b.colours;
}

[[nodiscard]] bool sameImage(const GifImage& a, const GifImage& b) {
    return a.left == b.left && a.top == b.top && sameIndexed(a.pixels, b.pixels) && a.disposal == b.disposal &&
           a.transparent == b.transparent && a.transparentIndex == b.transparentIndex &&
           a.delayCentiseconds == b.delayCentiseconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tessvane::ByteSpan bytes(data, size);

    const auto still = decodeGif(bytes);
    if (still) {
        check(still->kind == PictureKind::gif);
        check(std::uint64_t{static_cast<std::uint32_t>(still->width)} * static_cast<std::uint32_t>(still->height) <=
              tessvane::kMaxPixels);
        checkIndexed(std::get<IndexedPixels>(still->pixels), still->width, still->height);
    }

    auto sequence = GifFrameSequence::open(bytes);
    check(sequence.ok() || !still.ok());
    if (!sequence) {
        return 0;
    }
    std::optional<GifImage> first;
    for (int step = 0; step < kSteps; ++step) {
        const auto image = sequence->nextImage();
        if (image) {
            checkIndexed(image->pixels, sequence->screenWidth(), sequence->screenHeight());
            check(image->left + image->pixels.width <= sequence->screenWidth());
            check(image->top + image->pixels.height <= sequence->screenHeight());
        }
        if (step == 0 && image) {
            first = image.value();
            if (image->left == 0 && image->top == 0) {
                check(still.ok() && sameIndexed(std::get<IndexedPixels>(still->pixels), image->pixels));
            }
        }
        (void)sequence->atEndOfStream();
    }
    sequence->restart();
    const auto again = sequence->nextImage();
    check(again.ok() == first.has_value());
    if (again) {
        check(sameImage(again.value(), *first));
    }
    return 0;
}
