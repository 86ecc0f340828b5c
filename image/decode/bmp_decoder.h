#pragma once

#include "base/byte_buffer.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"

namespace tessvane::decode {

// Decodes a whole file's bytes, read again from the first byte.
[[nodiscard]] DecodeResult<DecodedPicture> decodeBmp(ByteSpan bytes);

}  // namespace tessvane::decode
