#include "image/render/resample_picture.h"

#include "tests/support/decoded_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tessvane::render {
namespace {

// Every kind of pixels drawn into rectangles smaller than, equal to and larger than the
// picture (and smaller one way, larger the other), each against a resample computed here
// from the definition: the exact mean of the covered area when a side shrinks, linear
// interpolation between centres when it grows, the pixel under the centre when dropping
// pixels, and the pixel itself when a side keeps its size.

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 255;
};

// A picture's pixel as premultiplied channels, the way it is averaged.
using PixelOf = Colour (*)(const decode::DecodedPicture&, int x, int y);

std::uint32_t argbOf(int x, int y) {
    const auto alpha = static_cast<std::uint32_t>(x % 3 == 0 ? 0 : (x + y) % 2 == 0 ? 255 : 128);
    return (alpha << 24) | static_cast<std::uint32_t>(((7 * x) % 256) << 16) |
           static_cast<std::uint32_t>(((11 * y) % 256) << 8) | static_cast<std::uint32_t>((x * y) % 256);
}

decode::DecodedPicture rgbPicture(int width, int height) {
    return test::rgbPicture(decode::PictureKind::jpeg, width, height, [](int x, int y) {
        return decode::Rgb{static_cast<std::uint8_t>((13 * x + 3 * y) % 256), static_cast<std::uint8_t>((5 * y) % 256),
                           static_cast<std::uint8_t>((x * x + y) % 256)};
    });
}

decode::DecodedPicture indexedPicture(int width, int height) {
    return test::indexedPicture(
        decode::PictureKind::pcx8, width, height, width, height,
        [](int x, int y) { return static_cast<std::uint8_t>((x + 7 * y) % 256); },
        [](int i) {
            return decode::Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                               static_cast<std::uint8_t>((i * 3) % 256)};
        });
}

decode::DecodedPicture bitPicture(int width, int height) {
    return test::bitPicture(width, height, [](int x, int y) { return (x * x + y) % 3 == 0; });
}

decode::DecodedPicture iconPicture(int width, int height) {
    return test::iconPicture(decode::PictureKind::icon, width, height, argbOf);
}

constexpr std::uint32_t kZeroBits = 0x20A0F0;
constexpr std::uint32_t kOneBits = 0xD4D0C8;

Colour opaque(std::uint32_t rgb) {
    return {double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF), 255};
}

Colour pixelOf(const decode::DecodedPicture& picture, int x, int y) {
    if (const auto* rgb = std::get_if<decode::RgbPixels>(&picture.pixels)) {
        const std::size_t at = 3 * std::size_t(y * picture.width + x);
        return {double(rgb->rgb[at]), double(rgb->rgb[at + 1]), double(rgb->rgb[at + 2]), 255};
    }
    if (const auto* indexed = std::get_if<decode::IndexedPixels>(&picture.pixels)) {
        const decode::Rgb& c = indexed->colours[indexed->indices[std::size_t(y * indexed->width + x)]];
        return {double(c.red), double(c.green), double(c.blue), 255};
    }
    if (const auto* bits = std::get_if<decode::BitPixels>(&picture.pixels)) {
        const bool one = (bits->bits[std::size_t(y * bits->bytesPerRow + x / 8)] >> (7 - x % 8)) & 1;
        return opaque(one ? kOneBits : kZeroBits);
    }
    const std::uint32_t argb = std::get<decode::IconPixels>(picture.pixels).argb[std::size_t(y * picture.width + x)];
    const double alpha = argb >> 24;
    const Colour plain = opaque(argb);
    return {std::round(plain.red * alpha / 255), std::round(plain.green * alpha / 255),
            std::round(plain.blue * alpha / 255), alpha};
}

// One side's source pixels and weights for target pixel t, by the definitions above.
std::vector<std::pair<int, double>> weights(int source, int target, int t, StretchQuality quality) {
    if (source == target) {
        return {{t, 1.0}};
    }
    if (quality == StretchQuality::dropPixels) {
        return {{std::min(int((t + 0.5) * source / target), source - 1), 1.0}};
    }
    if (target < source) {
        // Target pixel t covers [t, t + 1) × source / target of the source.
        const double begin = double(t) * source / target;
        const double end = double(t + 1) * source / target;
        std::vector<std::pair<int, double>> result;
        for (int x = int(std::floor(begin)); x < source && x < end; ++x) {
            const double overlap = std::min(end, x + 1.0) - std::max(begin, double(x));
            if (overlap > 0) {
                result.emplace_back(x, overlap * target / source);
            }
        }
        return result;
    }
    const double centre = (t + 0.5) * source / target - 0.5;
    if (centre <= 0) {
        return {{0, 1.0}};
    }
    if (centre >= source - 1) {
        return {{source - 1, 1.0}};
    }
    const int x = int(std::floor(centre));
    return {{x, 1.0 - (centre - x)}, {x + 1, centre - x}};
}

