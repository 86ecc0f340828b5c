#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tessvane::decode {

// One run of libjpeg over a JPEG held in memory. Everything libjpeg does happens inside
// runJpegSession, which catches libjpeg's error exit itself; nothing in it or below it owns
// a resource that a jump out of libjpeg could leak.

enum class JpegOutcome {
    decoded,
    libraryError,    // libjpeg gave up; messageCode and stage say why and where
    frameTooLarge,   // the frame exceeds the picture limits, nothing was allocated
    tooManyScans,    // a progressive file went past the scan cap
    noOutputMemory,  // the output provider could not supply the buffer
    otherChannels,   // the output would be neither RGB, grey nor CMYK
    dataTooShort,    // the entropy-coded data could not fill the frame, nothing was allocated
};

// Where a libjpeg error struck: reading the headers up to the first scan, or the pixel data.
enum class JpegStage { header, pixels };

struct JpegSessionResult {
    JpegOutcome outcome = JpegOutcome::libraryError;
    JpegStage stage = JpegStage::header;
    int messageCode = 0;  // libjpeg's J_MESSAGE_CODE of the error, when there was one
    // The output size at full scale, libjpeg's defaults: the picture's natural size.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The output size at the scale asked for, and the first column the output holds: libjpeg
    // widens a cut to whole blocks, so it may start left of the column asked for.
    std::uint32_t scaledWidth = 0;
    std::uint32_t scaledHeight = 0;
    std::uint32_t outputLeft = 0;
};

// What part of a JPEG to decode, at which scale. The scale is 1 / scaleDenominator (1, 2, 4 or
// 8), each side of the output being the full-scale side divided and rounded up, as libjpeg
// scales while it turns blocks into pixels. The window is given in the scaled output; its rows
// are decoded exactly, its columns widened by libjpeg to whole blocks (outputLeft says where
// they start). A window of no width or height is the whole output.
struct JpegWindow {
    unsigned scaleDenominator = 1;
    std::uint32_t left = 0;
    std::uint32_t top = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Gives the place for width × height × 3 bytes of output (rows of red, green, blue, top
// row first, no padding), or null when it cannot. It must not throw: it runs between libjpeg
// calls, where an exception would unwind through frames that a longjmp also crosses.
using JpegOutputProvider = std::uint8_t* (*)(void* context, std::uint32_t width, std::uint32_t height) noexcept;

// The provider that sizes the std::vector<std::uint8_t> context points at for the output; null
// when there is no memory for it. The session has checked the frame against the limits already.
[[nodiscard]] std::uint8_t* provideOutputVector(void* context, std::uint32_t width, std::uint32_t height) noexcept;

// Decodes the bytes with every decompression parameter at libjpeg's default; CMYK output
// (from CMYK and YCCK files) is turned into red, green and blue by the ink rule of
// jpeg_session.cpp. The provider is
// called once, after the frame has been checked against the limits and libjpeg has taken its
// working memory, and before any pixel is decoded.
[[nodiscard]] JpegSessionResult runJpegSession(const std::uint8_t* data, std::size_t size,
                                               JpegOutputProvider provideOutput, void* context) noexcept;

// The same for the window of the output at its scale: the provider is asked for the window's
// rows of the widened columns. The checks against the limits and the data present are those of
// the full-scale decode, so both agree on what is a picture.
[[nodiscard]] JpegSessionResult runJpegSession(const std::uint8_t* data, std::size_t size, const JpegWindow& window,
                                               JpegOutputProvider provideOutput, void* context) noexcept;

// Reads the headers only and makes every check a decode makes before its first pixel; the
// outcome is `decoded` when they all pass, and width and height are the natural size.
[[nodiscard]] JpegSessionResult readJpegHeaders(const std::uint8_t* data, std::size_t size) noexcept;

struct JpegSession;

// The window of a JPEG's output at its scale decoded a few rows at a time, in order, into room the
// caller gives, so the output is never held whole: the same rows, checks and outcomes as
// runJpegSession. Each step is a run of libjpeg of its own that catches libjpeg's error exit
// itself, so an error comes back as a failed step and never crosses the caller's frames.
class JpegRowStream {
public:
    // Reads the headers and makes every check runJpegSession makes, then starts the decompression
    // up to the window's first row. result() says how it went: rows can be read when its outcome
    // is decoded. Throws std::bad_alloc when there is no room for libjpeg's state.
    JpegRowStream(const std::uint8_t* data, std::size_t size, const JpegWindow& window);
    ~JpegRowStream();
    JpegRowStream(const JpegRowStream&) = delete;
    JpegRowStream& operator=(const JpegRowStream&) = delete;

    // The sizes, the first column of the rows, and the outcome of the last step.
    [[nodiscard]] const JpegSessionResult& result() const noexcept;

    // The pixels of each row: the window's columns as libjpeg widened them, or the whole output
    // width. 0 when no rows follow.
    [[nodiscard]] std::uint32_t rowWidth() const noexcept;

    // How many rows of the window are still to be read; 0 once a step has failed.
    [[nodiscard]] std::uint32_t rowsLeft() const noexcept;

    // Reads the next count rows, 1 to rowsLeft(), into rgb: rowWidth() × 3 bytes of red, green and
    // blue each, one after another. False when libjpeg gives up; result() then says why, and
    // every later read fails.
    [[nodiscard]] bool readRows(std::uint8_t* rgb, std::uint32_t count) noexcept;

private:
    std::unique_ptr<JpegSession> m_session;  // at one place: libjpeg points back at it
};

}  // namespace tessvane::decode
