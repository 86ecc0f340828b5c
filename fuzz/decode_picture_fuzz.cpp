// Feeds arbitrary bytes to decodePicture. Besides the sanitizers' own checks, every picture
// that comes back must be whole: a natural size above 0 and within the pixel limit, and pixel
// buffers exactly as large as that size says, in the layout its kind's row promises.

#include "image/decode/decode_picture.h"
#include "image/decode/picture_formats.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = tessvane::decode::decodePicture(tessvane::ByteSpan(data, size));
    if (picture && !tessvane::decode::holdsWholePixels(*picture)) {
        __builtin_trap();
    }
    return 0;
}
