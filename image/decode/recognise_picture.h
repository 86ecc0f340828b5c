#pragma once

#include "base/byte_buffer.h"
#include "image/decode/decoded_picture.h"

#include <cstddef>
#include <optional>

namespace tessvane::decode {

// Recognition looks at this many bytes of the data and no more; shorter data is not a picture.
inline constexpr std::size_t kRecognitionBytes = 6;

// The kind of picture the data holds, judged from its first kRecognitionBytes bytes alone; none
// for anything that is not one of the seven kinds (PNG included) or is shorter than that.
[[nodiscard]] std::optional<PictureKind> recognisePicture(ByteSpan bytes) noexcept;

}  // namespace tessvane::decode
