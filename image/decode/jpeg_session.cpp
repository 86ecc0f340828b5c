#include "image/decode/jpeg_session.h"

#include "base/checked_math.h"
#include "image/decode/guarded_call.h"
#include "image/decode/jpeg_samples.h"
#include "image/decode/limits.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h uses FILE without declaring it
#include <memory>
#include <vector>

#include <jpeglib.h>
// jerror.h after jpeglib.h: it then declares the J_MESSAGE_CODE values.
#include <jerror.h>

// libjpeg reports errors by calling error_exit, which must not return; this file leaves it
// with longjmp back to runGuarded. A longjmp skips destructors, so every frame it can
// cross (these functions and libjpeg's own C frames) holds only plain C structs and scalars.
// Memory libjpeg allocated belongs to its pools and goes with jpeg_destroy_decompress; the
// output buffer belongs to the caller.

namespace tessvane::decode {

// All state of one run, kept outside the frame that calls setjmp: objects of that frame
// changed after setjmp would have no defined value after the jump. A row stream keeps it between
// its guarded calls.
struct JpegSession {
    jpeg_decompress_struct decompressor;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    JpegSessionResult result;
    const std::uint8_t* data;
    std::size_t size;
    JpegOutputProvider provideOutput;
    void* context;
    JpegWindow window;
    bool headersOnly;
    // Set up to the window's first row: the output rows [top, end) are read from here on.
    bool readyForRows;
    JDIMENSION top;
    JDIMENSION end;
    // A row stream's next read: where its rows go and how many.
    std::uint8_t* rows;
    JDIMENSION rowCount;
    // One CMYK row of libjpeg's own memory, taken at the first CMYK read.
    JSAMPARRAY cmykRow;
};

namespace {

// jpeg_read_scanlines gives at most one row group per call; asking for more rows lets it
// fill as many as it can without a round trip through this loop.
constexpr JDIMENSION kRowsPerCall = 16;

using Session = JpegSession;

Session& sessionOf(j_common_ptr common) { return *static_cast<Session*>(common->client_data); }

[[noreturn]] void leaveOnError(j_common_ptr common) {
    Session& session = sessionOf(common);
    session.result.messageCode = common->err->msg_code;
    std::longjmp(session.jump, 1);
}

// Warnings (a file cut short, extra bytes between markers) and trace messages are not shown:
// the decode goes on with what libjpeg makes of the data.
void ignoreMessage(j_common_ptr, int) {}
void ignoreOutput(j_common_ptr) {}

// Called by libjpeg while it absorbs the scans of a multi-scan file.
void watchScans(j_common_ptr common) {
    Session& session = sessionOf(common);
    if (session.decompressor.input_scan_number > kJpegMaxScans) {
        session.result.outcome = JpegOutcome::tooManyScans;
        common->err->error_exit(common);
    }
}

[[nodiscard]] bool isCmyk(const jpeg_decompress_struct& decompressor) {
    return decompressor.out_color_space == JCS_CMYK && decompressor.out_color_components == 4;
}

[[nodiscard]] bool isReadableColour(const jpeg_decompress_struct& decompressor) {
    return (decompressor.out_color_space == JCS_RGB && decompressor.out_color_components == 3) ||
           (decompressor.out_color_space == JCS_GRAYSCALE && decompressor.out_color_components == 1) ||
           isCmyk(decompressor);
}

// libjpeg gives four samples a pixel for CMYK (and for YCCK, which it turns into CMYK itself),
// so each row goes through a row of libjpeg's own memory, released with the decompressor.
void readCmykPixels(Session& session, std::uint8_t* output, JDIMENSION top, JDIMENSION end) {
    jpeg_decompress_struct& decompressor = session.decompressor;
    const JDIMENSION width = decompressor.output_width;
    if (session.cmykRow == nullptr) {
        session.cmykRow =
            (*decompressor.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE, width * 4, 1);
    }
    const JSAMPARRAY cmykRow = session.cmykRow;
    const bool storedInverted = decompressor.saw_Adobe_marker != FALSE;
    while (decompressor.output_scanline < end) {
        const JDIMENSION row = decompressor.output_scanline - top;
        if (jpeg_read_scanlines(&decompressor, cmykRow, 1) == 0) {
            // As in readPixels: the memory source never suspends.
            session.result.outcome = JpegOutcome::libraryError;
            session.result.messageCode = 0;
            return;
        }
        convertCmykRow(cmykRow[0], output + std::size_t{row} * width * 3, width, storedInverted);
    }
    session.result.outcome = JpegOutcome::decoded;
}

// Whether the entropy-coded data from the first scan on could fill the frame at the least a
// Huffman-coded block costs (limits.h). The memory source holds the whole file, so what is
// left in it after the headers is all there is.
[[nodiscard]] bool entropyDataCanFill(const jpeg_decompress_struct& decompressor) {
    if (decompressor.arith_code) {
        return true;
    }
    std::uint64_t fewestBlocks = UINT64_MAX;
    for (int i = 0; i < decompressor.num_components; ++i) {
        const jpeg_component_info& component = decompressor.comp_info[i];
        fewestBlocks = std::min(fewestBlocks, std::uint64_t{component.width_in_blocks} * component.height_in_blocks);
    }
    const std::uint64_t bits = std::uint64_t{decompressor.src->bytes_in_buffer} * 8;
    return bits * kJpegLeastBlockShare >= fewestBlocks;
}

// Reads the output rows from the current one up to end into output, whose first row is the
// output row top.
void readPixels(Session& session, std::uint8_t* output, JDIMENSION top, JDIMENSION end) {
    jpeg_decompress_struct& decompressor = session.decompressor;
    const JDIMENSION width = decompressor.output_width;
    const std::size_t rowBytes = std::size_t{width} * 3;
    // Colour rows are written by libjpeg straight into the output, grey ones into the tail
    // of theirs.
    const std::size_t greyOffset = decompressor.out_color_components == 1 ? std::size_t{width} * 2 : 0;

    while (decompressor.output_scanline < end) {
        const JDIMENSION first = decompressor.output_scanline - top;
        const JDIMENSION wanted = std::min(kRowsPerCall, end - decompressor.output_scanline);
        JSAMPROW rows[kRowsPerCall];
        for (JDIMENSION i = 0; i < wanted; ++i) {
            rows[i] = output + (std::size_t{first} + i) * rowBytes + greyOffset;
        }
        const JDIMENSION got = jpeg_read_scanlines(&decompressor, rows, wanted);
        if (got == 0) {
            // Only a suspending source returns no rows, and the memory source never
            // suspends; stop rather than loop should that ever change.
            session.result.outcome = JpegOutcome::libraryError;
            session.result.messageCode = 0;
            return;
        }
        if (greyOffset != 0) {
            for (JDIMENSION i = 0; i < got; ++i) {
                expandGreyInPlace(output + (std::size_t{first} + i) * rowBytes, width);
            }
        }
    }
    session.result.outcome = JpegOutcome::decoded;
}

// The scales asked for are those libjpeg makes with its fastest reduced transforms; anything
// else is taken as full scale.
[[nodiscard]] unsigned scaleDenominatorOf(const JpegWindow& window) {
    const unsigned denominator = window.scaleDenominator;
    return denominator == 2 || denominator == 4 || denominator == 8 ? denominator : 1;
}

// Narrows the output to the window's columns. libjpeg widens the cut to whole blocks; one
// more column of blocks on each side keeps the window's own columns as the whole picture has
// them, since smoothing chroma across a cut's outer edge has no neighbours to read there.
void cutColumns(Session& session) {
    jpeg_decompress_struct& decompressor = session.decompressor;
    const JpegWindow& window = session.window;
    const std::uint64_t margin = std::uint64_t{static_cast<unsigned>(decompressor.max_h_samp_factor)} * DCTSIZE;
    const std::uint64_t outputWidth = decompressor.output_width;
    const std::uint64_t left = window.left > margin ? window.left - margin : 0;
    const std::uint64_t right = std::min(outputWidth, std::uint64_t{window.left} + window.width + margin);
    if (left >= right || (left == 0 && right == outputWidth)) {
        return;
    }
    auto offset = static_cast<JDIMENSION>(left);
    auto width = static_cast<JDIMENSION>(right - left);
    jpeg_crop_scanline(&decompressor, &offset, &width);
    session.result.outputLeft = offset;
}

// At 1/8, libjpeg makes each pixel from its block's DC coefficient alone, so a progressive
// file need only be read until every component's DC coefficients are known well enough: the
// scans of AC coefficients after that (most of the data) change nothing. The DC coefficients
// come first in a progressive file, often leaving their last bit for a later scan; a DC
// coefficient short of its Al lowest bits is off by less than 2^Al quantisation steps, and the
// pixel by less than 1/8 of that. Reading stops once that is at most one level.
[[nodiscard]] bool dcIsKnown(const jpeg_decompress_struct& decompressor) {
    for (int i = 0; i < decompressor.num_components; ++i) {
        const int missingBits = decompressor.coef_bits[i][0];
        const JQUANT_TBL* table = decompressor.comp_info[i].quant_table;
        if (missingBits < 0 || missingBits > 15 || table == nullptr ||
            ((1L << missingBits) - 1) * table->quantval[0] > 8) {
            return false;
        }
    }
    return true;
}

// Reads a progressive file in buffered mode until its DC coefficients are known (or the data
// ends); false when it goes past the scan cap. Each call of jpeg_consume_input reads on, and
// the memory source ends the data with an end-of-image marker, so the loop ends.
[[nodiscard]] bool readScansUntilDcIsKnown(Session& session) {
    jpeg_decompress_struct& decompressor = session.decompressor;
    for (;;) {
        const int status = jpeg_consume_input(&decompressor);
        if (decompressor.input_scan_number > kJpegMaxScans) {
            session.result.outcome = JpegOutcome::tooManyScans;
            return false;
        }
        if (status == JPEG_REACHED_EOI || status == JPEG_SUSPENDED ||
            (status == JPEG_SCAN_COMPLETED && dcIsKnown(decompressor))) {
            return true;
        }
    }
}

// Everything up to the window's first row: the headers and their checks, the scale, the start of
// the decompression, the cut and the rows skipped. readyForRows tells whether rows follow; when
// not, the outcome says why (decoded for a window with no rows).
void startSteps(Session& session) {
    jpeg_decompress_struct& decompressor = session.decompressor;
    jpeg_create_decompress(&decompressor);
    decompressor.mem->max_memory_to_use = kJpegMaxMemoryBytes;
    session.progress.progress_monitor = watchScans;
    decompressor.progress = &session.progress;

    // The memory source refuses empty data and, when the data ends early, supplies an
    // end-of-image marker so a file cut short decodes with what it holds.
    jpeg_mem_src(&decompressor, session.data, static_cast<unsigned long>(session.size));
    (void)jpeg_read_header(&decompressor, TRUE);

    // Every parameter stays at libjpeg's default; the output size is settled here so it can
    // be checked before anything is allocated for it.
    jpeg_calc_output_dimensions(&decompressor);
    session.result.width = decompressor.output_width;
    session.result.height = decompressor.output_height;
    if (!isReadableColour(decompressor)) {
        session.result.outcome = JpegOutcome::otherChannels;
        return;
    }
    if (!fitsLimits(decompressor.output_width, decompressor.output_height, 3)) {
        session.result.outcome = JpegOutcome::frameTooLarge;
        return;
    }
    if (!entropyDataCanFill(decompressor)) {
        session.result.outcome = JpegOutcome::dataTooShort;
        return;
    }
    if (session.headersOnly) {
        session.result.outcome = JpegOutcome::decoded;
        return;
    }

    // A smaller scale leaves libjpeg fewer pixels to make from each block; the checks above
    // stay those of the full scale.
    const JpegWindow& window = session.window;
    decompressor.scale_num = 1;
    decompressor.scale_denom = scaleDenominatorOf(window);
    jpeg_calc_output_dimensions(&decompressor);
    session.result.scaledWidth = decompressor.output_width;
    session.result.scaledHeight = decompressor.output_height;
    const bool whole = window.width == 0 || window.height == 0;
    const JDIMENSION top = whole ? 0 : std::min<JDIMENSION>(window.top, decompressor.output_height);
    const JDIMENSION end = whole ? decompressor.output_height
                                 : top + std::min<JDIMENSION>(window.height, decompressor.output_height - top);
    if (top == end) {
        session.result.outcome = JpegOutcome::decoded;
        return;
    }

    session.result.stage = JpegStage::pixels;
    const bool firstScansOnly = whole && decompressor.scale_denom == 8 && decompressor.progressive_mode;
    if (firstScansOnly) {
        // Read scan by scan, and drawn from the coefficients read so far; no smoothing guesses
        // at the coefficients not yet read, since at 1/8 only the DC ones count.
        decompressor.buffered_image = TRUE;
        decompressor.do_block_smoothing = FALSE;
    }
    // libjpeg takes its working memory here, within its limit, and reads every scan of a
    // multi-scan file (in buffered mode, none yet); the output is asked for only once that has
    // gone through, so a frame libjpeg cannot hold costs no picture-sized buffer.
    (void)jpeg_start_decompress(&decompressor);
    if (firstScansOnly) {
        if (!readScansUntilDcIsKnown(session)) {
            return;
        }
        (void)jpeg_start_output(&decompressor, decompressor.input_scan_number);
    }
    if (!whole) {
        cutColumns(session);
    }
    if (top > 0) {
        (void)jpeg_skip_scanlines(&decompressor, top);
    }
    session.top = top;
    session.end = end;
    session.readyForRows = true;
}

void decodeSteps(Session& session) {
    startSteps(session);
    if (!session.readyForRows) {
        return;
    }
    jpeg_decompress_struct& decompressor = session.decompressor;
    std::uint8_t* output = session.provideOutput(session.context, decompressor.output_width, session.end - session.top);
    if (output == nullptr) {
        session.result.outcome = JpegOutcome::noOutputMemory;
        return;
    }
    if (isCmyk(decompressor)) {
        readCmykPixels(session, output, session.top, session.end);
    } else {
        readPixels(session, output, session.top, session.end);
    }
    // The rest of the data (markers after the last scan) is not needed: the decompressor is
    // destroyed without jpeg_finish_decompress, which libjpeg allows.
}

// A row stream's next rows, from the current output row on.
void readRowSteps(Session& session) {
    const JDIMENSION first = session.decompressor.output_scanline;
    if (isCmyk(session.decompressor)) {
        readCmykPixels(session, session.rows, first, first + session.rowCount);
    } else {
        readPixels(session, session.rows, first, first + session.rowCount);
    }
}

// The error manager and client_data survive jpeg_create_decompress; everything else in the
// decompressor is set up after it.
void prepare(Session& session) {
    session.decompressor.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = leaveOnError;
    session.errors.emit_message = ignoreMessage;
    session.errors.output_message = ignoreOutput;
    session.decompressor.client_data = &session;
}

JpegSessionResult runSession(const std::uint8_t* data, std::size_t size, const JpegWindow& window, bool headersOnly,
                             JpegOutputProvider provideOutput, void* context) noexcept {
    Session session{.data = data,
                    .size = size,
                    .provideOutput = provideOutput,
                    .context = context,
                    .window = window,
                    .headersOnly = headersOnly};
    prepare(session);
    (void)runGuarded(session, &decodeSteps);
    jpeg_destroy_decompress(&session.decompressor);
    return session.result;
}

}  // namespace

std::uint8_t* provideOutputVector(void* context, std::uint32_t width, std::uint32_t height) noexcept {
    auto& output = *static_cast<std::vector<std::uint8_t>*>(context);
    try {
        output.resize(std::size_t{width} * height * 3);
    } catch (...) {
        return nullptr;
    }
    return output.data();
}

JpegSessionResult runJpegSession(const std::uint8_t* data, std::size_t size, JpegOutputProvider provideOutput,
                                 void* context) noexcept {
    return runSession(data, size, JpegWindow{}, false, provideOutput, context);
}

JpegSessionResult runJpegSession(const std::uint8_t* data, std::size_t size, const JpegWindow& window,
                                 JpegOutputProvider provideOutput, void* context) noexcept {
    return runSession(data, size, window, false, provideOutput, context);
}

JpegSessionResult readJpegHeaders(const std::uint8_t* data, std::size_t size) noexcept {
    return runSession(data, size, JpegWindow{}, true, nullptr, nullptr);
}

JpegRowStream::JpegRowStream(const std::uint8_t* data, std::size_t size, const JpegWindow& window)
    : m_session(std::make_unique<JpegSession>()) {
    JpegSession& session = *m_session;
    session.data = data;
    session.size = size;
    session.window = window;
    prepare(session);
    (void)runGuarded(session, &startSteps);
    if (session.readyForRows) {
        session.result.outcome = JpegOutcome::decoded;
    }
}

JpegRowStream::~JpegRowStream() { jpeg_destroy_decompress(&m_session->decompressor); }

const JpegSessionResult& JpegRowStream::result() const noexcept { return m_session->result; }

std::uint32_t JpegRowStream::rowWidth() const noexcept {
    return m_session->readyForRows ? m_session->decompressor.output_width : 0;
}

std::uint32_t JpegRowStream::rowsLeft() const noexcept {
    const JpegSession& session = *m_session;
    if (!session.readyForRows || session.result.outcome != JpegOutcome::decoded) {
        return 0;
    }
    return session.end - session.decompressor.output_scanline;
}

bool JpegRowStream::readRows(std::uint8_t* rgb, std::uint32_t count) noexcept {
    JpegSession& session = *m_session;
    if (count == 0 || count > rowsLeft()) {
        return false;
    }
    session.rows = rgb;
    session.rowCount = count;
    // Set back to decoded by the read when all its rows come; a jump leaves it failed, and the
    // stream with it.
    session.result.outcome = JpegOutcome::libraryError;
    (void)runGuarded(session, &readRowSteps);
    return session.result.outcome == JpegOutcome::decoded;
}

}  // namespace tessvane::decode
