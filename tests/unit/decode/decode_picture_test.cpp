/*
 * Checks that decodePicture and decodePictureWithReason choose the right decoder from a file's
 * bytes. Tiny BMP, icon, cursor and PCX files built in memory must come back as their kind at 1 ×
 * 1. JPEG and GIF fixtures must give the same outcome as calling their own decoders directly. A
 * table of refused inputs pins the failure reason and checks that decodePicture returns no value
 * for each of them.
 */
#include "image/decode/decode_picture.h"

#include "image/decode/gif_decoder.h"
#include "image/decode/jpeg_decoder.h"
#include "tests/support/fixture_file.h"
#include "tests/support/picture_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessvane::decode {
namespace {

using namespace test;

// A 24-bit BMP of one pixel whose colour bytes are 1, 2 and 3, laid out by paddedRows; the
// dispatch and cut-short cases both start from it.
ByteBuffer smallBmp() {
    return makeBmp({.dib = {.width = 1, .height = 1, .bitsPerPixel = 24}, .pixelData = paddedRows({{1, 2, 3}})});
}

// The same 1 × 1 one-bit image, with its two-entry table and mask row, goes into both icon and
// cursor files, so only the container type can decide the reported kind.
ByteBuffer smallIcon(std::uint16_t type) {
    const ByteBuffer image = makeIconImage({.dib = {.width = 1, .height = 1, .bitsPerPixel = 1},
                                            .colours = {{0, 0, 0}, {9, 9, 9}},
                                            .colourRows = {{0x80}},
                                            .maskRows = {{0x00}}});
    return makeIconFile(type, {{.width = 1, .height = 1, .image = image}});
}

// 0xC2 is a PCX run byte with count 0xC2 & 0x3F = 2, so the coded data expands to two bytes of 1.
// Each case's version, bits per pixel and plane count are what select pcx8, pcx1 or pcx24.
ByteBuffer smallPcx(std::uint8_t bitsPerPixel, std::uint8_t version, std::uint8_t planes = 1) {
    return makePcx(
        {.version = version, .bitsPerPixel = bitsPerPixel, .planes = planes, .bytesPerLine = 2, .coded = {0xC2, 0x01}});
}

struct DispatchCase {
    std::string name;
    std::function<ByteBuffer()> makeFile;
    PictureKind expected;
};

class DecodePictureDispatchTest : public ::testing::TestWithParam<DispatchCase> {};

// Every builder makes a 1 × 1 picture, so only the expected kind differs from row to row.
TEST_P(DecodePictureDispatchTest, RecognisesAndDecodes) {
    const ByteBuffer file = GetParam().makeFile();
    const std::optional<DecodedPicture> picture = decodePicture(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->kind, GetParam().expected);
    EXPECT_EQ(picture->width, 1);
    EXPECT_EQ(picture->height, 1);
}

// Rows are named by their name field, which must stay unique and be a valid test name.
INSTANTIATE_TEST_SUITE_P(Kinds, DecodePictureDispatchTest,
                         ::testing::Values(DispatchCase{"bmp", smallBmp, PictureKind::bmp},
                                           DispatchCase{"icon", [] { return smallIcon(kIconType); }, PictureKind::icon},
                                           DispatchCase{"cursor", [] { return smallIcon(kCursorType); },
                                                        PictureKind::cursor},
                                           DispatchCase{"pcx8", [] { return smallPcx(8, 5); }, PictureKind::pcx8},
                                           DispatchCase{"pcx1", [] { return smallPcx(1, 3); }, PictureKind::pcx1},
                                           DispatchCase{"pcx24", [] { return smallPcx(8, 5, 3); }, PictureKind::pcx24}),
                         [](const auto& row) { return row.param.name; });

// JPEG and GIF have decoders of their own; whatever they make of a file, decodePicture
// must give the same.
TEST(DecodePictureDispatch, JpegAndGifGoToTheirDecoders) {
    struct Case {
        const char* fixture;
        DecodeResult<DecodedPicture> (*decoder)(ByteSpan);
    };
    for (const Case& c : {Case{"jpeg/colour_41x37.jpg", decodeJpeg}, Case{"gif/stripes_24x16.gif", decodeGif}}) {
        SCOPED_TRACE(c.fixture);
        const ByteBuffer file = readFixture(c.fixture);
        // An empty read would exercise neither decoder, so the case stops here.
        ASSERT_FALSE(file.empty());
        const auto direct = c.decoder(file);
        const auto dispatched = decodePictureWithReason(file);
        // The outcomes must agree first; only then does each branch read the value or the failure
        // from both results.
        ASSERT_EQ(dispatched.ok(), direct.ok());
        if (direct.ok()) {
            EXPECT_EQ(dispatched->kind, direct->kind);
            EXPECT_EQ(dispatched->width, direct->width);
            EXPECT_EQ(dispatched->height, direct->height);
        } else {
            EXPECT_EQ(dispatched.failure(), direct.failure());
        }
    }
}

struct NoPictureCase {
    std::string name;
    std::function<ByteBuffer()> makeFile;
    DecodeFailure expected;
};

class DecodePictureRefusedTest : public ::testing::TestWithParam<NoPictureCase> {};

// Both entry points get the same bytes: the reasoned one must give the row's reason and the plain
// one no value.
TEST_P(DecodePictureRefusedTest, GivesNoneWithTheReason) {
    const ByteBuffer file = GetParam().makeFile();
    const auto withReason = decodePictureWithReason(file);
    ASSERT_FALSE(withReason.ok());
    EXPECT_EQ(withReason.failure(), GetParam().expected);
    EXPECT_FALSE(decodePicture(file).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Refused, DecodePictureRefusedTest,
    ::testing::Values(NoPictureCase{"png",
                                    [] {
                                        // The PNG signature and the start of its IHDR chunk: well
                                        // formed, but no decoder takes it, so the reason is
                                        // unsupported.
                                        return ByteBuffer{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                                          0,    0,   0,   13,  'I',  'H',  'D',  'R'};
                                    },
                                    DecodeFailure::unsupported},
                      NoPictureCase{"text", [] { return ByteBuffer{'B', 'a', 'n', 'a', 'n', 'a', '\n'}; },
                                    DecodeFailure::unsupported},
                      NoPictureCase{"fiveBytes",
                                    [] {
                                        // Five bytes, one short of what recognition needs, so no
                                        // decoder is chosen and the reason is unsupported, not
                                        // truncated.
                                        return ByteBuffer{'B', 'M', 0, 0, 0};
                                    },
                                    DecodeFailure::unsupported},
                      NoPictureCase{"empty", [] { return ByteBuffer{}; }, DecodeFailure::unsupported},
                      // Exactly the six bytes recognition needs, and nothing libjpeg can read.
                      NoPictureCase{"jpegStartAndFourBytes", [] { return ByteBuffer{0xFF, 0xD8, 0, 0, 0, 0}; },
                                    DecodeFailure::truncated},
                      NoPictureCase{"iconWithoutImages", [] { return ByteBuffer{0, 0, 1, 0, 0, 0, 0, 0}; },
                                    DecodeFailure::unsupported},
                      // Recognised, then refused by the decoder, whose reason comes through unchanged.
                      NoPictureCase{"sixteenBitBmp",
                                    [] {
                                        return makeBmp({.dib = {.width = 1, .height = 1, .bitsPerPixel = 16},
                                                        .pixelData = paddedRows({{1, 2}})});
                                    },
                                    DecodeFailure::unsupported},
                      NoPictureCase{"bmpCutShort",
                                    [] {
                                        ByteBuffer file = smallBmp();
                                        // Still recognised as a BMP, but the decoder runs out of
                                        // data.
                                        file.resize(56);
                                        return file;
                                    },
                                    DecodeFailure::truncated},
                      NoPictureCase{"iconCutShort",
                                    [] {
                                        ByteBuffer file = smallIcon(kIconType);
                                        file.resize(file.size() - 1);
                                        return file;
                                    },
                                    DecodeFailure::truncated},
                      NoPictureCase{"pcxHeaderOnly",
                                    [] {
                                        ByteBuffer file = smallPcx(8, 5);
                                        // 128 bytes is the PCX header size, so all coded data is
                                        // gone.
                                        file.resize(128);
                                        return file;
                                    },
                                    DecodeFailure::truncated}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace tessvane::decode
