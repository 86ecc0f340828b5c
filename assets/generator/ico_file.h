#pragma once

#include "assets/generator/byte_output.h"
#include "assets/generator/icon_images.h"

#include <vector>

namespace tessvane::assets::generator {

// An ICO file of 16-colour images (4 bits per pixel, a 16-entry palette, colour image and AND
// mask), in the order given.
[[nodiscard]] Bytes makeIcoFile(const std::vector<IconImage>& images);

}  // namespace tessvane::assets::generator
