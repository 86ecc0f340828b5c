#include "image/decode/bmp_decoder.h"
#include "image/decode/decode_picture.h"
#include "image/decode/gif_decoder.h"
#include "image/decode/gif_frame_sequence.h"
#include "image/decode/jpeg_decoder.h"
#include "image/decode/pcx_decoder.h"
#include "image/render/resample_picture.h"
#include "image/render/sized_picture.h"
#include "tests/support/gif_bytes.h"
#include "tests/support/photo_jpeg.h"
#include "tests/support/picture_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tessvane::render {
namespace {

using namespace decode;

using test::JpegCoding;
using test::JpegLayout;
using test::PhotoJpeg;

// A target drawn whole: its pixels as 0xAARRGGBB, rows of `width`.
struct Drawn {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// "Decode at full size, then the exact area mean": what the sized path is held against.
Drawn drawnFromFullDecode(ByteSpan bytes, std::int32_t width, std::int32_t height) {
    Drawn drawn{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    const auto picture = decodeJpeg(bytes);
    EXPECT_TRUE(picture.ok());
    if (picture) {
        EXPECT_TRUE(resamplePicture(picture.value(), {}, width, height, {.width = width, .height = height},
                                    drawn.pixels, static_cast<std::size_t>(width)));
    }
    return drawn;
}

Drawn drawnSized(const SizedPicture& picture, std::int32_t width, std::int32_t height, PixelArea part) {
    Drawn drawn{part.width, part.height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(part.width * part.height))};
    EXPECT_TRUE(picture.resample({}, width, height, part, drawn.pixels, static_cast<std::size_t>(part.width)));
    return drawn;
}

struct Difference {
    int most = 0;
    double mean = 0;
};

// Channel by channel over the part of `whole` that `part` covers.
Difference differenceOf(const Drawn& whole, const Drawn& part, PixelArea area) {
    Difference difference;
    long total = 0;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const std::uint32_t a =
                whole.pixels[static_cast<std::size_t>((area.top + y) * whole.width + area.left + x)];
            const std::uint32_t b = part.pixels[static_cast<std::size_t>(y * part.width + x)];
            for (int shift : {0, 8, 16, 24}) {
                const int levels =
                    std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
                difference.most = std::max(difference.most, levels);
                total += levels;
            }
        }
    }
    difference.mean = static_cast<double>(total) / (3.0 * area.width * area.height);
    return difference;
}

enum class Expect { exact, withinBound };

struct SizedCase {
    const char* name;
    PhotoJpeg photo;
    std::int32_t targetWidth;
    std::int32_t targetHeight;
    Expect expect;
    unsigned denominator;  // the scale the sized path decodes at: 1 / this
    bool cutShort = false;
};

std::ostream& operator<<(std::ostream& out, const SizedCase& row) { return out << row.name; }

class SizedJpeg : public ::testing::TestWithParam<SizedCase> {};

// The sized path against the full decode and the exact area mean, for the whole target and for
// a part of it: equal where the picture is not larger than its target, within 4 levels and a
// mean of 0.6 where it is decoded at a reduced scale.
TEST_P(SizedJpeg, MatchesTheFullDecodeDrawnAtTheSameSize) {
    const SizedCase& row = GetParam();
    ByteBuffer bytes = test::photoJpeg(row.photo);
    if (row.cutShort) {
        bytes.resize(bytes.size() * 2 / 3);
    }
    const auto full = decodeJpeg(bytes);
    ASSERT_TRUE(full.ok());
    const auto picture = SizedPicture::open(bytes);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture->kind(), PictureKind::jpeg);
    EXPECT_EQ(picture->width(), full->width);
    EXPECT_EQ(picture->height(), full->height);
    EXPECT_EQ(picture->heldPixelBytes(), 0U);
    EXPECT_EQ(
        SizedPicture::jpegScaleDenominator(picture->width(), picture->height(), row.targetWidth, row.targetHeight),
        row.denominator);

    const Drawn expected = drawnFromFullDecode(bytes, row.targetWidth, row.targetHeight);
    const PixelArea whole{.width = row.targetWidth, .height = row.targetHeight};
    // A part away from every edge: the rows below the top ones, the columns right of the left ones.
    const PixelArea inner{.left = row.targetWidth / 3,
                          .top = row.targetHeight / 2,
                          .width = std::max(1, row.targetWidth / 2),
                          .height = std::max(1, row.targetHeight / 3)};
    for (const PixelArea area : {whole, inner}) {
        SCOPED_TRACE(::testing::Message()
                     << "part at " << area.left << ", " << area.top << ", " << area.width << " × " << area.height);
        const Difference difference =
            differenceOf(expected, drawnSized(picture.value(), row.targetWidth, row.targetHeight, area), area);
        if (row.expect == Expect::exact) {
            EXPECT_EQ(difference.most, 0);
        } else {
            EXPECT_LE(difference.most, 4);
            EXPECT_LE(difference.mean, 0.6);
        }
    }
}

