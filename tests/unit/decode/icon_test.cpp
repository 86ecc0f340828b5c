/*
 * Checks decodeIcon against icon and cursor files built in memory by makeIconImage and
 * makeIconFile, and against two fixture files compared with reference RGBA dumps. Parameterised
 * suites cover which directory entry is picked, how 1-, 4-, 8-, 24- and 32-bit images become
 * top-row-first ARGB words with the mask setting alpha, and which DecodeFailure each malformed
 * file yields. Standalone tests cover a 32-bit image whose own alpha overrides the mask, a colour
 * index past the table, and the cursor kind. Each suite names its rows through PrintTo and a name
 * generator.
 */
#include "image/decode/icon_decoder.h"
#include "tests/support/fixture_file.h"
#include "tests/support/picture_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace tessvane::decode {
namespace {

using test::IconEntryFields;
using test::IconImageFields;
using test::kCursorType;
using test::kIconType;
using test::makeIconFile;
using test::makeIconImage;

// Unwraps the ARGB words; std::get throws std::bad_variant_access if the picture holds another
// pixel form, which fails the calling test instead of comparing the wrong data.
const std::vector<std::uint32_t>& argbOf(const DecodedPicture& picture) {
    return std::get<IconPixels>(picture.pixels).argb;
}

// A 1-bit image of the given natural width and height 1, all pixels colour 1 and opaque.
ByteBuffer plainImage(std::int32_t width) {
    // One bit per pixel, rounded up to whole bytes: widths 1 to 8 give 1 byte, and 9 gives 2.
    const auto rowBytes = static_cast<std::size_t>((width + 7) / 8);
    return makeIconImage({.dib = {.width = width, .height = 1, .bitsPerPixel = 1},
                          .colours = {{0, 0, 0}, {255, 255, 255}},
                          .colourRows = {std::vector<std::uint8_t>(rowBytes, 0xFF)},
                          .maskRows = {std::vector<std::uint8_t>(rowBytes, 0x00)}});
}

// Each entry's image has a distinct natural width, so the decoded width tells which was chosen.
struct ChoiceCase {
    std::string name;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> entries;  // width byte, colour-count byte
    std::int32_t chosenWidth;                                    // the chosen entry's index + 1
};

class IconChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Rows print as their names in test listings, not as a dump of their bytes.
void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

// Entry i gets an image i + 1 pixels wide and one row high, while its directory width and height
// bytes come from the row, so a decoded width of 3 means the third entry was picked.
TEST_P(IconChoiceTest, ChoosesTheEntry) {
    std::vector<IconEntryFields> entries;
    for (std::size_t i = 0; i < GetParam().entries.size(); ++i) {
        const auto [widthByte, colourCount] = GetParam().entries[i];
        entries.push_back({.width = widthByte,
                           .height = widthByte,
                           .colourCount = colourCount,
                           .image = plainImage(static_cast<std::int32_t>(i + 1))});
    }
    const auto result = decodeIcon(makeIconFile(kIconType, entries));
    // DecodeFailure is streamed as its number so that a failed decode shows its reason.
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    EXPECT_EQ(result->width, GetParam().chosenWidth);
    // The height checks that the decoded size comes from the chosen image's own header, not from
    // the directory bytes of 16, 32 or 48.
    EXPECT_EQ(result->height, 1);
}

// In these rows the entry picked is the first with width byte 32 and colour-count byte 16, passing
// over counts of 15 and 0; with no such entry the last one wins, as in {32,15},{16,16},{48,16},
// where entry 3 (width 3) is taken.
INSTANTIATE_TEST_SUITE_P(Entries, IconChoiceTest,
                         ::testing::Values(ChoiceCase{"sixteenAndThirtyTwoOfSixteenColours", {{16, 16}, {32, 16}}, 2},
                                           // 256-colour entries have a colour-count byte of 0: none qualifies.
                                           ChoiceCase{"twoHundredFiftySixColoursTakesTheLast", {{32, 0}, {16, 0}}, 2},
                                           ChoiceCase{
                                               "fifteenColoursDoesNotQualify", {{32, 15}, {16, 16}, {48, 16}}, 3},
                                           ChoiceCase{"firstQualifyingEntryWins", {{48, 16}, {32, 16}, {32, 255}}, 2},
                                           ChoiceCase{"singleEntry", {{16, 0}}, 1}),
                         [](const auto& row) { return row.param.name; });

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kTeal{0, 128, 128};
// Alpha 0xFF with black colour bits: ORed with a 0xRRGGBB value it gives an opaque pixel, and on
// its own it is opaque black.
constexpr std::uint32_t kOpaque = 0xFF000000U;

// Packs alpha into the top byte above red, green and blue, so argb(0xFF, kTeal) is 0xFF008080;
// alpha must stay within 0 to 255 because higher bits are shifted out.
std::uint32_t argb(std::uint32_t alpha, Rgb colour) {
    return (alpha << 24) | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

// A 3 × 2 image at each depth with the same mask: the top row's middle pixel and the bottom
// row's first pixel are transparent.
struct DepthCase {
    std::string name;
    std::uint16_t bitsPerPixel;
    std::vector<Rgb> colours;
    std::vector<std::vector<std::uint8_t>> colourRows;  // bottom row first
    std::vector<std::uint32_t> expected;                // top row first
};

// Rows are listed bottom first. A set bit marks a transparent pixel and the most significant bit
// is the leftmost pixel, so 0x80 clears the bottom row's first pixel and 0x40 clears the top row's
// second.
const std::vector<std::vector<std::uint8_t>> kMaskRows{{0x80}, {0x40}};

class IconDepthTest : public ::testing::TestWithParam<DepthCase> {};

// Rows print as their names in test listings, not as a dump of their bytes.
void PrintTo(const DepthCase& row, std::ostream* out) { *out << row.name; }

// Every depth shares one 3 × 2 layout and mask, so only the colour bytes and the table change
// between rows, and a mismatch points at that depth's unpacking.
TEST_P(IconDepthTest, ColoursFromTheImageAndTransparencyFromTheMask) {
    const DepthCase& c = GetParam();
    const ByteBuffer image = makeIconImage({.dib = {.width = 3, .height = 2, .bitsPerPixel = c.bitsPerPixel},
                                            .colours = c.colours,
                                            .colourRows = c.colourRows,
                                            .maskRows = kMaskRows});
    // The directory's 3 × 2 matches the image header, so these rows test pixel unpacking rather
    // than entry choice.
    const auto result = decodeIcon(makeIconFile(kIconType, {{.width = 3, .height = 2, .image = image}}));
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    EXPECT_EQ(result->kind, PictureKind::icon);
    EXPECT_EQ(result->width, 3);
    EXPECT_EQ(result->height, 2);
    EXPECT_EQ(argbOf(result.value()), c.expected);
}

std::vector<Rgb> sixteenColours() {
    // Indices 2 and 15 are the only red and teal entries, so the nibbles 0x2 and 0xF show whether
    // each half byte is read; the near-black filler matches neither.
    std::vector<Rgb> colours(16, Rgb{1, 1, 1});
    colours[2] = kRed;
    colours[15] = kTeal;
    return colours;
}

// In the 1-bit row, bottom byte 0xA0 is bits 1 0 1, giving teal, red, teal. The expected list
// reverses the row order and keeps each transparent pixel's colour at alpha 0, such as argb(0,
// kTeal) in the top row's middle. In the 24-bit row, bytes are read blue, green, red, so the top
// bytes 10, 11, 12 become 0x0C0B0A.
INSTANTIATE_TEST_SUITE_P(
    Depths, IconDepthTest,
    ::testing::Values(
        // Bottom 1 0 1, top 0 1 1.
        DepthCase{
            "oneBit",
            1,
            {kRed, kTeal},
            {{0xA0}, {0x60}},
            {argb(0xFF, kRed), argb(0, kTeal), argb(0xFF, kTeal), argb(0, kTeal), argb(0xFF, kRed), argb(0xFF, kTeal)}},
        // Bottom 2 15 2, top 15 15 2.
        DepthCase{
            "fourBits",
            4,
            sixteenColours(),
            {{0x2F, 0x20}, {0xFF, 0x20}},
            {argb(0xFF, kTeal), argb(0, kTeal), argb(0xFF, kRed), argb(0, kRed), argb(0xFF, kTeal), argb(0xFF, kRed)}},
        // Colours-used 0 at 8 bits: a full 256-entry table.
        DepthCase{
            "eightBits",
            8,
            [] {
                // A table of 256 matches colours-used 0 at 8 bits; only entries 200 and 7 are set,
                // and the colour rows hold those indices as plain bytes.
                std::vector<Rgb> colours(256);
                colours[200] = kRed;
                colours[7] = kTeal;
                return colours;
            }(),
            {{200, 7, 200}, {7, 7, 200}},
            {argb(0xFF, kTeal), argb(0, kTeal), argb(0xFF, kRed), argb(0, kRed), argb(0xFF, kTeal), argb(0xFF, kRed)}},
        DepthCase{
            "twentyFourBits",
            24,
            {},
            {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
            {kOpaque | 0x0C0B0AU, 0x0F0E0DU, kOpaque | 0x121110U, 0x030201U, kOpaque | 0x060504U, kOpaque | 0x090807U}},
        // No pixel has alpha, so the mask decides.
        DepthCase{"thirtyTwoBitsWithoutAlpha",
                  32,
                  {},
                  {{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}, {10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0}},
                  {kOpaque | 0x0C0B0AU, 0x0F0E0DU, kOpaque | 0x121110U, 0x030201U, kOpaque | 0x060504U,
                   kOpaque | 0x090807U}}),
    [](const auto& row) { return row.param.name; });

TEST(IconAlpha, ThirtyTwoBitImageWithAlphaIgnoresTheMask) {
    // Alpha 0x80 and 0 on the bottom row, 0xFF and 0x01 on the top; the mask would say
    // otherwise for two of them.
    const ByteBuffer image =
        makeIconImage({.dib = {.width = 2, .height = 2, .bitsPerPixel = 32},
                       .colourRows = {{1, 2, 3, 0x80, 4, 5, 6, 0x00}, {7, 8, 9, 0xFF, 10, 11, 12, 0x01}},
                       .maskRows = {{0x80}, {0x40}}});
    const auto result = decodeIcon(makeIconFile(kIconType, {{.width = 2, .height = 2, .image = image}}));
    ASSERT_TRUE(result.ok());
    // The bottom row's second pixel keeps alpha 0 although its mask bit is clear, and the top
    // row's second keeps alpha 0x01 although its mask bit is set, so the fourth byte alone decides
    // alpha.
    EXPECT_EQ(argbOf(result.value()), (std::vector<std::uint32_t>{0xFF090807U, 0x010C0B0AU, 0x80030201U, 0x00060504U}));
}

TEST(IconColourTable, IndexBeyondTheEntriesReadShowsBlack) {
    // Colours-used 2 at 8 bits: the colour bitmap starts right after the two entries, and
    // index 200 names no colour the file gives.
    const ByteBuffer image = makeIconImage({.dib = {.width = 3, .height = 1, .bitsPerPixel = 8, .coloursUsed = 2},
                                            .colours = {kRed, kTeal},
                                            .colourRows = {{1, 200, 0}},
                                            .maskRows = {{0x00}}});
    const auto result = decodeIcon(makeIconFile(kIconType, {{.width = 3, .height = 1, .image = image}}));
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    // The middle pixel, index 200, comes out as kOpaque alone, which is opaque black; the all-zero
    // mask keeps all three pixels opaque.
    EXPECT_EQ(argbOf(result.value()), (std::vector<std::uint32_t>{argb(0xFF, kTeal), kOpaque, argb(0xFF, kRed)}));
}

TEST(IconKind, CursorFileGivesACursorReadLikeAnIcon) {
    const ByteBuffer image = makeIconImage({.dib = {.width = 1, .height = 2, .bitsPerPixel = 1},
                                            .colours = {kRed, kTeal},
                                            .colourRows = {{0x80}, {0x00}},
                                            .maskRows = {{0x80}, {0x00}}});
    const auto result = decodeIcon(makeIconFile(kCursorType, {{.width = 1, .height = 2, .image = image}}));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->kind, PictureKind::cursor);
    // The bottom row's set mask bit makes its index-1 teal pixel transparent, while the top row's
    // index 0 stays opaque red, exactly as an icon would decode.
    EXPECT_EQ(argbOf(result.value()), (std::vector<std::uint32_t>{argb(0xFF, kRed), argb(0, kTeal)}));
}

// Each case breaks one rule of a valid one-entry icon with a 2 × 2, 24-bit image.
struct RefusedCase {
    std::string name;
    // Called inside the test body, so each file is built only when its row runs.
    std::function<ByteBuffer()> makeFile;
    DecodeFailure expected;
};

// A 2 × 2 image at 3 bytes per pixel gives 6-byte colour rows, listed bottom first, with an
// all-clear mask.
IconImageFields validImage() {
    return {.dib = {.width = 2, .height = 2, .bitsPerPixel = 24},
            .colourRows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
            .maskRows = {{0x00}, {0x00}}};
}

// Only the image fields change and the directory entry stays a 2 × 2 icon, so a refusal traces
// back to the image header or its data.
ByteBuffer iconWith(const std::function<void(IconImageFields&)>& change) {
    IconImageFields fields = validImage();
    change(fields);
    return makeIconFile(kIconType, {{.width = 2, .height = 2, .image = makeIconImage(fields)}});
}

// The image header as written, with its height field set as given (not doubled).
ByteBuffer iconWithStoredHeight(std::int32_t storedHeight) {
    // Rewrites bytes 8 to 11 of the built image, the header's height field, in little-endian
    // order; for -4 they become FC FF FF FF. Doing this after makeIconImage bypasses the height it
    // wrote.
    ByteBuffer image = makeIconImage(validImage());
    for (int i = 0; i < 4; ++i) {
        image[static_cast<std::size_t>(8 + i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(storedHeight) >> (8 * i));
    }
    return makeIconFile(kIconType, {{.width = 2, .height = 2, .image = image}});
}

class IconRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Rows print as their names in test listings, not as a dump of their bytes.
void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

TEST_P(IconRefusedTest, GivesTheReason) {
    const auto result = decodeIcon(GetParam().makeFile());
    // The reason is read only after ASSERT_FALSE passes, so failure() is never called on a
    // successful result.
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure(), GetParam().expected);
}

// Sizes of zero or below, a bad reserved or type word, and an empty directory give badHeader;
// depths, compression and header sizes the decoder does not read give unsupported; data or spans
// that end early give truncated.
INSTANTIATE_TEST_SUITE_P(
    Rules, IconRefusedTest,
    ::testing::Values(
        RefusedCase{"heightZero", [] { return iconWithStoredHeight(0); }, DecodeFailure::badHeader},
        // A stored height of 1 leaves no row for the colour image.
        RefusedCase{"heightOne", [] { return iconWithStoredHeight(1); }, DecodeFailure::badHeader},
        RefusedCase{"negativeHeight", [] { return iconWithStoredHeight(-4); }, DecodeFailure::badHeader},
        RefusedCase{"widthZero", [] { return iconWith([](IconImageFields& f) { f.dib.width = 0; }); },
                    DecodeFailure::badHeader},
        RefusedCase{"sixteenBits", [] { return iconWith([](IconImageFields& f) { f.dib.bitsPerPixel = 16; }); },
                    DecodeFailure::unsupported},
        RefusedCase{"compressed", [] { return iconWith([](IconImageFields& f) { f.dib.compression = 1; }); },
                    DecodeFailure::unsupported},
        RefusedCase{"coreHeader", [] { return iconWith([](IconImageFields& f) { f.dib.headerSize = 12; }); },
                    DecodeFailure::unsupported},
        RefusedCase{"beyondThePixelLimit",
                    [] {
                        return iconWith([](IconImageFields& f) {
                            // 20000 × 20000 is 400,000,000 pixels. tooLarge comes back rather than
                            // truncated, even though the file holds rows for a 2 × 2 image only.
                            f.dib.width = 20000;
                            f.dib.height = 20000;
                        });
                    },
                    DecodeFailure::tooLarge},
        RefusedCase{"maskMissing", [] { return iconWith([](IconImageFields& f) { f.maskRows.clear(); }); },
                    DecodeFailure::truncated},
        RefusedCase{"colourRowMissing",
                    [] {
                        return iconWith([](IconImageFields& f) {
                            // With one colour row and no mask, the data ends partway through the
                            // colour image itself.
                            f.colourRows.pop_back();
                            f.maskRows.clear();
                        });
                    },
                    DecodeFailure::truncated},
        // 2^30 entries take 2^32 bytes, which in 32 bits would wrap to none and put the colour
        // bitmap right after the header, where this image's rows are.
        RefusedCase{"coloursUsedWrappingTo0In32Bits",
                    [] {
                        return iconWith([](IconImageFields& f) {
                            f.dib.bitsPerPixel = 8;
                            f.dib.coloursUsed = 0x40000000;
                            f.colourRows = {{1, 2}, {3, 4}};
                        });
                    },
                    DecodeFailure::truncated},
        RefusedCase{"tableCutShort",
                    [] {
                        return iconWith([](IconImageFields& f) {
                            f.dib.bitsPerPixel = 8;
                            // Colours-used stays 0, so 8 bits calls for 256 table entries, and the
                            // 10 written end the data early.
                            f.colours.assign(10, Rgb{});
                            f.colourRows.clear();
                            f.maskRows.clear();
                        });
                    },
                    DecodeFailure::truncated},
        RefusedCase{"byteCountBeyondTheFile",
                    [] {
                        // The entry claims 1000 bytes, but the file ends right after the real
                        // image.
                        return makeIconFile(
                            kIconType,
                            {{.width = 2, .height = 2, .image = makeIconImage(validImage()), .byteCount = 1000}});
                    },
                    DecodeFailure::truncated},
        RefusedCase{"byteCountTooSmallForTheImage",
                    [] {
                        // The file holds the whole image, yet the entry grants only 60 bytes, too
                        // few for it, so reads must stay within the entry's span and not run to
                        // the file's end.
                        return makeIconFile(
                            kIconType,
                            {{.width = 2, .height = 2, .image = makeIconImage(validImage()), .byteCount = 60}});
                    },
                    DecodeFailure::truncated},
        RefusedCase{"directoryCutShort",
                    [] {
                        ByteBuffer file = makeIconFile(kIconType, {{.width = 2, .height = 2, .image = {}},
                                                                   {.width = 2, .height = 2, .image = {}}});
                        // A 6-byte header plus two 16-byte entries; cutting the file to 32 bytes
                        // leaves the second entry 6 bytes short.
                        file.resize(6 + 16 + 10);
                        return file;
                    },
                    DecodeFailure::truncated},
        RefusedCase{"imageOffsetPastTheEnd",
                    [] {
                        ByteBuffer file = makeIconFile(kIconType, {{.width = 2, .height = 2, .image = {}}});
                        // Raising the low byte to 0xFF puts the start past the end of this short
                        // file, and even an empty span there is refused.
                        file[18] = 0xFF;  // the offset's low byte, with a byte count of 0
                        return file;
                    },
                    DecodeFailure::truncated},
        RefusedCase{"offsetAndCountAtTheTop",
                    [] {
                        ByteBuffer file = makeIconFile(kIconType, {{.width = 2, .height = 2, .image = {}}});
                        // Bytes 14 to 21 hold the entry's byte count and offset, both made
                        // 0xFFFFFFFF; their sum, 0x1FFFFFFFE, would wrap to 0xFFFFFFFE in 32 bits.
                        std::fill(file.begin() + 14, file.begin() + 22, std::uint8_t{0xFF});
                        return file;
                    },
                    DecodeFailure::truncated},
        RefusedCase{"reservedNotZero",
                    [] {
                        ByteBuffer file = iconWith([](IconImageFields&) {});
                        // Byte 0 begins the file's reserved word, which must read 0.
                        file[0] = 1;
                        return file;
                    },
                    DecodeFailure::badHeader},
        RefusedCase{"typeThree",
                    [] {
                        ByteBuffer file = iconWith([](IconImageFields&) {});
                        // Byte 2 is the low byte of the type word, and 3 matches neither kIconType
                        // nor kCursorType.
                        file[2] = 3;
                        return file;
                    },
                    DecodeFailure::badHeader},
        RefusedCase{"noEntries", [] { return makeIconFile(kIconType, {}); }, DecodeFailure::badHeader},
        RefusedCase{"headerOnly",
                    [] {
                        // Reserved 0 and type 1 but no entry count: four bytes stop short of the
                        // 6-byte header, so the result is truncated rather than badHeader.
                        return ByteBuffer{0, 0, 1, 0};
                    },
                    DecodeFailure::truncated}),
    [](const auto& row) { return row.param.name; });

// ImageMagick's reading of the chosen entry, as red, green, blue, alpha bytes.
void expectPixelsMatch(const DecodedPicture& picture, const ByteBuffer& rgba) {
    const auto& pixels = argbOf(picture);
    // Four reference bytes per decoded pixel; checking the sizes first keeps the loop inside rgba.
    ASSERT_EQ(pixels.size() * 4, rgba.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Failures name the pixel's index in the top-row-first order.
        SCOPED_TRACE("pixel " + std::to_string(i));
        // Moves alpha to the top and keeps red, green and blue below it, so reference bytes 10,
        // 20, 30, 40 become 0x280A141E.
        const std::uint32_t expected = (std::uint32_t{rgba[i * 4 + 3]} << 24) | (std::uint32_t{rgba[i * 4]} << 16) |
                                       (std::uint32_t{rgba[i * 4 + 1]} << 8) | rgba[i * 4 + 2];
        EXPECT_EQ(pixels[i], expected);
    }
}

TEST(IconFixture, SixteenColourFileWithTwoSizesGivesTheThirtyTwoSquareImage) {
    const auto result = decodeIcon(test::readFixture("ico/sizes_16_32_4.ico"));
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    EXPECT_EQ(result->width, 32);
    EXPECT_EQ(result->height, 32);
    // The reference dump is for the file's second entry, the 32 × 32 one the choice rule picks
    // over the 16 × 16.
    expectPixelsMatch(result.value(), test::readFixture("ico/sizes_16_32_4_entry1.rgba"));
}

TEST(IconFixture, ThirtyTwoBitFileKeepsItsOwnAlpha) {
    const auto result = decodeIcon(test::readFixture("ico/alpha_16x16_32.ico"));
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure());
    EXPECT_EQ(result->width, 16);
    EXPECT_EQ(result->height, 16);
    // Alpha is compared byte for byte with the reference, so the image's own alpha, not the mask,
    // must reach the output.
    expectPixelsMatch(result.value(), test::readFixture("ico/alpha_16x16_32.rgba"));
}

}  // namespace
}  // namespace tessvane::decode
