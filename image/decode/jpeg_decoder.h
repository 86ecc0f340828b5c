#pragma once

#include "base/byte_buffer.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"
#include "image/decode/jpeg_session.h"

namespace tessvane::decode {

// Decodes a whole file's bytes, read again from the first byte.
[[nodiscard]] DecodeResult<DecodedPicture> decodeJpeg(ByteSpan bytes);

// Why a session that did not decode gave nothing, in this program's reasons.
[[nodiscard]] DecodeFailure jpegFailure(const JpegSessionResult& result);

}  // namespace tessvane::decode
