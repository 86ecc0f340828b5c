#pragma once

// The 24-bit BMP writer: the Windows BMP with the 40-byte information header, 24 bits per pixel,
// no compression, no colour table, rows bottom-up, each row padded to a multiple of 4 bytes.

#include "base/byte_buffer.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessvane::encode {

// A BMP file of width × height pixels given as red, green, blue bytes, top row first, each row
// starting bytesPerRow bytes after the one before. Empty when the pixels do not fill that size
// or the file would be larger than the pixel and allocation limits allow.
[[nodiscard]] ByteBuffer encodeBmp24(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> rgb,
                                     std::size_t bytesPerRow);

}  // namespace tessvane::encode
