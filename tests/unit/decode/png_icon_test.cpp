#include "image/decode/icon_decoder.h"
#include "image/decode/limits.h"
#include "image/decode/png_icon_image.h"
#include "image/decode/png_session.h"
#include "tests/support/fixture_file.h"
#include "tests/support/picture_bytes.h"
#include "tests/support/small_output.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace tessvane::decode {
namespace {

using test::IconEntryFields;
using test::kCursorType;
using test::kIconType;
using test::makeIconFile;
using test::readFixture;

const std::vector<std::uint32_t>& argbOf(const DecodedPicture& picture) {
    return std::get<IconPixels>(picture.pixels).argb;
}

// ImageMagick's reading of a picture as red, green, blue, alpha bytes, turned into 0xAARRGGBB.
std::vector<std::uint32_t> argbFromRgba(const ByteBuffer& rgba) {
    std::vector<std::uint32_t> argb;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        argb.push_back((std::uint32_t{rgba[i + 3]} << 24) | (std::uint32_t{rgba[i]} << 16) |
                       (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2]);
    }
    return argb;
}

// ImageMagick's reading of a 16-bit picture as red, green, blue, alpha in 16 bits each, most
// significant byte first, each scaled to 8 bits with rounding: v × 255 / 65535.
std::vector<std::uint32_t> argbFromRgba16(const ByteBuffer& rgba16) {
    ByteBuffer rgba;
    for (std::size_t i = 0; i + 1 < rgba16.size(); i += 2) {
        const unsigned sample = (unsigned{rgba16[i]} << 8) | rgba16[i + 1];
        rgba.push_back(static_cast<std::uint8_t>((sample * 255 + 32767) / 65535));
    }
    return argbFromRgba(rgba);
}

// A gzip-compressed reference, kept small in the repository.
ByteBuffer readGzipFixture(const std::string& relativePath) {
    const std::string path = test::fixturePath(relativePath).string();
    gzFile file = gzopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    ByteBuffer bytes;
    if (file == nullptr) {
        return bytes;
    }
    std::uint8_t chunk[4096];
    int got = 0;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    gzclose(file);
    return bytes;
}

ByteBuffer iconHolding(ByteBuffer png, std::uint16_t type = kIconType) {
    return makeIconFile(type, {{.width = 0, .height = 0, .image = std::move(png)}});
}

// --- Icons as icon tools write them ---

// ImageMagick writes 16, 32 and 48 pixels as 32-bit bitmaps (colour-count byte 0) and the
// 256-pixel image as PNG, last. No entry is 32 pixels of 16 colours or more, so the last one
// is chosen: the PNG, decoded at its own size with its alpha.
TEST(PngIcon, ModernIconShowsItsPngImageWithItsAlpha) {
    const auto result = decodeIcon(readFixture("ico/modern_16_32_48_256.ico"));
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    EXPECT_EQ(result->kind, PictureKind::icon);
    EXPECT_EQ(result->width, 256);
    EXPECT_EQ(result->height, 256);
    const std::vector<std::uint32_t> expected = argbFromRgba(readGzipFixture("ico/modern_16_32_48_256_entry3.rgba.gz"));
    ASSERT_EQ(expected.size(), std::size_t{256 * 256});
    EXPECT_EQ(argbOf(result.value()), expected);
}

// Every colour type and depth comes out as 8-bit colour and alpha, as ImageMagick reads it.
struct VariantCase {
    const char* name;
    const char* png;
    const char* rgba;
    std::int32_t width;
    std::int32_t height;
};

class PngIconVariantTest : public ::testing::TestWithParam<VariantCase> {};

// Rows print as their names in test listings, not as a dump of their bytes.
void PrintTo(const VariantCase& row, std::ostream* out) { *out << row.name; }

