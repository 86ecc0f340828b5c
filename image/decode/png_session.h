#pragma once

#include <cstddef>
#include <cstdint>

namespace tessvane::decode {

// One run of libpng over a PNG held in memory. Everything libpng does happens inside
// runPngSession, which catches libpng's error exit itself; nothing in it or below it owns a
// resource that a jump out of libpng could leak.

enum class PngOutcome {
    decoded,
    libraryError,    // libpng gave up; stage says where
    dataEnded,       // the data ended before libpng was done
    noOutputMemory,  // the output provider could not supply the buffer
};

// Where a libpng error struck: reading the chunks up to the image data, or the image data.
enum class PngStage { header, pixels };

struct PngSessionResult {
    PngOutcome outcome = PngOutcome::libraryError;
    PngStage stage = PngStage::header;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Gives the place for width × height × 4 bytes of output (rows of red, green, blue, alpha,
// top row first, no padding), or null when it cannot. It must not throw: it runs between
// libpng calls, where an exception would unwind through frames that a longjmp also crosses.
using PngOutputProvider = std::uint8_t* (*)(void* context, std::uint32_t width, std::uint32_t height) noexcept;

// Decodes the bytes to 8-bit red, green, blue and alpha whatever the stored colour type and
// depth: palettes and low depths expanded, grey spread over the three colours, 16 bits scaled
// to 8, a tRNS transparent colour turned into alpha, opaque images given alpha 255. Only the
// chunks that make the pixels are read (IHDR, PLTE, tRNS, IDAT, IEND); gamma, colour profiles
// and text are skipped. libpng's own size and chunk limits are set from limits.h. The provider
// is called once, after the header has been read and before any pixel is decoded.
[[nodiscard]] PngSessionResult runPngSession(const std::uint8_t* data, std::size_t size,
                                             PngOutputProvider provideOutput, void* context) noexcept;

}  // namespace tessvane::decode
