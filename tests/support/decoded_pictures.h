#pragma once

// Decoded pictures of each pixel layout, made from a function of each pixel's place, for the
// tests that draw and resample what the decoders give without decoding a file first.

#include "image/decode/decoded_picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tessvane::test {

// jpeg, bmp or pcx24: red, green, blue bytes, top row first.
inline decode::DecodedPicture rgbPicture(decode::PictureKind kind, int width, int height,
                                         const std::function<decode::Rgb(int x, int y)>& pixel) {
    decode::RgbPixels pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const decode::Rgb colour = pixel(x, y);
            pixels.rgb.insert(pixels.rgb.end(), {colour.red, colour.green, colour.blue});
        }
    }
    return {.kind = kind, .width = width, .height = height, .pixels = std::move(pixels)};
}

// An indexed picture of the given natural size whose image may be smaller, as a GIF's first
// image on its logical screen; every entry of the colour table comes from colour.
inline decode::DecodedPicture indexedPicture(decode::PictureKind kind, int width, int height, int imageWidth,
                                             int imageHeight, const std::function<std::uint8_t(int x, int y)>& index,
                                             const std::function<decode::Rgb(int index)>& colour) {
    decode::IndexedPixels pixels{.width = imageWidth, .height = imageHeight};
    for (int y = 0; y < imageHeight; ++y) {
        for (int x = 0; x < imageWidth; ++x) {
            pixels.indices.push_back(index(x, y));
        }
    }
    for (int i = 0; i < 256; ++i) {
        pixels.colours[static_cast<std::size_t>(i)] = colour(i);
    }
    return {.kind = kind, .width = width, .height = height, .pixels = std::move(pixels)};
}

// pcx1: one bit a pixel, most significant bit leftmost, rows padded to an even number of bytes.
inline decode::DecodedPicture bitPicture(int width, int height, const std::function<bool(int x, int y)>& bit) {
    const int bytesPerRow = (width + 15) / 16 * 2;
    decode::BitPixels pixels{.bytesPerRow = bytesPerRow,
                             .bits = std::vector<std::uint8_t>(static_cast<std::size_t>(bytesPerRow * height), 0)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (bit(x, y)) {
                pixels.bits[static_cast<std::size_t>(y * bytesPerRow + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return {.kind = decode::PictureKind::pcx1, .width = width, .height = height, .pixels = std::move(pixels)};
}

// icon or cursor: 0xAARRGGBB pixels, not premultiplied, top row first.
inline decode::DecodedPicture iconPicture(decode::PictureKind kind, int width, int height,
                                          const std::function<std::uint32_t(int x, int y)>& argb) {
    decode::IconPixels pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.argb.push_back(argb(x, y));
        }
    }
    return {.kind = kind, .width = width, .height = height, .pixels = std::move(pixels)};
}

}  // namespace tessvane::test
