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

// A picture's rows turned into red, green and blue one at a time, as the resampler reaches them,
// by turn(y, rgb); the row last turned is kept, since a row shared by two target rows is asked
// for twice.
template <typename Turn>
class TurnedRows {
public:
    static constexpr std::size_t kChannels = 3;

    TurnedRows(std::size_t width, Turn turn) : m_turn(std::move(turn)), m_rgb(width * 3) {}

    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept {
        if (!m_converted || m_y != y) {
            m_turn(y, std::span<std::uint8_t>(m_rgb));
            m_y = y;
            m_converted = true;
        }
        return m_rgb.data();
    }
    static void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) noexcept {
        RgbSource::pixel(row, x, channels);
    }

private:
    mutable Turn m_turn;
    mutable std::vector<std::uint8_t> m_rgb;
    mutable std::size_t m_y = 0;
    mutable bool m_converted = false;
};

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

// A BMP's rows, each turned straight from the file.
[[nodiscard]] auto bmpRowSource(const decode::BmpRows& rows) {
    return TurnedRows(rows.width, [&rows](std::size_t y, std::span<std::uint8_t> rgb) { rows.toRgb(y, rgb); });
}

// A PCX file's rows, decoded one at a time in order.
[[nodiscard]] auto pcxRowSource(const decode::PcxRows& rows, const ResampleSettings& settings) {
    return TurnedRows(rows.width, [reader = decode::PcxRowReader(rows), &settings](
                                      std::size_t y, std::span<std::uint8_t> rgb) mutable {
        reader.toRgb(y, settings.zeroBitColour, settings.oneBitColour, rgb);
    });
}

// A JPEG's output rows, read from libjpeg in order into a band of a few rows as the resampler
// reaches them: the memory follows the width, never the height. Rows are asked for in order
// (several at once where a photo's rows are added up byte by byte); a row behind the band cannot
// be had again. Where libjpeg gives up, every row from there on is black and failed() turns true.
class JpegRowBand {
public:
    static constexpr std::size_t kChannels = 3;
    // Twice the rows one pass of PhotoRowSums adds up at once.
    static constexpr std::size_t kMostRowsAtOnce = 16;

    // Throws std::bad_alloc when there is no room for the band.
    explicit JpegRowBand(decode::JpegRowStream& stream)
        : m_stream(stream), m_rowBytes(std::size_t{stream.rowWidth()} * 3), m_band(kMostRowsAtOnce * m_rowBytes) {}

    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept { return rows(y, 1).data; }
    [[nodiscard]] RgbSource rows(std::size_t y, std::size_t count) const noexcept {
        if (!m_failed && (y < m_first || !hold(y, count))) {
            m_failed = true;
            std::fill(m_band.begin(), m_band.end(), std::uint8_t{0});
        }
        const std::size_t offset = m_failed ? 0 : (y - m_first) * m_rowBytes;
        return {.data = m_band.data() + offset, .rowBytes = m_rowBytes};
    }
    static void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) noexcept {
        RgbSource::pixel(row, x, channels);
    }

    // Reads the rows after the band to the end of the output: whether every row decoded.
    [[nodiscard]] bool readsThrough() noexcept {
        while (!m_failed && m_stream.rowsLeft() > 0) {
            const std::uint32_t count = std::min(m_stream.rowsLeft(), static_cast<std::uint32_t>(kMostRowsAtOnce));
            m_failed = !m_stream.readRows(m_band.data(), count);
            m_held = 0;
        }
        return !m_failed;
    }

private:
    // Makes rows [y, y + count) the band's, keeping those it holds and reading on.
    [[nodiscard]] bool hold(std::size_t y, std::size_t count) const noexcept {
        if (y + count <= m_first + m_held) {
            return true;
        }
        // Rows before y are not needed again: those held are dropped, those still to come read
        // and dropped a band at a time.
        if (y < m_first + m_held) {
            std::copy(m_band.begin() + static_cast<std::ptrdiff_t>((y - m_first) * m_rowBytes),
                      m_band.begin() + static_cast<std::ptrdiff_t>(m_held * m_rowBytes), m_band.begin());
            m_held -= y - m_first;
        } else {
            for (std::size_t next = m_first + m_held; next < y;) {
                const auto skipped = static_cast<std::uint32_t>(std::min(y - next, kMostRowsAtOnce));
                if (!m_stream.readRows(m_band.data(), skipped)) {
                    return false;
                }
                next += skipped;
            }
            m_held = 0;
        }
        m_first = y;
        // As many rows as the band has room for, so reads are few.
        const std::size_t wanted = std::min<std::size_t>(kMostRowsAtOnce - m_held, m_stream.rowsLeft());
        if (wanted > 0 && !m_stream.readRows(m_band.data() + m_held * m_rowBytes, static_cast<std::uint32_t>(wanted))) {
            return false;
        }
        m_held += wanted;
        return y + count <= m_first + m_held;
    }

    decode::JpegRowStream& m_stream;
    std::size_t m_rowBytes;
    mutable std::vector<std::uint8_t> m_band;
    mutable std::size_t m_first = 0;  // the output row the band starts with
    mutable std::size_t m_held = 0;   // how many rows from m_first it holds
    mutable bool m_failed = false;
};

// A still GIF's rows of indices, decoded one at a time in order by the reader and drawn through
// the image's colour table, as the indices of a GIF decoded whole are: the same sums, the same
// pixels.
class GifIndexRows {
public:
    static constexpr std::size_t kChannels = 3;

    GifIndexRows(decode::GifRowReader& reader, const decode::ColourTable& colours) : m_reader(reader) {
        std::transform(colours.begin(), colours.end(), m_colours.begin(), [](const decode::Rgb& colour) {
            return 0xFF000000U | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
        });
    }

    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept { return m_reader.indices(y); }
    void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) const noexcept {
        splitOpaque(m_colours[row[x]], channels);
    }

private:
    decode::GifRowReader& m_reader;
    std::array<std::uint32_t, 256> m_colours{};
};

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
