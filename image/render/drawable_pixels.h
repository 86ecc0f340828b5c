#pragma once

#include "image/decode/decoded_picture.h"

#include <cstddef>
#include <cstdint>

namespace tessvane::render {

// Whether `available` units hold `rows` rows of rowSize units; by division, so no product of
// two sizes from a file can wrap.
[[nodiscard]] bool holdsRows(std::size_t available, std::uint64_t rowSize, std::uint64_t rows) noexcept;

// Whether a picture can be drawn from its pixels: a size of at most kMaxPixels, and pixels in
// the layout its kind's row names (picture_formats.h), at least as many as that size needs.
[[nodiscard]] bool pixelsFit(const decode::DecodedPicture& picture) noexcept;

}  // namespace tessvane::render
