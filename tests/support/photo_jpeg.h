#pragma once

// JPEGs made by libjpeg's own compressor from a photograph-like picture computed in the test:
// smooth shading, fine texture of a few pixels' period, grain, and a hard edge, in every
// sampling layout a camera or an editor writes.

#include "base/byte_buffer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>  // jpeglib.h uses FILE without declaring it
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace tessvane::test {

enum class JpegLayout { colour420, colour422, colour444, grey, cmyk };
enum class JpegCoding { sequential, progressive };

struct PhotoJpeg {
    int width = 0;
    int height = 0;
    JpegLayout layout = JpegLayout::colour420;
    JpegCoding coding = JpegCoding::sequential;
    int quality = 90;
};

// One channel of the picture at (x, y): shading over the whole picture, a texture of 5 to 9
// pixels' period, grain of ±6 levels from a fixed hash, and a step of 50 levels down a third of
// the way across.
[[nodiscard]] inline std::uint8_t photoSample(int x, int y, int channel, int width) {
    const double fx = x;
    const double fy = y;
    const double shade = 100 + 60 * std::sin(fx * 0.011 + channel) * std::cos(fy * 0.013 + 2 * channel);
    const double texture = 18 * std::sin(fx * 0.9 + channel) * std::sin(fy * 0.7 + channel);
    const std::uint32_t hash = static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U ^
                               static_cast<std::uint32_t>(channel) * 83492791U;
    const double grain = static_cast<double>((hash * 2654435761U) >> 28) - 7.5;
    const double step = x >= width / 3 ? 50 : 0;
    const double value = shade + texture + grain * 0.8 + step;
    return static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, value))));
}

// Compresses into memory with libjpeg's own compressor: configure(compressor) sets the image's
// size, components and colour space and any parameter after the defaults, which it applies
// itself; fillRow(y, row) writes the samples of row y into row, input_components a pixel.
template <typename Configure, typename FillRow>
[[nodiscard]] ByteBuffer compressJpeg(Configure configure, FillRow fillRow) {
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    configure(compressor);
    jpeg_start_compress(&compressor, TRUE);
    std::vector<std::uint8_t> row(std::size_t{compressor.image_width} *
                                  static_cast<std::size_t>(compressor.input_components));
    while (compressor.next_scanline < compressor.image_height) {
        fillRow(static_cast<int>(compressor.next_scanline), row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&compressor, rows, 1);
    }
    jpeg_finish_compress(&compressor);
    ByteBuffer bytes(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    return bytes;
}

[[nodiscard]] inline ByteBuffer photoJpeg(const PhotoJpeg& photo) {
    const bool grey = photo.layout == JpegLayout::grey;
    const bool cmyk = photo.layout == JpegLayout::cmyk;
    const int components = grey ? 1 : cmyk ? 4 : 3;
    return compressJpeg(
        [&](jpeg_compress_struct& compressor) {
            compressor.image_width = static_cast<JDIMENSION>(photo.width);
            compressor.image_height = static_cast<JDIMENSION>(photo.height);
            compressor.input_components = components;
            compressor.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
            jpeg_set_defaults(&compressor);
            jpeg_set_quality(&compressor, photo.quality, TRUE);
            if (!grey && !cmyk) {
                // Luma's sampling factors; the chroma components keep 1 × 1.
                const int horizontal = photo.layout == JpegLayout::colour444 ? 1 : 2;
                const int vertical = photo.layout == JpegLayout::colour420 ? 2 : 1;
                compressor.comp_info[0].h_samp_factor = horizontal;
                compressor.comp_info[0].v_samp_factor = vertical;
            }
            if (photo.coding == JpegCoding::progressive) {
                jpeg_simple_progression(&compressor);
            }
        },
        [&](int y, std::vector<std::uint8_t>& row) {
            for (int x = 0; x < photo.width; ++x) {
                for (int c = 0; c < components; ++c) {
                    row[static_cast<std::size_t>(x * components + c)] = photoSample(x, y, c, photo.width);
                }
            }
        });
}

}  // namespace tessvane::test