constexpr PhotoJpeg photo(int width, int height, JpegLayout layout, JpegCoding coding = JpegCoding::sequential) {
    return {.width = width, .height = height, .layout = layout, .coding = coding};
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndScales, SizedJpeg,
    ::testing::Values(
        // Not larger than the target: full scale, exactly as today.
        SizedCase{"smaller_enlarged", photo(41, 37, JpegLayout::colour420), 100, 100, Expect::exact, 1},
        SizedCase{"equal_copied", photo(100, 100, JpegLayout::colour420), 100, 100, Expect::exact, 1},
        SizedCase{"equal_odd_size_422", photo(123, 77, JpegLayout::colour422), 123, 77, Expect::exact, 1},
        SizedCase{"equal_wider_than_a_cut_444", photo(301, 45, JpegLayout::colour444), 301, 45, Expect::exact, 1},
        SizedCase{"equal_grey", photo(90, 70, JpegLayout::grey), 90, 70, Expect::exact, 1},
        SizedCase{"equal_cmyk", photo(67, 41, JpegLayout::cmyk), 67, 41, Expect::exact, 1},
        SizedCase{"equal_progressive", photo(99, 64, JpegLayout::colour420, JpegCoding::progressive), 99, 64,
                  Expect::exact, 1},
        SizedCase{"narrower_but_higher", photo(60, 300, JpegLayout::colour420), 100, 100, Expect::exact, 1},
        // A whole multiple of its own size (its natural size at a pixel ratio of 2): only the
        // rows and columns the part reaches are decoded, and exactly.
        SizedCase{"doubled_420", photo(160, 120, JpegLayout::colour420), 320, 240, Expect::exact, 1},
        SizedCase{"doubled_odd_size_422", photo(123, 77, JpegLayout::colour422), 246, 154, Expect::exact, 1},
        SizedCase{"doubled_wider_than_a_cut_444", photo(301, 45, JpegLayout::colour444), 602, 90, Expect::exact, 1},
        SizedCase{"doubled_progressive", photo(99, 64, JpegLayout::colour420, JpegCoding::progressive), 198, 128,
                  Expect::exact, 1},
        SizedCase{"tripled_grey", photo(90, 70, JpegLayout::grey), 270, 210, Expect::exact, 1},
        SizedCase{"doubled_across_tripled_down_cmyk", photo(67, 41, JpegLayout::cmyk), 134, 123, Expect::exact, 1},
        SizedCase{"doubled_cut_short", photo(160, 120, JpegLayout::colour420), 320, 240, Expect::exact, 1, true},
        // Larger: the coarsest scale with three pixels for each target pixel both ways.
        SizedCase{"eighth_420", photo(1000, 800, JpegLayout::colour420), 25, 20, Expect::withinBound, 8},
        SizedCase{"eighth_odd_size_422", photo(1203, 1001, JpegLayout::colour422), 30, 25, Expect::withinBound, 8},
        SizedCase{"eighth_444_small_box", photo(1203, 1805, JpegLayout::colour444), 30, 45, Expect::withinBound, 8},
        SizedCase{"quarter_420", photo(600, 600, JpegLayout::colour420), 30, 30, Expect::withinBound, 4},
        SizedCase{"half_420", photo(333, 250, JpegLayout::colour420), 30, 25, Expect::withinBound, 2},
        SizedCase{"eighth_grey", photo(1000, 900, JpegLayout::grey), 20, 20, Expect::withinBound, 8},
        SizedCase{"eighth_cmyk", photo(1000, 900, JpegLayout::cmyk), 20, 20, Expect::withinBound, 8},
        SizedCase{"eighth_progressive", photo(1200, 1000, JpegLayout::colour420, JpegCoding::progressive), 24, 20,
                  Expect::withinBound, 8},
        // At quality 50 a DC coefficient short of its last bit is off by two levels, so reading
        // goes on to the scan that refines it.
        SizedCase{"eighth_progressive_quality_50",
                  {.width = 1200, .height = 1000, .coding = JpegCoding::progressive, .quality = 50},
                  24,
                  20,
                  Expect::withinBound,
                  8},
        SizedCase{"eighth_progressive_cmyk", photo(1000, 900, JpegLayout::cmyk, JpegCoding::progressive), 20, 20,
                  Expect::withinBound, 8},
        SizedCase{"eighth_cut_short", photo(1200, 1000, JpegLayout::colour420), 24, 20, Expect::withinBound, 8, true},
        SizedCase{"progressive_cut_short", photo(1200, 1000, JpegLayout::colour420, JpegCoding::progressive), 24, 20,
                  Expect::withinBound, 8, true},
        // Larger, but no reduced scale has three pixels for each target pixel: full scale, exact.
        SizedCase{"larger_without_a_fine_enough_scale", photo(333, 250, JpegLayout::colour420), 100, 100, Expect::exact,
                  1},
        SizedCase{"equal_cut_short", photo(160, 120, JpegLayout::colour420), 160, 120, Expect::exact, 1, true}),
    [](const ::testing::TestParamInfo<SizedCase>& row) { return std::string(row.param.name); });

