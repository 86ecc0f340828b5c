/*
 * Encodes an RgbaImage as a PNG of 8-bit RGBA: each row gets a leading filter byte, all rows are
 * deflated in one zlib call at best compression, and the result is wrapped in the signature and
 * the IHDR, IDAT and IEND chunks. It returns nothing when zlib fails. image.rgba must hold width ×
 * height × 4 bytes, since the rows are read by that count.
 */
#include "assets/generator/png_file.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessvane::assets::generator {

namespace {

// A chunk: length, type, data, and a CRC over the type and the data.
void putChunk(Bytes& out, std::string_view type, const Bytes& data) {
    // The length counts the data only, not the type or the CRC, so the empty IEND has length 0.
    putU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The CRC starts from zlib's initial value and runs from the type's first byte to the end of
    // the data just written.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    putU32BigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::optional<Bytes> makePngFile(const RgbaImage& image) {
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    // Each row starts with its filter type; 0 leaves the bytes as they are.
    Bytes filtered;
    // A 16 × 16 image makes 16 rows of 1 + 64 bytes, 1040 in all.
    filtered.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int row = 0; row < image.height; ++row) {
        filtered.push_back(0);
        const auto start = image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row));
        filtered.insert(filtered.end(), start, start + static_cast<std::ptrdiff_t>(rowBytes));
    }
    // compressBound gives the worst-case deflate size, so one compress2 call has room; compress2
    // then overwrites compressedSize with the length it used, which the resize keeps.
    uLongf compressedSize = compressBound(static_cast<uLong>(filtered.size()));
    Bytes compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, filtered.data(), static_cast<uLong>(filtered.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return std::nullopt;
    }
    compressed.resize(compressedSize);

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putU32BigEndian(header, static_cast<std::uint32_t>(image.width));
    putU32BigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", compressed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace tessvane::assets::generator
