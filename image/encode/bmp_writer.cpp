#include "image/encode/bmp_writer.h"

#include "base/checked_math.h"

#include <limits>

namespace tessvane::encode {
namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint16_t kBitsPerPixel = 24;

void putU16(ByteBuffer& out, std::size_t offset, std::uint16_t value) {
    out[offset] = static_cast<std::uint8_t>(value & 0xFFu);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void putU32(ByteBuffer& out, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[offset + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu);
    }
}

}  // namespace

ByteBuffer encodeBmp24(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> rgb,
                       std::size_t bytesPerRow) {
    if (width <= 0 || height <= 0 ||
        !fitsLimits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), 3)) {
        return {};
    }
    const auto w = static_cast<std::uint64_t>(width);
    const auto h = static_cast<std::uint64_t>(height);
    // The source must hold every row it is said to: (h - 1) whole strides and one last row.
    // Counted by division, so a huge stride cannot wrap the product around to a small size.
    if (bytesPerRow < 3 * w || rgb.size() < 3 * w || h - 1 > (rgb.size() - 3 * w) / bytesPerRow) {
        return {};
    }
    // Each row takes ((24 × width + 31) div 32) × 4 bytes: a multiple of 4.
    const std::uint64_t rowBytes = (kBitsPerPixel * w + 31) / 32 * 4;
    const std::uint64_t pixelBytes = rowBytes * h;
    // With no colour table at 24 bits, the pixel rows follow the two headers directly.
    const std::uint64_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes;
    const std::uint64_t fileBytes = pixelOffset + pixelBytes;
    if (fileBytes > std::numeric_limits<std::uint32_t>::max()) {
        return {};  // the file size field has 32 bits
    }

    ByteBuffer file(static_cast<std::size_t>(fileBytes), 0);
    // File header.
    file[0] = 'B';
    file[1] = 'M';
    putU32(file, 2, static_cast<std::uint32_t>(fileBytes));
    // Offsets 6 and 8: two reserved words, 0.
    putU32(file, 10, static_cast<std::uint32_t>(pixelOffset));
    // Information header.
    putU32(file, 14, kInfoHeaderBytes);
    putU32(file, 18, static_cast<std::uint32_t>(width));
    // A positive height: the rows run bottom-up.
    putU32(file, 22, static_cast<std::uint32_t>(height));
    putU16(file, 26, 1);  // colour planes
    putU16(file, 28, kBitsPerPixel);
    // Offset 30: compression 0, none.
    putU32(file, 34, static_cast<std::uint32_t>(pixelBytes));
    // Offsets 38 to 53: resolutions, colours used and important colours, all 0.

    // The first row in the file is the bottom row of the picture; each pixel is blue, green,
    // red. The padding bytes stay 0.
    for (std::uint64_t row = 0; row < h; ++row) {
        const std::uint8_t* source = rgb.data() + (h - 1 - row) * bytesPerRow;
        std::uint8_t* target = file.data() + pixelOffset + row * rowBytes;
        for (std::uint64_t x = 0; x < w; ++x) {
            target[3 * x] = source[3 * x + 2];
            target[3 * x + 1] = source[3 * x + 1];
            target[3 * x + 2] = source[3 * x];
        }
    }
    return file;
}

}  // namespace tessvane::encode