// The scales of the pictures and rectangles the program meets: a phone photo in a box, on the
// canvas and at a pixel ratio of 2, the largest picture taken, and pictures not larger than
// their rectangle one way.
TEST(SizedJpegScale, CoarsestWithThreePixelsForEachTargetPixel) {
    struct Case {
        const char* name;
        std::int32_t width, height, targetWidth, targetHeight;
        unsigned denominator;
    };
    for (const Case& c : {
             Case{"phone photo in a 100 × 100 box", 6000, 4000, 100, 100, 8},
             Case{"phone photo centred in a box", 6000, 4000, 100, 66, 8},
             Case{"phone photo in a box at ratio 2", 6000, 4000, 200, 200, 4},
             Case{"phone photo in the small box", 6000, 4000, 30, 45, 8},
             Case{"largest picture in a box", 16384, 16384, 100, 100, 8},
             Case{"just short of three per pixel at 1/8", 2392, 4000, 100, 100, 4},
             Case{"wider but not higher", 200, 100, 100, 100, 1},
             Case{"smaller both ways", 40, 40, 100, 100, 1},
             Case{"same size", 640, 480, 640, 480, 1},
             Case{"one pixel", 1, 1, 1, 1, 1},
             Case{"no target", 640, 480, 0, 0, 1},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SizedPicture::jpegScaleDenominator(c.width, c.height, c.targetWidth, c.targetHeight), c.denominator);
    }
}

// A side decoded at 1/8 and rounded up ends in a pixel that stands for what is left of the
// natural side: 17 natural pixels are 8 + 8 + 1, so the last reduced pixel weighs 1/17 of the
// whole, not a third, and the middle of the side falls halfway through the second pixel.
TEST(ReducedPicture, LastPixelWeighsWhatItStandsFor) {
    const DecodedPicture reduced{.kind = PictureKind::jpeg,
                                 .width = 3,
                                 .height = 1,
                                 .pixels = RgbPixels{{10, 10, 10, 100, 100, 100, 250, 250, 250}}};
    struct Case {
        const char* name;
        std::int32_t targetWidth;
        std::vector<std::uint32_t> expected;
    };
    for (const Case& c : {
             // (8 × 10 + 8 × 100 + 1 × 250) / 17 = 66.5
             Case{"one pixel", 1, {0xFF424242U}},
             // (8 × 10 + 0.5 × 100) / 8.5 = 15.3; (7.5 × 100 + 1 × 250) / 8.5 = 117.6
             Case{"two pixels", 2, {0xFF0F0F0FU, 0xFF767676U}},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> out(c.expected.size());
        ASSERT_TRUE(resampleReducedPicture(reduced, 17, 1, 8, {}, c.targetWidth, 1,
                                           {.width = c.targetWidth, .height = 1}, out, out.size()));
        EXPECT_EQ(out, c.expected);
    }
    // A reduced picture of another size than the natural one divided is refused.
    std::vector<std::uint32_t> out(1);
    EXPECT_FALSE(resampleReducedPicture(reduced, 25, 1, 8, {}, 1, 1, {.width = 1, .height = 1}, out, 1));
}

// What does not decode fully gives none on both paths, for the same reason where the headers
// already tell; data libjpeg refuses only in its pixels opens, and then draws nothing.
TEST(SizedJpegRefusal, AgreesWithTheFullDecode) {
    const ByteBuffer good = test::photoJpeg(photo(64, 48, JpegLayout::colour420));
    struct Case {
        const char* name;
        ByteBuffer bytes;
    };
    ByteBuffer badTable = good;
    // The first DQT's precision and table number byte: precision 2 is no precision JPEG defines.
    for (std::size_t i = 2; i + 4 < badTable.size(); ++i) {
        if (badTable[i] == 0xFF && badTable[i + 1] == 0xDB) {
            badTable[i + 4] = 0x20;
            break;
        }
    }
    for (const Case& c : {
             Case{"start of image and four bytes", ByteBuffer{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}},
             Case{"cut in its headers", ByteBuffer(good.begin(), good.begin() + 100)},
             Case{"a bad quantisation table", badTable},
         }) {
        SCOPED_TRACE(c.name);
        const auto full = decodeJpeg(c.bytes);
        const auto sized = SizedPicture::open(c.bytes);
        ASSERT_FALSE(full.ok());
        if (sized.ok()) {
            std::vector<std::uint32_t> out(100);
            EXPECT_FALSE(sized->resample({}, 10, 10, {.width = 10, .height = 10}, out, 10));
        } else {
            EXPECT_EQ(sized.failure(), full.failure());
        }
    }
}

// A part outside the target, or an output too small for it, is refused before anything is
// decoded or written.
TEST(SizedJpegRefusal, PartsThatDoNotFit) {
    const ByteBuffer bytes = test::photoJpeg(photo(64, 48, JpegLayout::colour420));
    const auto picture = SizedPicture::open(bytes);
    ASSERT_TRUE(picture.ok());
    std::vector<std::uint32_t> out(64 * 48, 0x12345678U);
    for (const PixelArea part :
         {PixelArea{.left = -1, .width = 10, .height = 10}, PixelArea{.left = 60, .width = 10, .height = 10},
          PixelArea{.top = 40, .width = 10, .height = 10}, PixelArea{}}) {
        EXPECT_FALSE(picture->resample({}, 64, 48, part, out, 64));
        EXPECT_FALSE(picture->resample({}, 20, 20, part, out, 64));
    }
    EXPECT_FALSE(picture->resample({}, 64, 48, {.width = 64, .height = 48}, std::span(out).first(64 * 47), 64));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint32_t pixel) { return pixel == 0x12345678U; }));
}

