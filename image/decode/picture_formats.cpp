/*
 * Keeps one row per PictureKind, stored at the kind's own number, saying how the format is
 * recognised from its first bytes, which decoder reads it and which pixel layout its pictures
 * hold. recognisePicture walks the rows through pictureFormats, while formatOf jumps straight to a
 * row by kind; that only works because a compile-time check keeps the rows in enum order.
 * sizeWithinLimits and holdsWholePixels then check a decoded picture against its row: a positive
 * size within kMaxPixels, the variant alternative the layout names, and exactly as many pixel
 * bytes as that size needs.
 */
#include "image/decode/picture_formats.h"

#include "base/size_limits.h"
#include "image/decode/bmp_decoder.h"
#include "image/decode/gif_decoder.h"
#include "image/decode/icon_decoder.h"
#include "image/decode/jpeg_decoder.h"
#include "image/decode/pcx_decoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace tessvane::decode {
namespace {

// Reads prefix.size() bytes without checking the length of bytes, so each caller must pass at
// least that many. The recognisers here get kRecognitionBytes (6) bytes, and no signature is
// longer than six.
[[nodiscard]] constexpr bool startsWith(ByteSpan bytes, std::span<const std::uint8_t> prefix) noexcept {
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (bytes[i] != prefix[i]) {
            return false;
        }
    }
    return true;
}

constexpr std::array<std::uint8_t, 2> kBmpSignature{'B', 'M'};
constexpr std::array<std::uint8_t, 2> kJpegSignature{0xFF, 0xD8};
// The icon directory header: a reserved word of 0 and the type, 1 for icons, 2 for cursors.
constexpr std::array<std::uint8_t, 4> kIconSignature{0x00, 0x00, 0x01, 0x00};
constexpr std::array<std::uint8_t, 4> kCursorSignature{0x00, 0x00, 0x02, 0x00};
constexpr std::array<std::uint8_t, 6> kGif87aSignature{'G', 'I', 'F', '8', '7', 'a'};
constexpr std::array<std::uint8_t, 6> kGif89aSignature{'G', 'I', 'F', '8', '9', 'a'};
// PCX: manufacturer 0x0A, version, encoding 1 (run-length), bits per pixel.
constexpr std::uint8_t kPcxManufacturer = 0x0A;
// Version bytes 0 to 5 are accepted for 8-bit PCX; a version byte of 6 or above is not recognised.
constexpr std::uint8_t kPcxLastVersion = 5;
constexpr std::array<std::uint8_t, 4> kPcx1Signature{0x0A, 0x03, 0x01, 0x01};

// An icon or cursor file names at least one image: the 16-bit little-endian count follows.
[[nodiscard]] constexpr bool namesImages(ByteSpan first) noexcept { return first[4] != 0 || first[5] != 0; }

// Row i must have kind i, as the static_assert below checks. recognisePicture skips a row whose
// recognises is null, as pcx24's is, so that kind comes from what decodePcx reports rather than
// from recognition.
constexpr std::array kFormats{
    PictureFormat{.kind = PictureKind::jpeg,
                  .name = "JPEG",
                  .recognises = [](ByteSpan first) noexcept { return startsWith(first, kJpegSignature); },
                  .decode = decodeJpeg,
                  .pixels = PixelLayout::rgb},
    PictureFormat{.kind = PictureKind::bmp,
                  .name = "BMP",
                  .recognises = [](ByteSpan first) noexcept { return startsWith(first, kBmpSignature); },
                  .decode = decodeBmp,
                  .pixels = PixelLayout::rgb},
    PictureFormat{
        .kind = PictureKind::icon,
        .name = "ICO",
        .recognises = [](ByteSpan first) noexcept { return startsWith(first, kIconSignature) && namesImages(first); },
        .decode = decodeIcon,
        .pixels = PixelLayout::argb},
    PictureFormat{
        .kind = PictureKind::cursor,
        .name = "CUR",
        .recognises = [](ByteSpan first) noexcept { return startsWith(first, kCursorSignature) && namesImages(first); },
        .decode = decodeIcon,
        .pixels = PixelLayout::argb},
    // A still GIF is its first image on its logical screen, which may be larger.
    PictureFormat{.kind = PictureKind::gif,
                  .name = "GIF",
                  .recognises =
                      [](ByteSpan first) noexcept {
                          return startsWith(first, kGif87aSignature) || startsWith(first, kGif89aSignature);
                      },
                  .decode = decodeGif,
                  .pixels = PixelLayout::indexedImage},
    PictureFormat{.kind = PictureKind::pcx8,
                  .name = "PCX",
                  .recognises =
                      [](ByteSpan first) noexcept {
                          // Manufacturer, a version up to 5, run-length encoding and 8 bits per
                          // pixel: 0A 05 01 08 is pcx8. 0A 03 01 01 differs in its last byte and
                          // goes to the pcx1 row, so the two recognising PCX rows never both
                          // match.
                          return first[0] == kPcxManufacturer && first[1] <= kPcxLastVersion && first[2] == 0x01 &&
                                 first[3] == 0x08;
                      },
                  .decode = decodePcx,
                  .pixels = PixelLayout::indexed},
    // Monochrome PCX is recognised only with version byte 3 (PC Paintbrush 2.8 without a palette).
    PictureFormat{.kind = PictureKind::pcx1,
                  .name = "PCX",
                  .recognises = [](ByteSpan first) noexcept { return startsWith(first, kPcx1Signature); },
                  .decode = decodePcx,
                  .pixels = PixelLayout::bits},
    // Recognised as pcx8: 8 bits per pixel too, in three or four planes.
    PictureFormat{.kind = PictureKind::pcx24,
                  .name = "PCX",
                  .recognises = nullptr,
                  .decode = decodePcx,
                  .pixels = PixelLayout::rgb},
};

