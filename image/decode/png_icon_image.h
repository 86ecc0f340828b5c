#pragma once

#include "base/byte_buffer.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"

#include <cstdint>

namespace tessvane::decode {

// An icon or cursor image stored as PNG, at the PNG's own size.
struct PngIconImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    IconPixels pixels;
};

// Decodes the image bytes of one icon directory entry that begin with the PNG signature. Its
// alpha channel (or tRNS colour) becomes the icon's transparency.
[[nodiscard]] DecodeResult<PngIconImage> decodePngIconImage(ByteSpan image);

}  // namespace tessvane::decode
