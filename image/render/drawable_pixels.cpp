/*
 * Checks that a decoded picture holds at least the pixel bytes that drawing reads. The test is
 * looser than decode's holdsWholePixels: extra bytes are allowed, 1-bit rows need not have an even
 * length, and an indexed image's own size is not compared with the picture's.
 */
#include "image/render/drawable_pixels.h"

#include "image/decode/picture_formats.h"

#include <variant>

namespace tessvane::render {

// Counts rows by division, so a huge rowSize cannot overflow a product, and a rowSize of 0 is
// refused. For example, 10 bytes with 3-byte rows hold 3 rows.
bool holdsRows(std::size_t available, std::uint64_t rowSize, std::uint64_t rows) noexcept {
    return rowSize > 0 && available / rowSize >= rows;
}

bool pixelsFit(const decode::DecodedPicture& picture) noexcept {
    if (!decode::sizeWithinLimits(picture)) {
        return false;
    }
    const auto width = static_cast<std::uint64_t>(picture.width);
    const auto height = static_cast<std::uint64_t>(picture.height);
    // Pixels larger than their picture are drawn in part, an indexed image of any size where
    // it lies on the picture: only what drawing reads must be there.
    switch (decode::formatOf(picture.kind).pixels) {
        case decode::PixelLayout::rgb:
            if (const auto* rgb = std::get_if<decode::RgbPixels>(&picture.pixels)) {
                return holdsRows(rgb->rgb.size(), 3 * width, height);
            }
            return false;
        case decode::PixelLayout::indexed:
        case decode::PixelLayout::indexedImage:
            if (const auto* indexed = std::get_if<decode::IndexedPixels>(&picture.pixels)) {
                return indexed->width > 0 && indexed->height > 0 &&
                       holdsRows(indexed->indices.size(), static_cast<std::uint64_t>(indexed->width),
                                 static_cast<std::uint64_t>(indexed->height));
            }
            return false;
        case decode::PixelLayout::bits:
            if (const auto* bits = std::get_if<decode::BitPixels>(&picture.pixels)) {
                // Only the bytes that hold width bits are needed: width 10 needs 2 bytes per row,
                // and an odd row length is accepted.
                return bits->bytesPerRow > 0 && static_cast<std::uint64_t>(bits->bytesPerRow) >= (width + 7) / 8 &&
                       holdsRows(bits->bits.size(), static_cast<std::uint64_t>(bits->bytesPerRow), height);
            }
            return false;
        case decode::PixelLayout::argb:
            if (const auto* icon = std::get_if<decode::IconPixels>(&picture.pixels)) {
                return holdsRows(icon->argb.size(), width, height);
            }
            return false;
    }
    return false;
}

}  // namespace tessvane::render
