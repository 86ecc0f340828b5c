// Pictures decoded for the size they are drawn at. A JPEG is decoded by libjpeg straight at a
// reduced scale (its transforms make 1/2, 1/4 or 1/8 of each block's pixels at a fraction of
// the cost) and its rows go into the target's sums a band at a time as libjpeg makes them, by the
// same exact area mean as a full decode would be, with the natural picture's geometry: the two
// differ by a few levels at most, well within what smoothing a stretch leaves open, and no
// reduced picture is held. A progressive file drawn at 1/8 is read only until its DC
// coefficients are known (jpeg_session.cpp); at other scales all its scans are read, and it
// saves the transforms and the pixels, not the reading. A BMP is resampled straight from its
// file's rows, a PCX file and a still GIF that is not interlaced from their rows decoded one by
// one. Every other kind is decoded whole.
//
// A draw whose rows fail to decode part of the way down has already written the rows above into
// the caller's memory; it returns false, and the caller shows nothing of it, as it shows nothing
// of a picture a whole decode refuses. Every row of the picture is decoded for that, those below
// the part drawn too.

#include "image/render/sized_picture.h"

#include "image/decode/decode_picture.h"
#include "image/decode/jpeg_decoder.h"
#include "image/decode/jpeg_session.h"
#include "image/render/pixel_sources.h"
#include "image/decode/recognise_picture.h"
#include "image/render/separable_resample.h"
#include "image/render/side_plan.h"
#include "image/render/sized_row_sources.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tessvane::render {
namespace {

// A reduced scale is taken only where its output holds at least this many pixels for each
// target pixel along both sides. A reduced pixel is the mean of a whole block of the picture, so
// where a target pixel's edge cuts through one, the block weighs in by its mean rather than by
// the part of it inside the edge. With three or more reduced pixels to a target pixel, a
// photograph with fine texture and hard edges stays within 3 levels of the full decode drawn the
// same way, a mean below 0.3; at the coarsest scale that merely covers the target (one and a
// half reduced pixels to a target pixel) it came out 6 levels off, a mean of 1.3.
constexpr std::uint32_t kLeastReducedPixelsPerTargetPixel = 3;

[[nodiscard]] std::uint32_t scaledSide(std::int32_t side, unsigned denominator) noexcept {
    return (static_cast<std::uint32_t>(side) + denominator - 1) / denominator;
}

[[nodiscard]] bool fitsTarget(std::int32_t targetWidth, std::int32_t targetHeight) noexcept {
    return targetWidth > 0 && targetHeight > 0 && targetWidth <= kMaxTargetSide && targetHeight <= kMaxTargetSide;
}

[[nodiscard]] bool insideTarget(PixelArea part, std::int32_t targetWidth, std::int32_t targetHeight) noexcept {
    return !part.empty() && part.left >= 0 && part.top >= 0 && std::int64_t{part.left} + part.width <= targetWidth &&
           std::int64_t{part.top} + part.height <= targetHeight;
}

[[nodiscard]] bool outFits(std::span<std::uint32_t> out, std::size_t stride, PixelArea part) noexcept {
    const auto width = static_cast<std::size_t>(part.width);
    const auto height = static_cast<std::size_t>(part.height);
    return stride >= width && out.size() >= stride * (height - 1) + width;
}

// The source pixels [first, end) a side's plan reads.
struct SourceRange {
    std::size_t first = 0;
    std::size_t end = 0;
};

[[nodiscard]] SourceRange reachOf(const SidePlan& plan) noexcept {
    SourceRange range{.first = plan.spans.front().first, .end = 0};
    for (const SourceSpan& span : plan.spans) {
        range.first = std::min(range.first, span.first);
        range.end = std::max({range.end, span.first + 1, span.last + 1});
    }
    return range;
}

// Makes a plan read from a source that starts `origin` pixels into the side.
void shiftSpans(SidePlan& plan, std::size_t origin) noexcept {
    for (SourceSpan& span : plan.spans) {
        span.first -= origin;
        span.last -= origin;
    }
}

// The reason an exception met while opening a picture gives: no memory for it, or a size no
// container can hold, is an exhausted resource like any limit; anything else is a fault of the
// program's own, not of the file, and says so. Called inside a catch block.
[[nodiscard]] decode::DecodeFailure failureOfCurrentException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return decode::DecodeFailure::tooLarge;
    } catch (const std::length_error&) {
        return decode::DecodeFailure::tooLarge;
    } catch (...) {
        return decode::DecodeFailure::internalError;
    }
}

}  // namespace

