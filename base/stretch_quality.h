#pragma once

namespace tessvane {

// How a picture is stretched: smooth (area averaging when shrinking, interpolation when
// enlarging) on screens of more than 16 bits per pixel, whole pixels dropped or repeated
// otherwise.
enum class StretchQuality { smooth, dropPixels };

}  // namespace tessvane
