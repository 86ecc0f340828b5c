#pragma once

#include "assets/generator/byte_output.h"
#include "assets/generator/icon_images.h"

#include <optional>

namespace tessvane::assets::generator {

// A PNG file of 8-bit RGBA holding the image, compressed with zlib; none if zlib fails. It
// carries no time or text chunks, so the same image always gives the same bytes.
[[nodiscard]] std::optional<Bytes> makePngFile(const RgbaImage& image);

}  // namespace tessvane::assets::generator