// A BMP of pseudo-random bytes: rows of width pixels at the depth, stored bottom row first, with
// a colour table of 2^depth entries for the indexed depths.
ByteBuffer noiseBmp(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel) {
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525U + 1013904223U;
        return static_cast<std::uint8_t>(state >> 24);
    };
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(height));
    for (auto& row : rows) {
        row.resize((static_cast<std::size_t>(width) * bitsPerPixel + 7) / 8);
        std::generate(row.begin(), row.end(), next);
    }
    std::vector<test::Rgb> colours;
    if (bitsPerPixel <= 8) {
        colours.resize(std::size_t{1} << bitsPerPixel);
        for (test::Rgb& colour : colours) {
            colour = {next(), next(), next()};
        }
    }
    return test::makeBmp({.dib = {.width = width, .height = height, .bitsPerPixel = bitsPerPixel},
                          .colours = colours,
                          .pixelData = test::paddedRows(rows)});
}

// A BMP is drawn straight from its file's rows: exactly what the full decode drawn the same way
// gives, at every depth, shrunk, enlarged and copied, smooth and dropping pixels, whole and in
// part, and without holding any decoded pixels.
TEST(SizedBmp, DrawsExactlyWhatTheFullDecodeDraws) {
    struct Size {
        std::int32_t width, height;
    };
    for (const std::uint16_t depth : {1, 4, 8, 24, 32}) {
        for (const Size natural : {Size{203, 151}, Size{37, 29}}) {
            const ByteBuffer bytes = noiseBmp(natural.width, natural.height, depth);
            const auto full = decodeBmp(bytes);
            const auto sized = SizedPicture::open(bytes);
            ASSERT_TRUE(full.ok() && sized.ok());
            EXPECT_EQ(sized->kind(), PictureKind::bmp);
            EXPECT_EQ(sized->heldPixelBytes(), 0U);
            for (const Size target : {Size{100, 100}, Size{30, 45}, natural}) {
                for (const StretchQuality quality : {StretchQuality::smooth, StretchQuality::dropPixels}) {
                    for (const PixelArea part :
                         {PixelArea{.width = target.width, .height = target.height}, PixelArea{.left = target.width / 3,
                                                                                     .top = target.height / 2,
                                                                                     .width = target.width / 2,
                                                                                     .height = target.height / 3}}) {
                        SCOPED_TRACE(::testing::Message()
                                     << depth << " bits, " << natural.width << " × " << natural.height << " into "
                                     << target.width << " × " << target.height << ", part at " << part.left << ", "
                                     << part.top << (quality == StretchQuality::smooth ? ", smooth" : ", dropping"));
                        const auto size = static_cast<std::size_t>(part.width * part.height);
                        std::vector<std::uint32_t> expected(size);
                        std::vector<std::uint32_t> actual(size, 0x12345678U);
                        const ResampleSettings settings{.quality = quality};
                        const auto stride = static_cast<std::size_t>(part.width);
                        ASSERT_TRUE(resamplePicture(full.value(), settings, target.width, target.height, part, expected,
                                                    stride));
                        ASSERT_TRUE(sized->resample(settings, target.width, target.height, part, actual, stride));
                        EXPECT_EQ(actual, expected);
                    }
                }
            }
        }
    }
}

// A BMP the full decode refuses is refused when opened, for the same reason.
TEST(SizedBmp, RefusesWhatTheFullDecodeRefuses) {
    ByteBuffer cutShort = noiseBmp(20, 10, 24);
    cutShort.resize(cutShort.size() - 20);
    ByteBuffer runLength = noiseBmp(20, 10, 8);
    runLength[30] = 1;  // the compression field: run-length coded 8-bit rows
    ByteBuffer sixteenBits = noiseBmp(20, 10, 24);
    sixteenBits[28] = 16;  // the depth field
    for (const ByteBuffer& bytes : {cutShort, runLength, sixteenBits, ByteBuffer{'B', 'M', 0, 0}}) {
        const auto full = decodePictureWithReason(bytes);
        const auto sized = SizedPicture::open(bytes);
        ASSERT_FALSE(full.ok());
        ASSERT_FALSE(sized.ok());
        EXPECT_EQ(sized.failure(), full.failure());
    }
}

enum class PcxLayout { indexed, threePlanes, fourPlanes, bits };