// How one kind is opened for a size.
struct SizedPicture::SizedOpener {
    decode::PictureKind kind;
    decode::DecodeResult<SizedPicture> (*open)(ByteSpan bytes);
};

decode::DecodeResult<SizedPicture> SizedPicture::open(ByteSpan bytes) noexcept {
    // The kinds drawn without being decoded whole, by the kind their first bytes say (a 24-bit
    // PCX starts as pcx8 does); every other kind is decoded whole when opened.
    static constexpr std::array kOpeners{
        SizedOpener{.kind = decode::PictureKind::jpeg, .open = &SizedPicture::openJpeg},
        SizedOpener{.kind = decode::PictureKind::bmp, .open = &SizedPicture::openBmp},
        SizedOpener{.kind = decode::PictureKind::gif, .open = &SizedPicture::openGif},
        SizedOpener{.kind = decode::PictureKind::pcx8, .open = &SizedPicture::openPcx},
        SizedOpener{.kind = decode::PictureKind::pcx1, .open = &SizedPicture::openPcx},
    };
    try {
        const std::optional<decode::PictureKind> kind = decode::recognisePicture(bytes);
        const auto* opener = std::find_if(kOpeners.begin(), kOpeners.end(),
                                          [&kind](const SizedOpener& row) { return row.kind == kind; });
        return opener != kOpeners.end() ? opener->open(bytes) : openWhole(bytes);
    } catch (...) {
        return failureOfCurrentException();
    }
}

decode::DecodeResult<SizedPicture> SizedPicture::openBmp(ByteSpan bytes) {
    decode::DecodeResult<decode::BmpRows> rows = decode::openBmpRows(bytes);
    if (!rows) {
        return rows.failure();
    }
    // Both sides are within the picture limits, far below 2^31.
    SizedPicture picture(decode::PictureKind::bmp, static_cast<std::int32_t>(rows->width),
                         static_cast<std::int32_t>(rows->height));
    picture.m_bmp = std::move(rows).value();
    return picture;
}

decode::DecodeResult<SizedPicture> SizedPicture::openPcx(ByteSpan bytes) {
    decode::DecodeResult<decode::PcxRows> rows = decode::openPcxRows(bytes);
    if (!rows) {
        return rows.failure();
    }
    // Both sides come from 16-bit fields.
    SizedPicture picture(rows->kind, static_cast<std::int32_t>(rows->width), static_cast<std::int32_t>(rows->height));
    picture.m_pcx = std::move(rows).value();
    return picture;
}

decode::DecodeResult<SizedPicture> SizedPicture::openGif(ByteSpan bytes) {
    decode::DecodeResult<decode::GifRows> rows = decode::openGifRows(bytes, decode::GifPlacement::topLeft);
    if (!rows) {
        return rows.failure();
    }
    return fromGifRows(std::move(rows).value());
}

decode::DecodeResult<SizedPicture> SizedPicture::openJpeg(ByteSpan bytes) {
    const decode::JpegSessionResult headers = decode::readJpegHeaders(bytes.data(), bytes.size());
    if (headers.outcome != decode::JpegOutcome::decoded) {
        return decode::jpegFailure(headers);
    }
    // libjpeg caps both sides at 65500, so they fit a 32-bit signed size.
    SizedPicture picture(decode::PictureKind::jpeg, static_cast<std::int32_t>(headers.width),
                         static_cast<std::int32_t>(headers.height));
    picture.m_jpeg = bytes;
    return picture;
}

decode::DecodeResult<SizedPicture> SizedPicture::openWhole(ByteSpan bytes) {
    decode::DecodeResult<decode::DecodedPicture> decoded = decode::decodePictureWithReason(bytes);
    if (!decoded) {
        return decoded.failure();
    }
    return fromDecoded(std::move(decoded).value());
}

decode::DecodeResult<SizedPicture> SizedPicture::fromGifRows(decode::GifRows rows) noexcept {
    try {
        if (rows.record.interlaced) {
            // Rows 0, 8, 16 … come first and row 1 only in the last pass, so a target row would
            // need most of the image decoded before it: the indices of the part that shows are
            // decoded whole instead, and held like any other decoded picture.
            decode::DecodeResult<decode::DecodedPicture> decoded = decode::decodeGifRows(rows);
            if (!decoded) {
                return decoded.failure();
            }
            return fromDecoded(std::move(decoded).value());
        }
        // Codes that break off corrupt are found when the picture is drawn, in the one pass that
        // draws it: the draw then fails and nothing of it is shown.
        SizedPicture picture(decode::PictureKind::gif, rows.screen.width, rows.screen.height);
        picture.m_gif = std::move(rows);
        return picture;
    } catch (...) {
        return failureOfCurrentException();
    }
}

