// Writes random canvases as BMP files and reads them back with the program's own decoder. The
// first four bytes give the canvas: width (1 to 256), height (1 to 64) and the slack after each
// source row (0 to 15); the rest are its pixels, as many as there are. Besides the sanitizers'
// own checks, pixels that fill the canvas must give a file that decodes back to exactly them,
// and pixels that do not must give no file.

#include "image/decode/decode_picture.h"
#include "image/encode/bmp_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::int32_t width = data[0] + 1;
    const std::int32_t height = (data[2] & 0x3F) + 1;
    const std::size_t slack = data[3] & 0x0F;
    const std::span<const std::uint8_t> pixels(data + 4, size - 4);
    const auto rowBytes = 3 * static_cast<std::size_t>(width);
    const std::size_t stride = rowBytes + slack;
    const bool filled = pixels.size() >= stride * static_cast<std::size_t>(height - 1) + rowBytes;

    const tessvane::ByteBuffer file = tessvane::encode::encodeBmp24(width, height, pixels, stride);
    if (file.empty() == filled) {
        __builtin_trap();  // a filled canvas is always written, a short one never
    }
    if (!filled) {
        return 0;
    }
    const std::optional<tessvane::decode::DecodedPicture> decoded = tessvane::decode::decodePicture(file);
    if (!decoded || decoded->width != width || decoded->height != height) {
        __builtin_trap();
    }
    const auto* rgb = std::get_if<tessvane::decode::RgbPixels>(&decoded->pixels);
    if (rgb == nullptr || rgb->rgb.size() != rowBytes * static_cast<std::size_t>(height)) {
        __builtin_trap();
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const auto row = pixels.subspan(y * stride, rowBytes);
        if (!std::equal(row.begin(), row.end(), rgb->rgb.begin() + static_cast<std::ptrdiff_t>(y * rowBytes))) {
            __builtin_trap();
        }
    }
    return 0;
}
