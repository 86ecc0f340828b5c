#pragma once

#include "base/byte_buffer.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessvane::decode {

// A BMP file's rows as they lie in its bytes, once its headers have passed every check of a
// decode: each row can be turned into red, green, blue bytes on its own, so a picture can be
// drawn straight from the file without decoding it whole first.
struct BmpRows {
    std::size_t width = 0;
    std::size_t height = 0;
    ByteSpan bytes;
    std::size_t pixelOffset = 0;
    std::size_t rowStride = 0;
    std::size_t rowPixelBytes = 0;
    std::uint16_t bitsPerPixel = 0;
    ColourTable colours{};

    // Row y of the picture, top row first, as width × 3 bytes of red, green and blue.
    void toRgb(std::size_t y, std::span<std::uint8_t> rgb) const noexcept;
};

// Reads and checks the headers and the colour table; the bytes must outlive the rows.
[[nodiscard]] DecodeResult<BmpRows> openBmpRows(ByteSpan bytes) noexcept;

// Decodes a whole file's bytes, read again from the first byte.
[[nodiscard]] DecodeResult<DecodedPicture> decodeBmp(ByteSpan bytes);

}  // namespace tessvane::decode
