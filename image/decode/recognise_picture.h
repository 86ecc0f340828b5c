#pragma once

#include "base/byte_buffer.h"
#include "image/decode/decoded_picture.h"

#include <cstddef>
#include <optional>

namespace tessvane::decode {

// Recognition looks at this many bytes of the data and no more; shorter data is not a picture.
inline constexpr std::size_t kRecognitionBytes = 6;

// The kind of picture the data holds, judged from its first kRecognitionBytes bytes alone; none
// for anything no row of picture_formats.cpp recognises (PNG included) or shorter than that.
[[nodiscard]] std::optional<PictureKind> recognisePicture(ByteSpan bytes) noexcept;

}  // namespace tessvane::decode
