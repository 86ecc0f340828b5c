#pragma once

// The picture formats this program reads, one row each; the rest of the program asks the rows.
// A new format is its decoder, its kind in PictureKind and its row here (and, when it is to be
// drawn from its file without being decoded whole, its opener in image/render/sized_picture.cpp).

#include "base/byte_buffer.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"

#include <span>
#include <string_view>

namespace tessvane::decode {

// How a kind holds its pixels: the alternative of PicturePixels, and its size against the
// picture's.
enum class PixelLayout {
    rgb,           // RgbPixels of the picture's size
    indexed,       // IndexedPixels of the picture's size
    indexedImage,  // IndexedPixels of an image no larger than the picture, at its top-left corner
    bits,          // BitPixels of the picture's size, rows of an even number of bytes
    argb,          // IconPixels of the picture's size, drawn through their alpha
};

// Everything the rest of the program asks of one picture format, in one row per PictureKind:
// how it is recognised, how it is decoded, what pixels it holds and what it is called.
struct PictureFormat {
    PictureKind kind;
    // The format as people call it, in ASCII: "JPEG", "ICO".
    std::string_view name;
    // Whether the first kRecognitionBytes bytes (recognise_picture.h) are this kind's; null for
    // a kind that starts as another one does and is told apart by that one's decoder.
    bool (*recognises)(ByteSpan first) noexcept;
    // Reads the data again from its first byte. It gives the kind its header says, which for a
    // decoder shared by a family (icon and cursor, the PCX kinds) may be another row's.
    DecodeResult<DecodedPicture> (*decode)(ByteSpan bytes);
    PixelLayout pixels;
};

// The rows, in the order of PictureKind.
[[nodiscard]] std::span<const PictureFormat> pictureFormats() noexcept;

[[nodiscard]] const PictureFormat& formatOf(PictureKind kind) noexcept;

// Whether a picture's natural size is above 0 both ways and within kMaxPixels.
[[nodiscard]] bool sizeWithinLimits(const DecodedPicture& picture) noexcept;

// Whether a picture holds exactly what its kind promises: a natural size above 0 and within
// kMaxPixels, and pixels in its row's layout, exactly as many as that size needs. Every picture
// a decoder gives does.
[[nodiscard]] bool holdsWholePixels(const DecodedPicture& picture) noexcept;

}  // namespace tessvane::decode
