#pragma once

#include "assets/generator/byte_output.h"

namespace tessvane::assets::generator {

// The 30 × 45 picture the small picture box starts with: a 24-bit, bottom-up BMP of exactly
// 4194 bytes showing the front of a phone.
[[nodiscard]] Bytes makeBuiltInPicture();

}  // namespace tessvane::assets::generator
