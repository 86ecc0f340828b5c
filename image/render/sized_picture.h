#pragma once

#include "base/byte_buffer.h"
#include "image/decode/bmp_decoder.h"
#include "image/decode/gif_decoder.h"
#include "image/decode/pcx_decoder.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"
#include "image/render/resample_picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tessvane::render {

// A picture made ready to be drawn at the size it is drawn at: its kind, its natural size, and
// what makes its pixels for a target rectangle. What it costs follows the target, not the
// picture. A JPEG keeps only a view of its bytes and is decoded again for each target, at the
// coarsest scale whose output still has several pixels for each target pixel both ways (see
// jpegScaleDenominator), its rows streamed into the resampler's sums as libjpeg makes them, so
// no more than a band of them is held; a picture no larger than its
// target is decoded at full scale, so those results are exactly the full decode's, and a
// target of the picture's own size or a whole multiple of it decodes only the rows and columns
// the part asked for reaches. A BMP or a PCX
// file is drawn straight from its file, each row decoded and turned into colours as the
// resampling reaches it, so no copy of the picture is made at all. A still GIF whose image is
// not interlaced is drawn the same way from its image's codes, row by row through its colour
// table; an interlaced one stores its rows out of order and is decoded whole, as is every other
// kind, when opened.
class SizedPicture {
public:
    // Recognises the kind and reads what the natural size needs: a JPEG's, BMP's or PCX's headers,
    // with every check a full decode makes before its first pixel, or any other kind whole.
    // The bytes must outlive the picture. Never throws: no memory is one more reason for none
    // (tooLarge), and any other exception is reported as a fault of the program (internalError).
    [[nodiscard]] static decode::DecodeResult<SizedPicture> open(ByteSpan bytes) noexcept;

    // A GIF's first image, opened as a still picture: drawn from its rows, in the bytes they were
    // opened on, or decoded whole when it is interlaced. Rows are decoded only when drawn, all of
    // them each time, straight into the target: a picture whose codes a whole decode refuses
    // (corruptData) opens, and every draw of it fails, leaving nothing to show.
    [[nodiscard]] static decode::DecodeResult<SizedPicture> fromGifRows(decode::GifRows rows) noexcept;

    // A picture already decoded whole (a still GIF's first image, as an animation reads it),
    // drawn as it is.
    [[nodiscard]] static SizedPicture fromDecoded(decode::DecodedPicture picture) noexcept;

    [[nodiscard]] decode::PictureKind kind() const noexcept { return m_kind; }
    [[nodiscard]] std::int32_t width() const noexcept { return m_width; }
    [[nodiscard]] std::int32_t height() const noexcept { return m_height; }

    // Whether drawing reads the bytes it was opened on again (a JPEG, a BMP, a PCX, a GIF drawn
    // from its rows), so they must be kept as long as the picture.
    [[nodiscard]] bool readsItsBytes() const noexcept { return !m_decoded.has_value(); }

    // The bytes of decoded pixels the picture holds between draws: none for a JPEG, BMP or PCX,
    // nor for a GIF drawn from its rows.
    [[nodiscard]] std::size_t heldPixelBytes() const noexcept;

    // The part of a targetWidth × targetHeight rectangle the picture's pixels cover, as
    // coveredArea of the decoded picture.
    [[nodiscard]] PixelArea coveredArea(std::int32_t targetWidth, std::int32_t targetHeight) const noexcept;

    // Writes `part` of the picture stretched over targetWidth × targetHeight into out, as
    // resamplePicture does; a JPEG is decoded for it, a GIF's rows too. False, with out left
    // undefined, when the pixels do not decode (anywhere in the picture, not only in the part) or
    // the part, the target or out do not fit: the caller then shows nothing of out.
    [[nodiscard]] bool resample(const ResampleSettings& settings, std::int32_t targetWidth, std::int32_t targetHeight,
                                PixelArea part, std::span<std::uint32_t> out, std::size_t stride) const noexcept;

    // The scale a picture of width × height is decoded at for a target: 1 / the result, which
    // is 1, 2, 4 or 8, the coarsest whose output (each side divided and rounded up) still has
    // three pixels for each target pixel both ways; full scale when none has, and always for a
    // picture no larger than its target.
    [[nodiscard]] static unsigned jpegScaleDenominator(std::int32_t width, std::int32_t height,
                                                       std::int32_t targetWidth, std::int32_t targetHeight) noexcept;

private:
    struct SizedOpener;

    SizedPicture(decode::PictureKind kind, std::int32_t width, std::int32_t height) noexcept
        : m_kind(kind), m_width(width), m_height(height) {}

    // Each opens one kind of data open() has recognised, reading what its natural size needs.
    [[nodiscard]] static decode::DecodeResult<SizedPicture> openBmp(ByteSpan bytes);
    [[nodiscard]] static decode::DecodeResult<SizedPicture> openPcx(ByteSpan bytes);
    [[nodiscard]] static decode::DecodeResult<SizedPicture> openGif(ByteSpan bytes);
    [[nodiscard]] static decode::DecodeResult<SizedPicture> openJpeg(ByteSpan bytes);
    // Any other data, decoded whole; what no row recognises is refused (unsupported).
    [[nodiscard]] static decode::DecodeResult<SizedPicture> openWhole(ByteSpan bytes);

    [[nodiscard]] bool resampleJpeg(const ResampleSettings& settings, std::int32_t targetWidth,
                                    std::int32_t targetHeight, PixelArea part, std::span<std::uint32_t> out,
                                    std::size_t stride) const;

    decode::PictureKind m_kind;
    std::int32_t m_width;
    std::int32_t m_height;
    ByteSpan m_jpeg;                                  // a JPEG's bytes, read again for each target
    std::optional<decode::BmpRows> m_bmp;             // a BMP's rows, in its bytes
    std::optional<decode::PcxRows> m_pcx;             // a PCX file's rows, in its bytes
    std::optional<decode::GifRows> m_gif;             // a still GIF's image, not interlaced, in its bytes
    std::optional<decode::DecodedPicture> m_decoded;  // every other kind, decoded whole
};

}  // namespace tessvane::render
