/*
 * Checks the picture decoders and the pixel-shape check they answer to. Committed fixture files go
 * through decodePicture, and each must come back with the kind in its row, that kind's display
 * name from formatOf, and pixels that holdsWholePixels accepts. A single 24-bit PCX file is
 * followed from recognisePicture to decodePicture to show the kind changing between the two steps.
 * Hand-built pictures, whole and broken, then test holdsWholePixels directly against each pixel
 * layout.
 */
#include "image/decode/picture_formats.h"

#include "image/decode/decode_picture.h"
#include "image/decode/recognise_picture.h"
#include "tests/support/fixture_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tessvane::decode {
namespace {

// A committed file of each kind that has one (a 1-bit PCX is recognised only as version 3,
// which the decode_picture test builds), decoded through decodePicture: the kind its header says,
// the name its row gives it, and pixels exactly as its row promises (the promise the decode
// fuzz target holds every picture to).
struct FileCase {
    // Path under the fixture directory, passed as is to test::readFixture.
    const char* fixture;
    // The kind decodePicture must report, which can differ from what recognisePicture says about
    // the same bytes.
    PictureKind kind;
    // Display name compared with formatOf(kind).name, so both PCX kinds share "PCX" and icons show
    // "ICO".
    const char* name;
};

class PictureFormatFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(PictureFormatFileTest, DecodesToTheKindAndPixelsItsRowPromises) {
    // An empty buffer stops the test here, so a missing fixture fails at this point and not as a
    // decode failure.
    const ByteBuffer file = test::readFixture(GetParam().fixture);
    ASSERT_FALSE(file.empty());
    const std::optional<DecodedPicture> picture = decodePicture(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->kind, GetParam().kind);
    EXPECT_EQ(formatOf(picture->kind).name, GetParam().name);
    // The same rule the fuzz target applies, so every fixture must also satisfy it.
    EXPECT_TRUE(holdsWholePixels(*picture));
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFormatFileTest,
                         ::testing::Values(FileCase{"jpeg/colour_41x37.jpg", PictureKind::jpeg, "JPEG"},
                                           FileCase{"jpeg/grey_41x37.jpg", PictureKind::jpeg, "JPEG"},
                                           FileCase{"bmp/checker_11x3_1.bmp", PictureKind::bmp, "BMP"},
                                           FileCase{"ico/sizes_16_32_4.ico", PictureKind::icon, "ICO"},
                                           FileCase{"ico/modern_16_32_48_256.ico", PictureKind::icon, "ICO"},
                                           FileCase{"gif/stripes_24x16.gif", PictureKind::gif, "GIF"},
                                           FileCase{"gif/stripes_interlaced_24x16.gif", PictureKind::gif, "GIF"},
                                           FileCase{"pcx/gradient_13x3_8.pcx", PictureKind::pcx8, "PCX"},
                                           FileCase{"pcx/rgb_13x5.pcx", PictureKind::pcx24, "PCX"},
                                           FileCase{"pcx/rgba_13x5.pcx", PictureKind::pcx24, "PCX"}),
                         [](const auto& row) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // the fixture path is rewritten, for example "jpeg/colour_41x37.jpg"
                             // becomes "jpeg_colour_41x37_jpg".
                             std::string name = row.param.fixture;
                             for (char& c : name) {
                                 if (c == '/' || c == '.') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// A 24-bit PCX starts as a 256-colour one does: it is recognised as pcx8, and its decoder tells
// the two apart by the planes.
TEST(PictureFormats, TwentyFourBitPcxIsRecognisedAsPcx8AndDecodedAsPcx24) {
    const ByteBuffer file = test::readFixture("pcx/rgb_13x5.pcx");
    EXPECT_EQ(recognisePicture(file), PictureKind::pcx8);
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->kind, PictureKind::pcx24);
}

// Pictures that break what their kind promises, each in one way, as a faulty decoder could make
// them: the fuzz target must catch every one.
struct BrokenCase {
    const char* name;
    DecodedPicture picture;
};

// Builds a picture whose RgbPixels holds `bytes` zero bytes; whole only when bytes is 3 × width ×
// height, e.g. 3 × 2 needs 18.
DecodedPicture rgb(PictureKind kind, std::int32_t width, std::int32_t height, std::size_t bytes) {
    return {.kind = kind, .width = width, .height = height, .pixels = RgbPixels{std::vector<std::uint8_t>(bytes)}};
}

// The indexed image size is separate from the picture size, so a GIF image can lie inside its
// screen, while a 256-colour PCX must match it exactly.
DecodedPicture indexed(PictureKind kind, std::int32_t width, std::int32_t height, std::int32_t imageWidth,
                       std::int32_t imageHeight) {
    IndexedPixels pixels{.width = imageWidth, .height = imageHeight};
    // The multiplication is done in size_t, so large sides cannot overflow int32.
    pixels.indices.resize(static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(imageHeight));
    return {.kind = kind, .width = width, .height = height, .pixels = std::move(pixels)};
}

// Always a pcx1 picture, holding bytesPerRow × height bytes of bits.
DecodedPicture bits(std::int32_t width, std::int32_t height, std::int32_t bytesPerRow) {
    BitPixels pixels{.bytesPerRow = bytesPerRow};
    pixels.bits.resize(static_cast<std::size_t>(bytesPerRow) * static_cast<std::size_t>(height));
    return {.kind = PictureKind::pcx1, .width = width, .height = height, .pixels = std::move(pixels)};
}

// One uint32 per pixel, so a 3 × 2 icon needs exactly 6.
DecodedPicture icon(PictureKind kind, std::int32_t width, std::int32_t height, std::size_t pixels) {
    return {.kind = kind, .width = width, .height = height, .pixels = IconPixels{std::vector<std::uint32_t>(pixels)}};
}

TEST(PictureFormats, WholePixelsAreTheLayoutOfTheKindExactly) {
    // Each layout whole, the edge cases of each included.
    for (const BrokenCase& c : {
             // 3 × 2 × 3 = 18 bytes, the exact size, so this counts as whole.
             BrokenCase{"24-bit PCX", rgb(PictureKind::pcx24, 3, 2, 18)},
             BrokenCase{"GIF image smaller than its screen", indexed(PictureKind::gif, 5, 4, 2, 3)},
             BrokenCase{"256-colour PCX", indexed(PictureKind::pcx8, 5, 4, 5, 4)},
             BrokenCase{"1-bit PCX, 16 bits a row", bits(16, 2, 2)},
             BrokenCase{"cursor", icon(PictureKind::cursor, 3, 2, 6)},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(holdsWholePixels(c.picture));
    }
    // Each case breaks one rule: 19 or 17 bytes where 18 are needed, a 6-wide image on a 5-wide
    // GIF screen, bits(8, 2, 1) with an odd byte count, bits(17, 2, 2) where 17 bits need 3 bytes,
    // or a layout under a kind that does not use it.
    for (const BrokenCase& c : {
             BrokenCase{"no width", rgb(PictureKind::bmp, 0, 2, 0)},
             BrokenCase{"more than the pixel limit", rgb(PictureKind::jpeg, 16385, 16384, 0)},
             BrokenCase{"24-bit pixels named 256-colour PCX", rgb(PictureKind::pcx8, 3, 2, 18)},
             BrokenCase{"indexed pixels named 24-bit PCX", indexed(PictureKind::pcx24, 3, 2, 3, 2)},
             BrokenCase{"a byte more than the size needs", rgb(PictureKind::bmp, 3, 2, 19)},
             BrokenCase{"a byte less than the size needs", rgb(PictureKind::jpeg, 3, 2, 17)},
             BrokenCase{"GIF image wider than its screen", indexed(PictureKind::gif, 5, 4, 6, 4)},
             BrokenCase{"PCX image smaller than its picture", indexed(PictureKind::pcx8, 5, 4, 5, 3)},
             BrokenCase{"1-bit rows of an odd number of bytes", bits(8, 2, 1)},
             BrokenCase{"1-bit rows too short for the width", bits(17, 2, 2)},
             BrokenCase{"icon a pixel short", icon(PictureKind::icon, 3, 2, 5)},
             BrokenCase{"icon pixels named BMP", icon(PictureKind::bmp, 3, 2, 6)},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(holdsWholePixels(c.picture));
    }
}

}  // namespace
}  // namespace tessvane::decode