SizedPicture SizedPicture::fromDecoded(decode::DecodedPicture picture) noexcept {
    SizedPicture sized(picture.kind, picture.width, picture.height);
    sized.m_decoded = std::move(picture);
    return sized;
}

std::size_t SizedPicture::heldPixelBytes() const noexcept {
    if (!m_decoded) {
        return 0;
    }
    return std::visit(
        [](const auto& pixels) -> std::size_t {
            using Pixels = std::decay_t<decltype(pixels)>;
            if constexpr (std::is_same_v<Pixels, decode::RgbPixels>) {
                return pixels.rgb.size();
            } else if constexpr (std::is_same_v<Pixels, decode::IndexedPixels>) {
                return pixels.indices.size();
            } else if constexpr (std::is_same_v<Pixels, decode::BitPixels>) {
                return pixels.bits.size();
            } else {
                return pixels.argb.size() * sizeof(std::uint32_t);
            }
        },
        m_decoded->pixels);
}

unsigned SizedPicture::jpegScaleDenominator(std::int32_t width, std::int32_t height, std::int32_t targetWidth,
                                            std::int32_t targetHeight) noexcept {
    if (width <= targetWidth && height <= targetHeight) {
        return 1;  // nothing to leave out: full scale, exactly as decoded whole
    }
    for (const unsigned denominator : {8U, 4U, 2U}) {
        if (targetWidth > 0 && targetHeight > 0 &&
            scaledSide(width, denominator) >=
                kLeastReducedPixelsPerTargetPixel * std::uint64_t{static_cast<std::uint32_t>(targetWidth)} &&
            scaledSide(height, denominator) >=
                kLeastReducedPixelsPerTargetPixel * std::uint64_t{static_cast<std::uint32_t>(targetHeight)}) {
            return denominator;
        }
    }
    return 1;
}

PixelArea SizedPicture::coveredArea(std::int32_t targetWidth, std::int32_t targetHeight) const noexcept {
    if (m_decoded) {
        return render::coveredArea(*m_decoded, targetWidth, targetHeight);
    }
    if (!fitsTarget(targetWidth, targetHeight)) {
        return {};
    }
    if (m_gif) {
        // The image at the screen's top-left corner; the rest of the screen has no pixels.
        return coveredByImage(m_gif->area.width, m_gif->area.height, m_width, m_height, targetWidth, targetHeight);
    }
    return {.width = targetWidth, .height = targetHeight};
}

bool SizedPicture::resample(const ResampleSettings& settings, std::int32_t targetWidth, std::int32_t targetHeight,
                            PixelArea part, std::span<std::uint32_t> out, std::size_t stride) const noexcept {
    try {
        if (m_decoded) {
            return resamplePicture(*m_decoded, settings, targetWidth, targetHeight, part, out, stride);
        }
        if (!fitsTarget(targetWidth, targetHeight) || !insideTarget(part, targetWidth, targetHeight) ||
            !outFits(out, stride, part)) {
            return false;
        }
        if (m_gif) {
            // Only the image is drawn, into the part of the target it scales to.
            const PixelArea covered = coveredArea(targetWidth, targetHeight);
            if (covered.empty() || !insideTarget(part, covered.width, covered.height)) {
                return false;
            }
            decode::GifRowReader reader(*m_gif);
            resampleSeparable(GifIndexRows(reader, decode::imageColours(m_gif->record, m_gif->screen)),
                              static_cast<std::uint64_t>(m_gif->area.width),
                              static_cast<std::uint64_t>(m_gif->area.height), settings.quality,
                              static_cast<std::uint64_t>(covered.width), static_cast<std::uint64_t>(covered.height),
                              part, out.data(), stride);
            // The rows below the part are decoded too, so a picture whose codes a whole decode
            // refuses is refused here wherever they break, whatever part is drawn.
            return !reader.failed() && reader.decodesThrough();
        }
        if (m_bmp) {
            resampleSeparable(bmpRowSource(*m_bmp), m_bmp->width, m_bmp->height, settings.quality,
                              static_cast<std::uint64_t>(targetWidth), static_cast<std::uint64_t>(targetHeight), part,
                              out.data(), stride);
            return true;
        }
        if (m_pcx) {
            resampleSeparable(pcxRowSource(*m_pcx, settings), m_pcx->width, m_pcx->height, settings.quality,
                              static_cast<std::uint64_t>(targetWidth), static_cast<std::uint64_t>(targetHeight), part,
                              out.data(), stride);
            return true;
        }
        return resampleJpeg(settings, targetWidth, targetHeight, part, out, stride);
    } catch (...) {
        return false;  // no room for the reduced picture: nothing drawn
    }
}