// A PCX of runs of pseudo-random lengths and values, each line coded as the format does (a run
// never crossing the line's end), optionally cut short in its data.
ByteBuffer noisePcx(std::uint16_t width, std::uint16_t height, PcxLayout layout, bool cutShort = false) {
    std::uint32_t state = 777;
    const auto next = [&state] {
        state = state * 1664525U + 1013904223U;
        return static_cast<std::uint8_t>(state >> 24);
    };
    const bool bits = layout == PcxLayout::bits;
    const std::uint8_t planes = layout == PcxLayout::threePlanes ? 3 : layout == PcxLayout::fourPlanes ? 4 : 1;
    const auto bytesPerLine = static_cast<std::uint16_t>(bits ? (width + 15) / 16 * 2 : (width + 1) / 2 * 2);
    std::vector<std::uint8_t> coded;
    for (int y = 0; y < height; ++y) {
        std::size_t left = std::size_t{bytesPerLine} * planes;
        while (left > 0) {
            const std::size_t run = std::min<std::size_t>(left, 1 + next() % 9);
            const std::uint8_t value = next();
            coded.push_back(static_cast<std::uint8_t>(0xC0 + run));
            coded.push_back(value);
            left -= run;
        }
    }
    if (cutShort) {
        coded.resize(coded.size() * 3 / 5);
    }
    std::optional<std::vector<test::Rgb>> colours;
    if (layout == PcxLayout::indexed && !cutShort) {
        colours.emplace(256);
        for (test::Rgb& colour : *colours) {
            colour = {next(), next(), next()};
        }
    }
    return test::makePcx({.version = static_cast<std::uint8_t>(bits ? 3 : 5),
                          .bitsPerPixel = static_cast<std::uint8_t>(bits ? 1 : 8),
                          .xMax = static_cast<std::uint16_t>(width - 1),
                          .yMax = static_cast<std::uint16_t>(height - 1),
                          .planes = planes,
                          .bytesPerLine = bytesPerLine,
                          .coded = coded,
                          .colourTable = colours});
}

// A PCX file is drawn from its rows decoded one by one: exactly what the full decode drawn the
// same way gives, for every layout, shrunk, enlarged and copied, smooth and dropping pixels,
// whole and in part, cut short, and without holding any decoded pixels.
TEST(SizedPcx, DrawsExactlyWhatTheFullDecodeDraws) {
    struct Case {
        const char* name;
        PcxLayout layout;
        bool cutShort;
    };
    struct Size {
        std::int32_t width, height;
    };
    for (const Case& c :
         {Case{"256 colours", PcxLayout::indexed, false}, Case{"three planes", PcxLayout::threePlanes, false},
          Case{"four planes", PcxLayout::fourPlanes, false}, Case{"one bit", PcxLayout::bits, false},
          Case{"256 colours cut short", PcxLayout::indexed, true}, Case{"one bit cut short", PcxLayout::bits, true}}) {
        for (const Size natural : {Size{203, 151}, Size{37, 29}}) {
            const ByteBuffer bytes = noisePcx(static_cast<std::uint16_t>(natural.width),
                                              static_cast<std::uint16_t>(natural.height), c.layout, c.cutShort);
            const auto full = decodePictureWithReason(bytes);
            const auto sized = SizedPicture::open(bytes);
            ASSERT_TRUE(full.ok() && sized.ok()) << c.name;
            EXPECT_EQ(sized->kind(), full->kind);
            EXPECT_EQ(sized->heldPixelBytes(), 0U);
            for (const Size target : {Size{100, 100}, Size{30, 45}, natural}) {
                for (const StretchQuality quality : {StretchQuality::smooth, StretchQuality::dropPixels}) {
                    for (const PixelArea part :
                         {PixelArea{.width = target.width, .height = target.height}, PixelArea{.left = target.width / 3,
                                                                                     .top = target.height / 2,
                                                                                     .width = target.width / 2,
                                                                                     .height = target.height / 3}}) {
                        SCOPED_TRACE(::testing::Message()
                                     << c.name << ", " << natural.width << " × " << natural.height << " into "
                                     << target.width << " × " << target.height << ", part at " << part.left << ", "
                                     << part.top << (quality == StretchQuality::smooth ? ", smooth" : ", dropping"));
                        const auto size = static_cast<std::size_t>(part.width * part.height);
                        std::vector<std::uint32_t> expected(size);
                        std::vector<std::uint32_t> actual(size, 0x12345678U);
                        const ResampleSettings settings{
                            .quality = quality, .zeroBitColour = 0xFFFFFF, .oneBitColour = 0xD4D0C8};
                        const auto stride = static_cast<std::size_t>(part.width);
                        ASSERT_TRUE(resamplePicture(full.value(), settings, target.width, target.height, part, expected,
                                                    stride));
                        ASSERT_TRUE(sized->resample(settings, target.width, target.height, part, actual, stride));
                        EXPECT_EQ(actual, expected);
                    }
                }
            }
        }
    }
}

