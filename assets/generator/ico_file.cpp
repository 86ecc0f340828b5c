#include "assets/generator/ico_file.h"

#include <cstddef>
#include <cstdint>

namespace tessvane::assets::generator {

namespace {

[[nodiscard]] std::uint32_t rowBytes(int size, int bitsPerPixel) {
    // Both the colour rows and the mask rows are padded to a multiple of 4 bytes.
    const auto bits = static_cast<std::uint32_t>(size * bitsPerPixel);
    return (bits + 31u) / 32u * 4u;
}

[[nodiscard]] std::uint32_t iconImageBytes(int size) {
    return 40u + 16u * 4u + (rowBytes(size, 4) + rowBytes(size, 1)) * static_cast<std::uint32_t>(size);
}

void putIconImage(Bytes& out, const IconImage& image) {
    const int size = image.size;
    const std::uint32_t xorRow = rowBytes(size, 4);
    const std::uint32_t andRow = rowBytes(size, 1);
    // The information header's height counts the colour image and the mask together.
    putU32(out, 40);
    putU32(out, static_cast<std::uint32_t>(size));
    putU32(out, static_cast<std::uint32_t>(2 * size));
    putU16(out, 1);
    putU16(out, 4);
    putU32(out, 0);
    putU32(out, (xorRow + andRow) * static_cast<std::uint32_t>(size));
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);  // colours used: 0 means all 16
    putU32(out, 0);
    for (const PaletteEntry& entry : kIconPalette) {
        out.push_back(entry.blue);
        out.push_back(entry.green);
        out.push_back(entry.red);
        out.push_back(0);
    }
    // Colour image, bottom row first, two pixels per byte with the left one in the high nibble.
    for (int row = size - 1; row >= 0; --row) {
        Bytes line(xorRow, 0);
        for (int column = 0; column < size; ++column) {
            const std::uint8_t index = image.indices[static_cast<std::size_t>(row * size + column)];
            auto& byte = line[static_cast<std::size_t>(column / 2)];
            byte = static_cast<std::uint8_t>(byte | (column % 2 == 0 ? index << 4 : index));
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    // AND mask, bottom row first, most significant bit leftmost; a set bit is transparent.
    for (int row = size - 1; row >= 0; --row) {
        Bytes line(andRow, 0);
        for (int column = 0; column < size; ++column) {
            if (image.transparent[static_cast<std::size_t>(row * size + column)]) {
                auto& byte = line[static_cast<std::size_t>(column / 8)];
                byte = static_cast<std::uint8_t>(byte | (0x80u >> (column % 8)));
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
}

}  // namespace

Bytes makeIcoFile(const std::vector<IconImage>& images) {
    Bytes out;
    // Icon directory: reserved 0, type 1 (icon), number of images.
    putU16(out, 0);
    putU16(out, 1);
    putU16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = 6u + 16u * static_cast<std::uint32_t>(images.size());
    for (const IconImage& image : images) {
        const std::uint32_t bytes = iconImageBytes(image.size);
        out.push_back(static_cast<std::uint8_t>(image.size));  // width
        out.push_back(static_cast<std::uint8_t>(image.size));  // height
        out.push_back(16);                                     // colour count
        out.push_back(0);                                      // reserved
        putU16(out, 1);                                        // planes
        putU16(out, 4);                                        // bits per pixel
        putU32(out, bytes);
        putU32(out, offset);
        offset += bytes;
    }
    for (const IconImage& image : images) {
        putIconImage(out, image);
    }
    return out;
}

}  // namespace tessvane::assets::generator