Colour reference(const decode::DecodedPicture& picture, int targetWidth, int targetHeight, int tx, int ty,
                 StretchQuality quality) {
    Colour sum{0, 0, 0, 0};
    for (const auto& [y, wy] : weights(picture.height, targetHeight, ty, quality)) {
        for (const auto& [x, wx] : weights(picture.width, targetWidth, tx, quality)) {
            const Colour c = pixelOf(picture, x, y);
            sum.red += c.red * wx * wy;
            sum.green += c.green * wx * wy;
            sum.blue += c.blue * wx * wy;
            sum.alpha += c.alpha * wx * wy;
        }
    }
    return sum;
}

struct Case {
    std::string name;
    decode::DecodedPicture picture;
};

std::vector<Case> pictures() {
    return {{"rgb", rgbPicture(23, 17)},
            {"indexed", indexedPicture(23, 17)},
            {"bits", bitPicture(23, 17)},
            {"icon", iconPicture(23, 17)}};
}

struct Size {
    int width;
    int height;
};

class ResampleAgainstReference : public testing::TestWithParam<StretchQuality> {};

TEST_P(ResampleAgainstReference, EveryKindIntoSmallerEqualAndLargerRectangles) {
    const StretchQuality quality = GetParam();
    const ResampleSettings settings{.quality = quality, .zeroBitColour = kZeroBits, .oneBitColour = kOneBits};
    for (const Case& picture : pictures()) {
        for (const Size target : {Size{7, 5}, Size{23, 17}, Size{61, 40}, Size{9, 50}, Size{23, 3}, Size{1, 1}}) {
            SCOPED_TRACE(picture.name + " into " + std::to_string(target.width) + " x " +
                         std::to_string(target.height));
            std::vector<std::uint32_t> out(std::size_t(target.width * target.height));
            ASSERT_TRUE(resamplePicture(picture.picture, settings, target.width, target.height,
                                        {.width = target.width, .height = target.height}, out,
                                        std::size_t(target.width)));
            const bool exact = target.width == picture.picture.width && target.height == picture.picture.height;
            for (int y = 0; y < target.height; ++y) {
                for (int x = 0; x < target.width; ++x) {
                    const Colour want = reference(picture.picture, target.width, target.height, x, y, quality);
                    const std::uint32_t got = out[std::size_t(y * target.width + x)];
                    // Exact where no side resamples; otherwise the reference is rounded once.
                    const double tolerance = exact ? 0.0 : 0.5 + 1e-6;
                    ASSERT_NEAR(double((got >> 16) & 0xFF), want.red, tolerance) << "at " << x << ", " << y;
                    ASSERT_NEAR(double((got >> 8) & 0xFF), want.green, tolerance) << "at " << x << ", " << y;
                    ASSERT_NEAR(double(got & 0xFF), want.blue, tolerance) << "at " << x << ", " << y;
                    ASSERT_NEAR(double(got >> 24), want.alpha, tolerance) << "at " << x << ", " << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Qualities, ResampleAgainstReference,
                         testing::Values(StretchQuality::smooth, StretchQuality::dropPixels),
                         [](const testing::TestParamInfo<StretchQuality>& param) {
                             return param.param == StretchQuality::smooth ? "smooth" : "dropPixels";
                         });

// A photo shrunk over hundreds of rows into each target row, whole rows at the edges of a
// target row or cut ones: the rows are added up in batches, and every batch must count. A wide
// one is added up a few columns at a time, and a column wider than that is gathered row by row.
TEST(Resample, PhotoShrunkOverManyRowsAndColumns) {
    for (const Size source : {Size{5, 600}, Size{4, 1201}, Size{3, 2000}, Size{11000, 20}}) {
        const decode::DecodedPicture picture = rgbPicture(source.width, source.height);
        for (const Size target : {Size{2, 1}, Size{3, 2}, Size{1, 3}}) {
            SCOPED_TRACE(std::to_string(source.width) + " x " + std::to_string(source.height) + " into " +
                         std::to_string(target.width) + " x " + std::to_string(target.height));
            std::vector<std::uint32_t> out(std::size_t(target.width * target.height));
            ASSERT_TRUE(resamplePicture(picture, {}, target.width, target.height,
                                        {.width = target.width, .height = target.height}, out,
                                        std::size_t(target.width)));
            for (int y = 0; y < target.height; ++y) {
                for (int x = 0; x < target.width; ++x) {
                    const Colour want = reference(picture, target.width, target.height, x, y, StretchQuality::smooth);
                    const std::uint32_t got = out[std::size_t(y * target.width + x)];
                    ASSERT_NEAR(double((got >> 16) & 0xFF), want.red, 0.5 + 1e-6) << "at " << x << ", " << y;
                    ASSERT_NEAR(double((got >> 8) & 0xFF), want.green, 0.5 + 1e-6) << "at " << x << ", " << y;
                    ASSERT_NEAR(double(got & 0xFF), want.blue, 0.5 + 1e-6) << "at " << x << ", " << y;
                }
            }
        }
    }
}

// A part of the rectangle is exactly that part of the whole: drawing into a small surface
// makes the same pixels as drawing everything and cutting.
TEST(Resample, PartIsTheSameAsTheWholeCut) {
    const decode::DecodedPicture picture = rgbPicture(300, 200);
    for (const Size target : {Size{70, 45}, Size{1000, 700}}) {
        std::vector<std::uint32_t> whole(std::size_t(target.width * target.height));
        ASSERT_TRUE(resamplePicture(picture, {}, target.width, target.height,
                                    {.width = target.width, .height = target.height}, whole,
                                    std::size_t(target.width)));
        const PixelArea part{.left = 13, .top = 9, .width = 31, .height = 17};
        std::vector<std::uint32_t> cut(std::size_t(40 * part.height));
        ASSERT_TRUE(resamplePicture(picture, {}, target.width, target.height, part, cut, 40));
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                ASSERT_EQ(cut[std::size_t(y * 40 + x)],
                          whole[std::size_t((y + part.top) * target.width + x + part.left)]);
            }
        }
    }
}

// A GIF's first image smaller than its logical screen covers only the part of the target
// its own size scales to; the rest of the screen has no pixels and is not drawn.
TEST(Resample, GifImageCoversItsShareOfTheTarget) {
    decode::DecodedPicture screen = indexedPicture(3, 2);
    screen.kind = decode::PictureKind::gif;
    screen.width = 16384;
    screen.height = 16384;
    EXPECT_EQ(coveredArea(screen, 100, 100), PixelArea{});  // 3 / 16384 of 100 rounds to nothing

    decode::DecodedPicture half = indexedPicture(40, 10);
    half.kind = decode::PictureKind::gif;
    half.width = 80;
    half.height = 40;
    EXPECT_EQ(coveredArea(half, 100, 100), (PixelArea{.width = 50, .height = 25}));
    std::vector<std::uint32_t> out(100 * 100);
    EXPECT_FALSE(resamplePicture(half, {}, 100, 100, {.width = 100, .height = 100}, out, 100));
    ASSERT_TRUE(resamplePicture(half, {}, 100, 100, {.width = 50, .height = 25}, out, 100));

    // An image reaching past the screen is cut at its edges.
    decode::DecodedPicture past = indexedPicture(6, 5);
    past.kind = decode::PictureKind::gif;
    past.width = 4;
    past.height = 3;
    EXPECT_EQ(coveredArea(past, 8, 6), (PixelArea{.width = 8, .height = 6}));
    ASSERT_TRUE(
        resamplePicture(past, {.quality = StretchQuality::dropPixels}, 4, 3, {.width = 4, .height = 3}, out, 4));
    const Colour corner = pixelOf(past, 3, 2);
    EXPECT_EQ(out[2 * 4 + 3], 0xFF000000U | (std::uint32_t(corner.red) << 16) | (std::uint32_t(corner.green) << 8) |
                                  std::uint32_t(corner.blue));
}

// Pictures that cannot be drawn draw nothing and write nothing.
TEST(Resample, RefusesWhatCannotBeDrawn) {
    std::vector<std::uint32_t> out(16, 0xDEADBEEF);
    decode::DecodedPicture shortRgb = rgbPicture(4, 4);
    std::get<decode::RgbPixels>(shortRgb.pixels).rgb.pop_back();
    decode::DecodedPicture wrongVariant = indexedPicture(4, 4);
    wrongVariant.kind = decode::PictureKind::bmp;
    decode::DecodedPicture narrowBits = bitPicture(4, 4);
    std::get<decode::BitPixels>(narrowBits.pixels).bytesPerRow = 0;
    decode::DecodedPicture pastTheLimit = rgbPicture(1, 1);
    pastTheLimit.width = 1 << 15;
    pastTheLimit.height = 1 << 14;
    for (const auto& [name, picture] :
         {std::pair{"pixels shorter than the size", shortRgb}, std::pair{"pixels of another kind", wrongVariant},
          std::pair{"rows narrower than the width", narrowBits},
          std::pair{"more pixels than the limit", pastTheLimit}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(coveredArea(picture, 4, 4).empty());
        EXPECT_FALSE(resamplePicture(picture, {}, 4, 4, {.width = 4, .height = 4}, out, 4));
    }
    const decode::DecodedPicture fine = rgbPicture(4, 4);
    EXPECT_FALSE(resamplePicture(fine, {}, 4, 4, {.left = 1, .width = 4, .height = 4}, out, 4))
        << "part past the target";
    EXPECT_FALSE(resamplePicture(fine, {}, 4, 4, {.width = 4, .height = 4}, std::span(out).first(15), 4))
        << "output too small";
    EXPECT_TRUE(coveredArea(fine, kMaxTargetSide + 1, 4).empty());
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint32_t p) { return p == 0xDEADBEEF; }));
}

}  // namespace
}  // namespace tessvane::render