// A row asked for after a later one decodes again from the first row; a second draw of the
// same picture starts afresh.
TEST(SizedPcx, RowsAskedForAgainDecodeAgain) {
    const ByteBuffer bytes = noisePcx(64, 48, PcxLayout::threePlanes);
    const auto rows = openPcxRows(bytes);
    ASSERT_TRUE(rows.ok());
    std::vector<std::uint8_t> inOrder(64 * 3);
    std::vector<std::uint8_t> afterALaterOne(64 * 3);
    PcxRowReader fresh(rows.value());
    fresh.toRgb(3, 0, 0, inOrder);
    PcxRowReader goingBack(rows.value());
    goingBack.toRgb(40, 0, 0, afterALaterOne);
    goingBack.toRgb(3, 0, 0, afterALaterOne);
    EXPECT_EQ(afterALaterOne, inOrder);

    const auto picture = SizedPicture::open(bytes);
    ASSERT_TRUE(picture.ok());
    const PixelArea lower{.top = 40, .width = 64, .height = 8};
    std::vector<std::uint32_t> first(64 * 8);
    std::vector<std::uint32_t> again(64 * 8);
    ASSERT_TRUE(picture->resample({}, 64, 48, lower, first, 64));
    ASSERT_TRUE(picture->resample({}, 64, 48, lower, again, 64));
    EXPECT_EQ(again, first);
}

namespace gif = decode::testing;

// Indices coded with LZW strings, as real encoders write them, so that strings run on from one
// row into the next and the table fills and is cleared. `cut` keeps only that share of the
// codes, without an end code.
gif::Bytes lzwCodes(unsigned minimumCodeSize, const std::vector<std::uint8_t>& indices, double cut = 1) {
    gif::CodePacker packer(minimumCodeSize);
    packer.code(packer.clearCode());
    std::map<std::pair<unsigned, std::uint8_t>, unsigned> table;
    unsigned next = packer.endCode() + 1;
    bool started = false;
    unsigned prefix = 0;
    for (const std::uint8_t index : indices) {
        if (!started) {
            prefix = index;
            started = true;
            continue;
        }
        const auto found = table.find({prefix, index});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        packer.code(prefix);
        if (next < 4096) {
            table[{prefix, index}] = next++;
        } else {
            packer.code(packer.clearCode());
            table.clear();
            next = packer.endCode() + 1;
        }
        prefix = index;
    }
    packer.code(prefix);
    packer.code(packer.endCode());
    gif::Bytes codes = packer.bytes();
    codes.resize(static_cast<std::size_t>(static_cast<double>(codes.size()) * cut));
    return codes;
}

struct GifCase {
    const char* name;
    unsigned screenWidth, screenHeight;
    gif::ImageSpec image;
    unsigned minimumCodeSize;
    bool globalColours;
    double cut = 1;  // the share of the codes kept
};

// A still GIF: a screen, one image of runs and noise, the trailer.
ByteBuffer stillGif(const GifCase& c) {
    std::vector<std::uint8_t> colours(3 * 256);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    const unsigned sizeField = c.minimumCodeSize - 1;
    const std::size_t entries = std::size_t{2} << sizeField;
    gif::Bytes bytes = c.globalColours
                           ? gif::gifHeader(c.screenWidth, c.screenHeight,
                                            std::span<const std::uint8_t>(colours.data(), 3 * entries), sizeField)
                           : gif::gifHeader(c.screenWidth, c.screenHeight);
    std::vector<std::uint8_t> indices(std::size_t{c.image.width} * c.image.height);
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        noise = noise * 1103515245U + 12345U;
        const std::size_t x = i % c.image.width;
        // Runs across most of each row, noise in a band, so strings both repeat and break off.
        indices[i] =
            static_cast<std::uint8_t>(((x / 7 + i / c.image.width / 3) + (x % 13 == 0 ? noise >> 16 : 0)) % entries);
    }
    gif::appendImage(bytes, c.image, c.minimumCodeSize, lzwCodes(c.minimumCodeSize, indices, c.cut));
    gif::appendTrailer(bytes);
    return ByteBuffer(bytes.begin(), bytes.end());
}

std::ostream& operator<<(std::ostream& out, const GifCase& row) { return out << row.name; }

class SizedGif : public ::testing::TestWithParam<GifCase> {};

constexpr std::initializer_list<std::uint8_t> kLocalColours{0x10, 0x20, 0x30, 0xF0, 0xE0, 0xD0,
                                                            0x80, 0x00, 0xFF, 0x00, 0x99, 0x33};

