// Icon and cursor images stored as PNG, as icon editors of the last decades write their
// 256-pixel images, decoded through libpng (png_session.cpp): every colour type and depth,
// interlaced or not, comes out as 8-bit red, green, blue and alpha.
// Refused before libpng sees the pixels: a signature or first chunk that is not PNG's, an
// unknown colour type, a zero size, sizes beyond the limits, and images whose declared size
// the bytes present could not hold even at deflate's best ratio (kDeflateMaxExpansion).
// Choices:
// - The natural size is the PNG's own width and height; the directory entry's bytes only
//   guide the choice of entry, as for the other images.
// - Colours are taken as stored: gamma, colour profile and every other ancillary chunk but
//   tRNS play no part.
// - An image whose data ends early, or whose data libpng finds damaged, gives none.

#include "image/decode/png_icon_image.h"

#include "base/checked_math.h"
#include "image/decode/byte_reader.h"
#include "image/decode/limits.h"
#include "image/decode/png_session.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tessvane::decode {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 4> kHeaderChunkType{'I', 'H', 'D', 'R'};
constexpr std::uint32_t kHeaderChunkLength = 13;
// PNG sizes are 31-bit numbers.
constexpr std::uint32_t kLargestPngSize = 0x7FFFFFFF;

// The fields of the IHDR chunk that size the image.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;
};

// PNG stores its numbers most significant byte first.
std::uint32_t readU32be(ByteReader& reader) noexcept {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | reader.u8();
    }
    return value;
}

[[nodiscard]] bool startsWith(ByteSpan bytes, std::span<const std::uint8_t> prefix) noexcept {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

DecodeResult<PngHeader> readPngHeader(ByteSpan image) noexcept {
    ByteReader reader(image);
    if (!startsWith(reader.bytes(kPngSignature.size()), kPngSignature)) {
        return reader.ok() ? DecodeFailure::badHeader : DecodeFailure::truncated;
    }
    const std::uint32_t length = readU32be(reader);
    const ByteSpan type = reader.bytes(kHeaderChunkType.size());
    PngHeader header;
    header.width = readU32be(reader);
    header.height = readU32be(reader);
    header.bitDepth = reader.u8();
    header.colourType = reader.u8();
    if (!reader.ok()) {
        return DecodeFailure::truncated;
    }
    if (length != kHeaderChunkLength || !startsWith(type, kHeaderChunkType)) {
        return DecodeFailure::badHeader;
    }
    return header;
}

// Samples per pixel as stored, for the colour types PNG defines.
std::optional<std::uint64_t> storedChannels(std::uint8_t colourType) noexcept {
    switch (colourType) {
        case 0:  // grey
        case 3:  // palette indices
            return 1;
        case 4:  // grey and alpha
            return 2;
        case 2:  // red, green, blue
            return 3;
        case 6:  // red, green, blue and alpha
            return 4;
        default:
            return std::nullopt;
    }
}

DecodeResult<PngHeader> checkPngHeader(const PngHeader& header, std::size_t imageBytes) noexcept {
    const std::optional<std::uint64_t> channels = storedChannels(header.colourType);
    if (header.width == 0 || header.height == 0 || header.width > kLargestPngSize || header.height > kLargestPngSize ||
        !channels || header.bitDepth == 0 || header.bitDepth > 16) {
        return DecodeFailure::badHeader;
    }
    if (header.width > kPngMaxWidth || header.height > kPngMaxHeight || !fitsLimits(header.width, header.height, 4)) {
        return DecodeFailure::tooLarge;
    }
    // The image data inflates to one filter byte and the packed samples of each row (an
    // interlaced image to somewhat more); within the limits above this cannot overflow.
    const std::uint64_t rowBytes = (std::uint64_t{header.width} * header.bitDepth * *channels + 7) / 8;
    const std::uint64_t inflatedBytes = std::uint64_t{header.height} * (1 + rowBytes);
    if (inflatedBytes > std::uint64_t{imageBytes} * kDeflateMaxExpansion) {
        return DecodeFailure::truncated;
    }
    return header;
}

// Called between libpng calls, so nothing may leave it by an exception. The pixels are
// written as bytes into the icon's own 32-bit pixels and turned into 0xAARRGGBB in place.
std::uint8_t* provideIconPixels(void* context, std::uint32_t width, std::uint32_t height) noexcept {
    auto& argb = *static_cast<std::vector<std::uint32_t>*>(context);
    try {
        // The header has been checked against the limits already.
        argb.resize(std::size_t{width} * height);
    } catch (...) {
        return nullptr;
    }
    return reinterpret_cast<std::uint8_t*>(argb.data());
}

void rgbaBytesToArgb(std::vector<std::uint32_t>& pixels) noexcept {
    for (std::uint32_t& pixel : pixels) {
        std::array<std::uint8_t, 4> rgba{};
        std::memcpy(rgba.data(), &pixel, rgba.size());
        pixel = (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) |
                std::uint32_t{rgba[2]};
    }
}

[[nodiscard]] DecodeFailure failureOf(const PngSessionResult& result) noexcept {
    switch (result.outcome) {
        case PngOutcome::dataEnded:
            return DecodeFailure::truncated;
        case PngOutcome::noOutputMemory:
            return DecodeFailure::tooLarge;
        case PngOutcome::libraryError:
        case PngOutcome::decoded:
            break;
    }
    return result.stage == PngStage::header ? DecodeFailure::badHeader : DecodeFailure::corruptData;
}

}  // namespace

DecodeResult<PngIconImage> decodePngIconImage(ByteSpan image) {
    const DecodeResult<PngHeader> read = readPngHeader(image);
    if (!read) {
        return read.failure();
    }
    const DecodeResult<PngHeader> header = checkPngHeader(read.value(), image.size());
    if (!header) {
        return header.failure();
    }
    PngIconImage result;
    const PngSessionResult session = runPngSession(image.data(), image.size(), provideIconPixels, &result.pixels.argb);
    if (session.outcome != PngOutcome::decoded) {
        return failureOf(session);
    }
    // libpng read the same header, so the size is the one checked above.
    result.width = static_cast<std::int32_t>(session.width);
    result.height = static_cast<std::int32_t>(session.height);
    rgbaBytesToArgb(result.pixels.argb);
    return result;
}

}  // namespace tessvane::decode