TEST_P(PngIconVariantTest, DecodesLikeImageMagick) {
    const auto result = decodeIcon(iconHolding(readFixture(std::string("png/") + GetParam().png)));
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    EXPECT_EQ(result->width, GetParam().width);
    EXPECT_EQ(result->height, GetParam().height);
    const std::string reference = std::string("png/") + GetParam().rgba;
    const ByteBuffer referenceBytes = readFixture(reference);
    EXPECT_EQ(argbOf(result.value()),
              reference.ends_with("16") ? argbFromRgba16(referenceBytes) : argbFromRgba(referenceBytes));
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngIconVariantTest,
                         ::testing::Values(
                             // A palette with a tRNS chunk: two pixels fully transparent.
                             VariantCase{"paletteWithTransparency", "palette_6x5.png", "palette_6x5.rgba", 6, 5},
                             // 4-bit grey, spread over the three colours, opaque.
                             VariantCase{"fourBitGrey", "grey4_5x7.png", "grey4_5x7.rgba", 5, 7},
                             VariantCase{"greyAndAlpha", "greyalpha_7x5.png", "greyalpha_7x5.rgba", 7, 5},
                             // 16 bits a sample scaled to 8 with rounding, read in the seven passes of Adam7.
                             VariantCase{"sixteenBitInterlaced", "rgb16_interlaced_7x9.png",
                                         "rgb16_interlaced_7x9.rgba16", 7, 9}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PngIcon, CursorHoldingPngIsACursor) {
    const auto result = decodeIcon(iconHolding(readFixture("png/palette_6x5.png"), kCursorType));
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    EXPECT_EQ(result->kind, PictureKind::cursor);
    EXPECT_EQ(result->width, 6);
}

// The entry rule does not change: a qualifying 32-pixel bitmap is taken over a PNG after it.
TEST(PngIcon, QualifyingBitmapEntryIsStillChosenOverAPng) {
    const ByteBuffer bitmap = test::makeIconImage({.dib = {.width = 3, .height = 1, .bitsPerPixel = 24},
                                                   .colourRows = {{1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                                   .maskRows = {{0x00}}});
    const ByteBuffer file =
        makeIconFile(kIconType, {{.width = 32, .height = 32, .colourCount = 16, .image = bitmap},
                                 {.width = 0, .height = 0, .image = readFixture("png/palette_6x5.png")}});
    const auto result = decodeIcon(file);
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    EXPECT_EQ(result->width, 3);
}

// --- Refused images: the reason is checked so a file refused by the wrong rule shows ---

// PNG numbers are stored most significant byte first.
void putU32be(ByteBuffer& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

// The signature and an IHDR chunk (with its CRC), then the given chunks' bytes as they stand.
ByteBuffer pngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth = 8,
                     std::uint8_t colourType = 6) {
    // clang-format off
    ByteBuffer bytes = {
        0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,  // signature
        0, 0, 0, 13, 'I', 'H', 'D', 'R',              // IHDR, 13 bytes:
        0, 0, 0, 0,                                   //   width
        0, 0, 0, 0,                                   //   height
        bitDepth, colourType,
        0, 0, 0,                                      //   deflate, adaptive filters, not interlaced
        0, 0, 0, 0,                                   // CRC of type and data
    };
    // clang-format on
    putU32be(bytes, 16, width);
    putU32be(bytes, 20, height);
    putU32be(bytes, 29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    return bytes;
}

// The palette fixture with one byte of its compressed image data changed and the chunk's CRC
// made right again, so the damage reaches the inflater.
ByteBuffer paletteWithDamagedImageData() {
    ByteBuffer png = readFixture("png/palette_6x5.png");
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                     (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
        if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0) {
            png[at + 8 + 2] ^= 0xFF;  // past the two-byte zlib header, into the deflate blocks
            putU32be(png, at + 8 + length, static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, length + 4)));
            return png;
        }
        at += 12 + length;
    }
    ADD_FAILURE() << "no IDAT chunk";
    return png;
}

ByteBuffer cutInHalf(ByteBuffer bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

ByteBuffer withZeroBytes(ByteBuffer bytes, std::size_t count) {
    bytes.insert(bytes.end(), count, 0);
    return bytes;
}

struct RefusedCase {
    std::string name;
    std::function<ByteBuffer()> makePng;
    DecodeFailure expected;
};

class PngIconRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Rows print as their names in test listings, not as a dump of their bytes.
void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

TEST_P(PngIconRefusedTest, GivesTheReason) {
    const auto result = decodeIcon(iconHolding(GetParam().makePng()));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PngIconRefusedTest,
    ::testing::Values(
        RefusedCase{"signatureOnly", [] { return ByteBuffer{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; },
                    DecodeFailure::truncated},
        RefusedCase{"signatureDamaged",
                    [] {
                        ByteBuffer png = readFixture("png/palette_6x5.png");
                        png[5] = 0x00;
                        return png;
                    },
                    DecodeFailure::badHeader},
        RefusedCase{"firstChunkNotTheHeader",
                    [] {
                        ByteBuffer png = readFixture("png/palette_6x5.png");
                        png[12] = 'X';
                        return png;
                    },
                    DecodeFailure::badHeader},
        RefusedCase{"widthZero", [] { return withZeroBytes(pngHeader(0, 4), 64); }, DecodeFailure::badHeader},
        RefusedCase{"colourTypeFive", [] { return withZeroBytes(pngHeader(4, 4, 8, 5), 64); },
                    DecodeFailure::badHeader},
        // A depth PNG does not allow for its colour type: libpng's own header check refuses it.
        RefusedCase{"threeBitColour", [] { return withZeroBytes(pngHeader(4, 4, 3, 2), 64); },
                    DecodeFailure::badHeader},
        RefusedCase{"beyondThePixelLimit", [] { return withZeroBytes(pngHeader(20000, 20000), 64); },
                    DecodeFailure::tooLarge},
        RefusedCase{"rowBeyondOneAllocation", [] { return withZeroBytes(pngHeader(kPngMaxWidth + 1, 1), 64); },
                    DecodeFailure::tooLarge},
        // 256 × 256 pixels need more than 1032 times the bytes present: nothing is taken for them.
        RefusedCase{"headerWithoutImageData", [] { return withZeroBytes(pngHeader(256, 256), 26); },
                    DecodeFailure::truncated},
        RefusedCase{"cutInItsImageData", [] { return cutInHalf(readFixture("png/rgb16_interlaced_7x9.png")); },
                    DecodeFailure::truncated},
        RefusedCase{"imageDataDamaged", paletteWithDamagedImageData, DecodeFailure::corruptData}),
    [](const auto& row) { return row.param.name; });

// An image is refused before libpng sees it only when even deflate's best ratio could not
// make its rows from the bytes present; one byte more lets it through to libpng.
TEST(PngIconImage, PlausibilityFollowsDeflatesBestRatio) {
    // 40000 × 1 pixels of red, green, blue and alpha inflate to a filter byte and 160000 bytes,
    // which need at least 160001 / 1032 bytes: 156.
    ByteBuffer png = pngHeader(40000, 1);
    png.resize(155, 0);
    EXPECT_EQ(decodePngIconImage(png).failure(), DecodeFailure::truncated);
    png.resize(156, 0);
    // libpng reads on, and finds a chunk of no valid type where the zeros are.
    EXPECT_EQ(decodePngIconImage(png).failure(), DecodeFailure::badHeader);
}

// A PNG chunk: length, type, data and the CRC of type and data.
void appendChunk(ByteBuffer& png, const char* type, const ByteBuffer& data) {
    const std::size_t start = png.size();
    png.resize(start + 8);
    putU32be(png, start, static_cast<std::uint32_t>(data.size()));
    std::memcpy(png.data() + start + 4, type, 4);
    png.insert(png.end(), data.begin(), data.end());
    png.resize(png.size() + 4);
    putU32be(png, png.size() - 4,
             static_cast<std::uint32_t>(crc32(0, png.data() + start + 4, static_cast<uInt>(data.size() + 4))));
}

// A whole 1-bit grey PNG of the given size, every pixel black.
ByteBuffer blackPng(std::uint32_t width, std::uint32_t height) {
    ByteBuffer png = pngHeader(width, height, 1, 0);
    const std::size_t rowBytes = (std::size_t{width} + 7) / 8;
    const ByteBuffer rows(std::size_t{height} * (1 + rowBytes), 0);  // filter byte 0 and the pixels
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    ByteBuffer packed(packedSize);
    EXPECT_EQ(compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size())), Z_OK);
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

// libpng's own limits are those of limits.h, not its defaults (a million pixels a side): an
// image two million pixels wide gets past libpng's header checks and asks for its output,
// while one pixel more a side than limits.h allows is refused by libpng itself, at the header,
// before any output is asked for.
TEST(PngSession, LibpngChecksTheSidesAgainstTheLimits) {
    struct Case {
        const char* name;
        ByteBuffer png;
        PngOutcome outcome;
        int outputCalls;
    };
    for (const Case& c : {
             Case{"two million wide", blackPng(2'000'000, 1), PngOutcome::noOutputMemory, 1},
             Case{"wider than the limit", withZeroBytes(pngHeader(kPngMaxWidth + 1, 1), 64), PngOutcome::libraryError,
                  0},
             Case{"taller than the limit", withZeroBytes(pngHeader(1, kPngMaxHeight + 1), 64), PngOutcome::libraryError,
                  0},
             Case{"small", readFixture("png/palette_6x5.png"), PngOutcome::decoded, 1},
         }) {
        SCOPED_TRACE(c.name);
        test::OutputCounter counter{.bytesPerPixel = 4};
        const PngSessionResult result = runPngSession(c.png.data(), c.png.size(), test::provideSmallOutput, &counter);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(counter.calls, c.outputCalls);
    }
}

}  // namespace
}  // namespace tessvane::decode