// A still GIF is drawn from its rows decoded one by one: exactly what its first image decoded
// whole draws, for the picture opened alone (the image at the top-left corner) and as a box
// opens it (the part at the image's own place that shows, at the top-left corner), shrunk,
// enlarged and copied, smooth and dropping pixels, whole and in part, the rest of the logical
// screen left as it is; an interlaced image is decoded whole instead.
TEST_P(SizedGif, DrawsExactlyWhatTheWholeImageDraws) {
    const GifCase& row = GetParam();
    const ByteBuffer bytes = stillGif(row);
    const bool interlaced = row.image.interlace == gif::Interlace::yes;

    struct Opened {
        const char* how;
        DecodeResult<DecodedPicture> full;
        DecodeResult<SizedPicture> sized;
    };
    // As the box decoded a still GIF until now: the first image of the sequence.
    DecodeResult<DecodedPicture> firstOfSequence = DecodeFailure::truncated;
    if (auto sequence = GifFrameSequence::open(bytes)) {
        if (auto first = sequence->nextImage()) {
            firstOfSequence = DecodedPicture{.kind = PictureKind::gif,
                                             .width = sequence->screenWidth(),
                                             .height = sequence->screenHeight(),
                                             .pixels = std::move(first.value().pixels)};
        }
    }
    DecodeResult<SizedPicture> boxOpened = DecodeFailure::truncated;
    if (auto rows = openGifRows(bytes, GifPlacement::ownPosition)) {
        EXPECT_TRUE(rows->endsStream);
        boxOpened = SizedPicture::fromGifRows(std::move(rows).value());
    }
    Opened openings[] = {
        {"opened alone", decodePictureWithReason(bytes), SizedPicture::open(bytes)},
        {"opened as a box opens it", std::move(firstOfSequence), std::move(boxOpened)},
    };

    struct Size {
        std::int32_t width, height;
    };
    for (Opened& opened : openings) {
        SCOPED_TRACE(opened.how);
        ASSERT_TRUE(opened.full.ok());
        ASSERT_TRUE(opened.sized.ok());
        const DecodedPicture& full = opened.full.value();
        const SizedPicture& sized = opened.sized.value();
        EXPECT_EQ(sized.kind(), PictureKind::gif);
        EXPECT_EQ(sized.width(), full.width);
        EXPECT_EQ(sized.height(), full.height);
        EXPECT_EQ(sized.readsItsBytes(), !interlaced);
        if (interlaced) {
            EXPECT_GT(sized.heldPixelBytes(), 0U);
        } else {
            EXPECT_EQ(sized.heldPixelBytes(), 0U);
        }
        for (const Size target : {Size{100, 100}, Size{30, 45}, Size{full.width, full.height},
                                  Size{full.width * 2, full.height * 2}, Size{3, 2}}) {
            const PixelArea covered = coveredArea(full, target.width, target.height);
            EXPECT_EQ(sized.coveredArea(target.width, target.height), covered);
            if (covered.empty()) {
                continue;
            }
            for (const StretchQuality quality : {StretchQuality::smooth, StretchQuality::dropPixels}) {
                for (const PixelArea part : {covered, PixelArea{.left = covered.width / 3,
                                                      .top = covered.height / 2,
                                                      .width = std::max(1, covered.width / 2),
                                                      .height = std::max(1, covered.height / 3)}}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "into " << target.width << " × " << target.height << ", part at " << part.left
                                 << ", " << part.top << " of " << part.width << " × " << part.height
                                 << (quality == StretchQuality::smooth ? ", smooth" : ", dropping"));
                    const auto size = static_cast<std::size_t>(part.width * part.height);
                    std::vector<std::uint32_t> expected(size);
                    std::vector<std::uint32_t> actual(size, 0x12345678U);
                    const ResampleSettings settings{.quality = quality};
                    const auto stride = static_cast<std::size_t>(part.width);
                    ASSERT_TRUE(resamplePicture(full, settings, target.width, target.height, part, expected, stride));
                    ASSERT_TRUE(sized.resample(settings, target.width, target.height, part, actual, stride));
                    EXPECT_EQ(actual, expected);
                }
            }
            // Past the image, the screen has no pixels to draw.
            if (covered.width < target.width) {
                std::vector<std::uint32_t> out(1);
                EXPECT_FALSE(sized.resample({}, target.width, target.height,
                                            {.left = covered.width, .width = 1, .height = 1}, out, 1));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ImagesOnTheirScreens, SizedGif,
    ::testing::Values(
        GifCase{"filling_the_screen_256_colours", 203, 151, {.width = 203, .height = 151}, 8, true},
        GifCase{"filling_the_screen_4_colours", 97, 61, {.width = 97, .height = 61}, 2, true},
        GifCase{"smaller_than_the_screen", 203, 151, {.left = 50, .top = 40, .width = 80, .height = 60}, 5, true},
        GifCase{"wider_than_the_screen",
                160,
                90,
                {.left = 30, .width = 250, .height = 70, .localColours = kLocalColours, .localSizeField = 1},
                2,
                false},
        GifCase{"higher_than_the_screen", 120, 80, {.top = 10, .width = 120, .height = 150}, 4, true},
        GifCase{"without_colours", 64, 48, {.width = 64, .height = 48}, 3, false},
        GifCase{"codes_cut_short", 203, 151, {.width = 203, .height = 151}, 8, true, 0.4},
        GifCase{"one_row", 300, 1, {.width = 300, .height = 1}, 8, true},
        GifCase{"one_column", 1, 300, {.width = 1, .height = 300}, 2, true},
        GifCase{"interlaced_decoded_whole",
                203,
                151,
                {.width = 203, .height = 151, .interlace = gif::Interlace::yes},
                8,
                true},
        GifCase{"interlaced_smaller_than_the_screen",
                120,
                90,
                {.left = 20, .top = 20, .width = 90, .height = 50, .interlace = gif::Interlace::yes},
                4,
                true}),
    [](const ::testing::TestParamInfo<GifCase>& row) { return std::string(row.param.name); });

// A still GIF is refused for the reason a whole decode gives: what its headers say when it is
// opened, and a corrupt code, however far down the image it lies, by every draw, whatever part of
// the target it draws, the codes below that part included. One that breaks off below the rows
// that show is drawn, as it is whole.
TEST(SizedGifRefusal, AgreesWithTheWholeDecode) {
    enum class Sized { draws, refusedWhenOpened, drawsNothing };
    struct Case {
        const char* name;
        gif::Bytes bytes;
        Sized sized;
    };
    const auto withImage = [](unsigned screenHeight, unsigned imageHeight, bool corruptLastRow) {
        gif::Bytes bytes = gif::gifHeader(4, screenHeight, {0, 0, 0, 255, 255, 255}, 0);
        gif::CodePacker packer(2);
        packer.code(packer.clearCode());
        for (unsigned i = 0; i + 1 < 4 * imageHeight; ++i) {
            packer.code(i % 2);
        }
        // The last index: a code beyond the next free one, or a literal.
        packer.code(corruptLastRow ? packer.nextCode() + 1 : 1);
        packer.code(packer.endCode());
        gif::appendImage(bytes, {.width = 4, .height = imageHeight}, 2, packer.bytes());
        gif::appendTrailer(bytes);
        return bytes;
    };
    gif::Bytes corruptFirst = gif::gifHeader(2, 1, {0, 0, 0, 255, 255, 255}, 0);
    gif::appendCorruptImage(corruptFirst);
    gif::appendTrailer(corruptFirst);
    gif::Bytes badCodeSize = gif::gifHeader(2, 1);
    gif::appendImage(badCodeSize, {.width = 2, .height = 1}, 12, gif::Bytes{0x00, 0x01});
    gif::appendTrailer(badCodeSize);
    gif::Bytes emptyImage = gif::gifHeader(2, 1);
    gif::appendImage(emptyImage, {.width = 0, .height = 1}, 2, gif::Bytes{0x04});
    gif::appendTrailer(emptyImage);
    gif::Bytes noImage = gif::gifHeader(2, 1);
    gif::appendTrailer(noImage);

    for (const Case& c : {Case{"corrupt code in the first image", corruptFirst, Sized::drawsNothing},
                          Case{"corrupt code in the last row", withImage(40, 40, true), Sized::drawsNothing},
                          Case{"corrupt code below the screen", withImage(20, 40, true), Sized::draws},
                          Case{"minimum code size 12", badCodeSize, Sized::refusedWhenOpened},
                          Case{"image with no width", emptyImage, Sized::refusedWhenOpened},
                          Case{"no image", noImage, Sized::refusedWhenOpened}}) {
        SCOPED_TRACE(c.name);
        const ByteBuffer bytes(c.bytes.begin(), c.bytes.end());
        const auto full = decodePictureWithReason(bytes);
        const auto sized = SizedPicture::open(bytes);
        ASSERT_EQ(full.ok(), c.sized == Sized::draws);
        ASSERT_EQ(sized.ok(), c.sized != Sized::refusedWhenOpened);
        if (!full) {
            EXPECT_EQ(full.failure(), c.sized == Sized::drawsNothing ? DecodeFailure::corruptData : sized.failure());
        }
        if (!sized) {
            continue;
        }
        // Shrunk whole, the top row of a shrink, the top-left pixel at the natural size, and
        // dropping pixels: all fail or all draw.
        const std::int32_t width = sized->width();
        const std::int32_t height = sized->height();
        struct Draw {
            std::int32_t targetWidth;
            std::int32_t targetHeight;
            PixelArea part;
            StretchQuality quality;
        };
        for (const Draw& draw : {Draw{2, 2, {.width = 2, .height = 2}, StretchQuality::smooth},
                                 Draw{2, 2, {.width = 2, .height = 1}, StretchQuality::smooth},
                                 Draw{width, height, {.width = 1, .height = 1}, StretchQuality::smooth},
                                 Draw{2, 2, {.width = 2, .height = 1}, StretchQuality::dropPixels}}) {
            std::vector<std::uint32_t> out(4);
            EXPECT_EQ(
                sized->resample({.quality = draw.quality}, draw.targetWidth, draw.targetHeight, draw.part, out, 2),
                c.sized == Sized::draws);
        }
    }
}

// A row asked for after a later one decodes again from the first row.
TEST(SizedGif, RowsAskedForAgainDecodeAgain) {
    const ByteBuffer bytes = stillGif({"rows", 64, 48, {.width = 64, .height = 48}, 8, true});
    const auto rows = openGifRows(bytes, GifPlacement::topLeft);
    ASSERT_TRUE(rows.ok());
    std::vector<std::uint8_t> inOrder(64 * 3);
    std::vector<std::uint8_t> afterALaterOne(64 * 3);
    GifRowReader fresh(rows.value());
    ASSERT_TRUE(fresh.toRgb(3, inOrder));
    GifRowReader goingBack(rows.value());
    ASSERT_TRUE(goingBack.toRgb(40, afterALaterOne));
    ASSERT_TRUE(goingBack.toRgb(3, afterALaterOne));
    EXPECT_EQ(afterALaterOne, inOrder);
}

}  // namespace
}  // namespace tessvane::render
