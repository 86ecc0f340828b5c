#include "image/decode/png_session.h"

#include "image/decode/guarded_call.h"
#include "image/decode/limits.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

// libpng reports errors by calling the error function, which must not return; this file
// leaves it with longjmp back to runGuarded. A longjmp skips destructors, so every frame it
// can cross (these functions and libpng's own C frames) holds only plain C structs and
// scalars. Memory libpng allocated belongs to its structs and goes with
// png_destroy_read_struct; the output buffer belongs to the caller.

namespace tessvane::decode {
namespace {

constexpr std::size_t kOutputBytesPerPixel = 4;

// All state of one run, kept outside the frame that calls setjmp: objects of that frame
// changed after setjmp would have no defined value after the jump.
struct Session {
    png_structp png;
    png_infop info;
    std::jmp_buf jump;
    PngSessionResult result;
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    PngOutputProvider provideOutput;
    void* context;
};

[[noreturn]] void leaveOnError(png_structp png, png_const_charp) {
    Session& session = *static_cast<Session*>(png_get_error_ptr(png));
    std::longjmp(session.jump, 1);
}

// Warnings (a damaged ancillary chunk, extra data after the image) are not shown: the decode
// goes on with what libpng makes of the data.
void ignoreWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, std::size_t length) {
    Session& session = *static_cast<Session*>(png_get_io_ptr(png));
    if (length > session.size - session.position) {
        session.result.outcome = PngOutcome::dataEnded;
        png_error(png, "the data ends early");
    }
    std::memcpy(out, session.data + session.position, length);
    session.position += length;
}

// Whatever the stored colour type and depth, each pixel comes out as 8-bit red, green, blue
// and alpha. libpng applies its transformations in an order of its own, so the expansion of
// a tRNS colour into alpha happens before the filler, which then adds alpha 255 only to
// pixels that still have none.
void askForRgba8(png_structp png) {
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

void readPixels(Session& session, std::uint8_t* output, int passes) {
    const std::size_t rowBytes = std::size_t{session.result.width} * kOutputBytesPerPixel;
    // An interlaced image is read in its passes, each one writing its own pixels into the rows
    // and leaving the others as earlier passes made them.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < session.result.height; ++y) {
            png_read_row(session.png, output + std::size_t{y} * rowBytes, nullptr);
        }
    }
    session.result.outcome = PngOutcome::decoded;
}

void decodeSteps(Session& session) {
    // Created inside the guarded frame: libpng may report an error while it sets itself up.
    session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, leaveOnError, ignoreWarning);
    if (session.png == nullptr) {
        return;
    }
    session.info = png_create_info_struct(session.png);
    if (session.info == nullptr) {
        return;
    }
    png_structp png = session.png;
    png_set_user_limits(png, kPngMaxWidth, kPngMaxHeight);
    png_set_chunk_cache_max(png, kPngMaxStoredChunks);
    png_set_chunk_malloc_max(png, kPngMaxChunkBytes);
    // Only IHDR, PLTE, tRNS, IDAT and IEND are read; every other chunk is skipped unread.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(png, &session, readFromMemory);

    png_read_info(png, session.info);
    session.result.width = png_get_image_width(png, session.info);
    session.result.height = png_get_image_height(png, session.info);
    askForRgba8(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, session.info);
    // The transformations above always give four 8-bit channels; anything else would not
    // fit the output, so it is refused rather than written.
    if (png_get_bit_depth(png, session.info) != 8 || png_get_channels(png, session.info) != kOutputBytesPerPixel ||
        png_get_rowbytes(png, session.info) != std::size_t{session.result.width} * kOutputBytesPerPixel) {
        return;
    }

    session.result.stage = PngStage::pixels;
    std::uint8_t* output = session.provideOutput(session.context, session.result.width, session.result.height);
    if (output == nullptr) {
        session.result.outcome = PngOutcome::noOutputMemory;
        return;
    }
    readPixels(session, output, passes);
    // The chunks after the image data are not needed: the reader is destroyed without
    // png_read_end.
}

}  // namespace

PngSessionResult runPngSession(const std::uint8_t* data, std::size_t size, PngOutputProvider provideOutput,
                               void* context) noexcept {
    Session session{.data = data, .size = size, .provideOutput = provideOutput, .context = context};

    (void)runGuarded(session, &decodeSteps);
    png_destroy_read_struct(&session.png, &session.info, nullptr);
    return session.result;
}

}  // namespace tessvane::decode
