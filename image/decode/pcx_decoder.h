#pragma once

#include "base/byte_buffer.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"

namespace tessvane::decode {

// Decodes pcx8 and pcx1 files; the header says which.
[[nodiscard]] DecodeResult<DecodedPicture> decodePcx(ByteSpan bytes);

}  // namespace tessvane::decode
