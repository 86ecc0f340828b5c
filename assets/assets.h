#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>

namespace tessvane::assets {

// The whole 4194-byte BMP file the small picture box starts with.
[[nodiscard]] QByteArray builtInPictureBytes();

// The whole ICO file of the program icon: 16 × 16, 32 × 32 and 48 × 48 images of 16 colours.
[[nodiscard]] QByteArray programIconBytes();

// One image of the program icon: width × height words 0xAARRGGBB, the colour not premultiplied,
// top row first.
struct IconImagePixels {
    int width;
    int height;
    const std::uint32_t* argb;
};

// The program icon's images, in the order of the ICO file, as its bytes decode: made when the
// program is built, so showing them decodes nothing.
[[nodiscard]] std::span<const IconImagePixels> programIconImages() noexcept;

// The program's interface face, an OpenType font with the glyphs of every text the program's
// sources hold, cut from the system's CJK face when the program is built.
[[nodiscard]] std::span<const unsigned char> interfaceFaceBytes() noexcept;

}  // namespace tessvane::assets
