#include "image/decode/recognise_picture.h"

#include "image/decode/picture_formats.h"

namespace tessvane::decode {

std::optional<PictureKind> recognisePicture(ByteSpan bytes) noexcept {
    if (bytes.size() < kRecognitionBytes) {
        return std::nullopt;
    }
    // No two kinds' first bytes agree, so the order of the rows does not matter.
    const ByteSpan first = bytes.first(kRecognitionBytes);
    for (const PictureFormat& format : pictureFormats()) {
        if (format.recognises != nullptr && format.recognises(first)) {
            return format.kind;
        }
    }
    return std::nullopt;
}

}  // namespace tessvane::decode