bool SizedPicture::resampleJpeg(const ResampleSettings& settings, std::int32_t targetWidth, std::int32_t targetHeight,
                                PixelArea part, std::span<std::uint32_t> out, std::size_t stride) const {
    if (targetWidth % m_width == 0 && targetHeight % m_height == 0) {
        // Shown at its own size or a whole multiple of it (its natural size at a pixel ratio of
        // 2), each target pixel comes from the one or two picture pixels nearest it: only the rows
        // and columns the part reaches are decoded, at full scale, and drawn with the picture's
        // own geometry, so the result is the full decode's.
        SidePlan columns =
            planSide(static_cast<std::uint64_t>(m_width), static_cast<std::uint64_t>(targetWidth),
                     static_cast<std::uint64_t>(part.left),
                     static_cast<std::uint64_t>(part.left) + static_cast<std::uint64_t>(part.width), settings.quality);
        SidePlan rows =
            planSide(static_cast<std::uint64_t>(m_height), static_cast<std::uint64_t>(targetHeight),
                     static_cast<std::uint64_t>(part.top),
                     static_cast<std::uint64_t>(part.top) + static_cast<std::uint64_t>(part.height), settings.quality);
        const SourceRange across = reachOf(columns);
        const SourceRange down = reachOf(rows);
        const decode::JpegWindow window{.left = static_cast<std::uint32_t>(across.first),
                                        .top = static_cast<std::uint32_t>(down.first),
                                        .width = static_cast<std::uint32_t>(across.end - across.first),
                                        .height = static_cast<std::uint32_t>(down.end - down.first)};
        decode::JpegRowStream stream(m_jpeg.data(), m_jpeg.size(), window);
        const decode::JpegSessionResult& result = stream.result();
        if (result.outcome != decode::JpegOutcome::decoded || stream.rowsLeft() != down.end - down.first ||
            result.outputLeft > across.first || across.end - result.outputLeft > stream.rowWidth()) {
            return false;
        }
        // The rows start at the window's first row and at the column libjpeg's cut starts at.
        shiftSpans(columns, result.outputLeft);
        shiftSpans(rows, down.first);
        JpegRowBand band(stream);
        resamplePlanned(band, columns, rows, out.data(), stride);
        return band.readsThrough();
    }

    // Decoded reduced, its rows streamed into the sums as libjpeg makes them, and drawn with the
    // natural picture's geometry, as resampleReducedPicture draws a reduced picture held whole.
    const unsigned denominator = jpegScaleDenominator(m_width, m_height, targetWidth, targetHeight);
    decode::JpegRowStream stream(m_jpeg.data(), m_jpeg.size(), decode::JpegWindow{.scaleDenominator = denominator});
    const decode::JpegSessionResult& result = stream.result();
    if (result.outcome != decode::JpegOutcome::decoded || result.scaledWidth != scaledSide(m_width, denominator) ||
        result.scaledHeight != scaledSide(m_height, denominator) || stream.rowWidth() != result.scaledWidth ||
        stream.rowsLeft() != result.scaledHeight) {
        return false;
    }
    const auto left = static_cast<std::uint64_t>(part.left);
    const auto top = static_cast<std::uint64_t>(part.top);
    JpegRowBand band(stream);
    resamplePlanned(
        band,
        planReducedSide(static_cast<std::uint64_t>(m_width), denominator, static_cast<std::uint64_t>(targetWidth), left,
                        left + static_cast<std::uint64_t>(part.width), settings.quality),
        planReducedSide(static_cast<std::uint64_t>(m_height), denominator, static_cast<std::uint64_t>(targetHeight),
                        top, top + static_cast<std::uint64_t>(part.height), settings.quality),
        out.data(), stride);
    return band.readsThrough();
}

}  // namespace tessvane::render
