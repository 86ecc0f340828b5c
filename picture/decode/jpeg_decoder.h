#pragma once

#include "base/byte_buffer.h"
#include "picture/decode/decode_failure.h"
#include "picture/decode/decoded_picture.h"
#include "picture/decode/jpeg_session.h"

namespace tessvane::decode {

// Decodes a whole file's bytes, read again from the first byte.
[[nodiscard]] DecodeResult<DecodedPicture> decodeJpeg(ByteSpan bytes);

// Why a session that did not decode gave nothing, in this program's reasons.
[[nodiscard]] DecodeFailure jpegFailure(const JpegSessionResult& result);

}  // namespace tessvane::decode