// formatOf finds a kind's row at the kind's own number.
constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        // A row placed out of enum order fails this check at compile time; without it, formatOf
        // would return another kind's row.
        if (static_cast<std::size_t>(kFormats[i].kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inKindOrder(), "the rows follow the order of PictureKind");

[[nodiscard]] bool holdsRowsExactly(std::size_t size, std::uint64_t rowSize, std::uint64_t rows) noexcept {
    // A row of at most 3 × 2^31 bytes times fewer than 2^31 rows stays below 2^64.
    return size == rowSize * rows;
}

}  // namespace

std::span<const PictureFormat> pictureFormats() noexcept { return kFormats; }

// Indexes the table directly, so kind must be one of the enumerators that has a row.
const PictureFormat& formatOf(PictureKind kind) noexcept { return kFormats[static_cast<std::size_t>(kind)]; }

bool sizeWithinLimits(const DecodedPicture& picture) noexcept {
    // Both sides are checked positive before the casts, so the unsigned product is the real pixel
    // count. A 0×500 picture is refused before any product is taken.
    return picture.width > 0 && picture.height > 0 &&
           static_cast<std::uint64_t>(picture.width) * static_cast<std::uint64_t>(picture.height) <= kMaxPixels;
}

bool holdsWholePixels(const DecodedPicture& picture) noexcept {
    if (!sizeWithinLimits(picture)) {
        return false;
    }
    const auto width = static_cast<std::uint64_t>(picture.width);
    const auto height = static_cast<std::uint64_t>(picture.height);
    // The layout comes from the kind's row, not from the variant, so a picture whose pixels hold a
    // different alternative from the one its layout names is refused.
    const PixelLayout layout = formatOf(picture.kind).pixels;
    switch (layout) {
        case PixelLayout::rgb: {
            const auto* rgb = std::get_if<RgbPixels>(&picture.pixels);
            // Three bytes per pixel with no row padding: a 4×2 picture needs exactly 24 bytes.
            return rgb != nullptr && holdsRowsExactly(rgb->rgb.size(), 3 * width, height);
        }
        case PixelLayout::indexed:
        case PixelLayout::indexedImage: {
            const auto* indexed = std::get_if<IndexedPixels>(&picture.pixels);
            if (indexed == nullptr || indexed->width <= 0 || indexed->height <= 0) {
                return false;
            }
            // indexed must match the picture's size. indexedImage, the GIF case, may be smaller: a
            // 40×30 image on a 100×80 screen passes and then needs exactly 1200 indices.
            const bool sizeFits = layout == PixelLayout::indexed
                                      ? indexed->width == picture.width && indexed->height == picture.height
                                      : indexed->width <= picture.width && indexed->height <= picture.height;
            return sizeFits && holdsRowsExactly(indexed->indices.size(), static_cast<std::uint64_t>(indexed->width),
                                                static_cast<std::uint64_t>(indexed->height));
        }
        case PixelLayout::bits: {
            const auto* bits = std::get_if<BitPixels>(&picture.pixels);
            // Rows must have an even byte count wide enough for one bit per pixel. Width 17 needs
            // 3 bytes, so 4 is the smallest row accepted, and 5 rows of 4 bytes need exactly 20.
            return bits != nullptr && bits->bytesPerRow > 0 && bits->bytesPerRow % 2 == 0 &&
                   static_cast<std::uint64_t>(bits->bytesPerRow) * 8 >= width &&
                   holdsRowsExactly(bits->bits.size(), static_cast<std::uint64_t>(bits->bytesPerRow), height);
        }
        case PixelLayout::argb: {
            const auto* icon = std::get_if<IconPixels>(&picture.pixels);
            return icon != nullptr && holdsRowsExactly(icon->argb.size(), width, height);
        }
    }
    // Reached only for a layout value outside the enumerators.
    return false;
}

}  // namespace tessvane::decode
