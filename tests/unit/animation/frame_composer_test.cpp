#include "image/animation/gif_animation.h"
#include "image/decode/gif_frame_sequence.h"
#include "tests/support/fixture_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tessvane::animation {
namespace {

using decode::GifDisposal;
using decode::GifImage;
using Rows = std::vector<std::string>;

// Table rows print as their names when a case fails.
template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The composed image as one letter per pixel, so that a wrong pixel shows where it is:
// W white, K black, R red, G green, B blue, Y yellow, ? anything else.
Rows letters(const ComposedImage& image) {
    Rows rows;
    for (std::int32_t y = 0; y < image.height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < image.width; ++x) {
            switch (image.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                    static_cast<std::size_t>(x))) {
                case 0xFFFFFFFF:
                    row += 'W';
                    break;
                case 0xFF000000:
                    row += 'K';
                    break;
                case 0xFFFF0000:
                    row += 'R';
                    break;
                case 0xFF00FF00:
                    row += 'G';
                    break;
                case 0xFF0000FF:
                    row += 'B';
                    break;
                case 0xFFFFFF00:
                    row += 'Y';
                    break;
                default:
                    row += '?';
                    break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// An image at (left, top) whose indices are given as digits, stored order, into this table:
// 0 black, 1 red, 2 green, 3 blue, 4 red again (a second index of the same colour), 5 yellow.
GifImage image(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, std::string_view digits) {
    GifImage result;
    result.left = left;
    result.top = top;
    result.pixels.width = width;
    result.pixels.height = height;
    for (const char digit : digits) {
        result.pixels.indices.push_back(static_cast<std::uint8_t>(digit - '0'));
    }
    result.pixels.colours[0] = {0, 0, 0};
    result.pixels.colours[1] = {255, 0, 0};
    result.pixels.colours[2] = {0, 255, 0};
    result.pixels.colours[3] = {0, 0, 255};
    result.pixels.colours[4] = {255, 0, 0};
    result.pixels.colours[5] = {255, 255, 0};
    return result;
}

GifImage withDisposal(GifImage image, GifDisposal disposal) {
    image.disposal = disposal;
    return image;
}

TEST(FrameComposer, StartsWhiteAtTheScreenSize) {
    const FrameComposer composer(3, 2);
    EXPECT_EQ(composer.image().width, 3);
    EXPECT_EQ(composer.image().height, 2);
    EXPECT_EQ(letters(composer.image()), (Rows{"WWW", "WWW"}));
}

// A screen larger than kMaxComposedPixels is composed on a coarser grid: 16384 × 16384 at every
// 8th pixel both ways, 2048 × 2048, 16 MiB instead of 1 GiB. Each composed pixel shows the
// screen pixel at its cell's corner, transparency and disposal working as at full size.
TEST(FrameComposer, HugeScreenIsComposedOnABoundedGrid) {
    FrameComposer composer(16384, 16384);
    const ComposedImage& composed = composer.image();
    EXPECT_EQ(composed.step, 8);
    EXPECT_EQ(composed.width, 2048);
    EXPECT_EQ(composed.height, 2048);
    EXPECT_LE(composed.pixels.size(), kMaxComposedPixels);

    // Columns 7 to 22 of rows 8 to 9: the cells at columns 8 and 16 of row 8.
    GifImage wide = image(7, 8, 16, 2,
                          "1222222223222222"
                          "0000000000000000");
    wide.disposal = GifDisposal::restoreBackground;
    composer.draw(wide);
    const auto at = [&](std::size_t x, std::size_t y) { return composed.pixels.at(y * 2048 + x); };
    EXPECT_EQ(at(0, 1), 0xFFFFFFFFU);
    EXPECT_EQ(at(1, 1), 0xFF00FF00U);  // screen column 8: the image's column 1
    EXPECT_EQ(at(2, 1), 0xFF0000FFU);  // screen column 16: the image's column 9
    EXPECT_EQ(at(3, 1), 0xFFFFFFFFU);
    EXPECT_EQ(at(1, 2), 0xFFFFFFFFU);

    // The next image puts the area back first; its transparent index leaves what is there.
    GifImage corner = image(0, 0, 9, 1, "555555551");
    corner.transparent = true;
    corner.transparentIndex = 5;
    composer.draw(corner);
    EXPECT_EQ(at(1, 1), 0xFFFFFFFFU);
    EXPECT_EQ(at(0, 0), 0xFFFFFFFFU);
    EXPECT_EQ(at(1, 0), 0xFFFF0000U);

    // An image that falls between the grid's points shows nothing, and reaches nothing it
    // should not.
    composer.draw(image(1, 1, 6, 6, std::string(36, '3')));
    EXPECT_EQ(at(0, 0), 0xFFFFFFFFU);
}

TEST(FrameComposer, WideScreensKeepTheirProportions) {
    const FrameComposer composer(65535, 200);
    EXPECT_EQ(composer.image().step, 2);
    EXPECT_EQ(composer.image().width, 32768);
    EXPECT_EQ(composer.image().height, 100);
}

TEST(FrameComposer, NegativeScreenSizesGiveAnEmptyImageThatTakesDrawingSafely) {
    FrameComposer composer(-4, 3);
    EXPECT_EQ(composer.image().width, 0);
    EXPECT_TRUE(composer.image().pixels.empty());
    composer.draw(withDisposal(image(0, 0, 1, 1, "1"), GifDisposal::restorePrevious));
    composer.draw(image(0, 0, 1, 1, "2"));
    EXPECT_TRUE(composer.image().pixels.empty());
}

TEST(FrameComposer, DrawsEachPixelOfTheImageAtItsLeftAndTop) {
    FrameComposer composer(4, 3);
    composer.draw(image(1, 1, 3, 2,
                        "123"
                        "501"));
    EXPECT_EQ(letters(composer.image()), (Rows{"WWWW",  //
                                               "WRGB", "WYKR"}));
}

struct TransparencyCase {
    const char* name;
    bool transparent;
    std::uint8_t transparentIndex;
    Rows expected;
};

class FrameComposerTransparency : public ::testing::TestWithParam<TransparencyCase> {};

// Drawn over a blue screen: indices 1 and 4 are both red, 2 green.
TEST_P(FrameComposerTransparency, FollowsTheIndexNotTheColour) {
    const TransparencyCase& row = GetParam();
    FrameComposer composer(3, 1);
    composer.draw(image(0, 0, 3, 1, "333"));
    GifImage over = image(0, 0, 3, 1, "142");
    over.transparent = row.transparent;
    over.transparentIndex = row.transparentIndex;
    composer.draw(over);
    EXPECT_EQ(letters(composer.image()), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameComposerTransparency,
                         ::testing::Values(TransparencyCase{"flagOffDrawsTheTransparentIndex", false, 1, {"RRG"}},
                                           TransparencyCase{"transparentIndexLeavesTheScreen", true, 1, {"BRG"}},
                                           TransparencyCase{"otherIndexOfTheSameColourIsDrawn", true, 4, {"RBG"}},
                                           TransparencyCase{"indexNotInTheImageLeavesAllDrawn", true, 0, {"RRG"}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A patterned screen, then a blue 2 × 2 image at (1, 1) with the disposal under test, then a
// green pixel at (1, 1) inside that area: what the blue image covered must be back before
// the green pixel is drawn, and only that area.
struct DisposalCase {
    const char* name;
    GifDisposal disposal;
    Rows afterNext;
};

class FrameComposerDisposal : public ::testing::TestWithParam<DisposalCase> {};

TEST_P(FrameComposerDisposal, PutsBackTheCoveredAreaBeforeTheNextImage) {
    const DisposalCase& row = GetParam();
    FrameComposer composer(4, 3);
    composer.draw(withDisposal(image(0, 0, 4, 3,
                                     "1251"
                                     "5125"
                                     "2512"),
                               GifDisposal::keep));
    composer.draw(withDisposal(image(1, 1, 2, 2, "3333"), row.disposal));
    EXPECT_EQ(letters(composer.image()), (Rows{"RGYR",  //
                                               "YBBY", "GBBG"}))
        << "the disposal takes effect only when the next image comes";
    composer.draw(image(1, 1, 1, 1, "2"));
    EXPECT_EQ(letters(composer.image()), row.afterNext);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameComposerDisposal,
    ::testing::Values(
        DisposalCase{"unspecifiedLeavesTheImage", GifDisposal::unspecified, {"RGYR", "YGBY", "GBBG"}},
        DisposalCase{"keepLeavesTheImage", GifDisposal::keep, {"RGYR", "YGBY", "GBBG"}},
        DisposalCase{"restoreBackgroundPutsBackWhatWasThere", GifDisposal::restoreBackground, {"RGYR", "YGGY", "GYRG"}},
        DisposalCase{"restorePreviousPutsBackWhatWasThere", GifDisposal::restorePrevious, {"RGYR", "YGGY", "GYRG"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FrameComposer, FirstImageThatRestoresGivesBackTheWhiteStart) {
    FrameComposer composer(3, 2);
    composer.draw(withDisposal(image(0, 0, 3, 2, "111111"), GifDisposal::restoreBackground));
    composer.draw(image(2, 1, 1, 1, "3"));
    EXPECT_EQ(letters(composer.image()), (Rows{"WWW", "WWB"}));
}

TEST(FrameComposer, EachPutBackRestoresTheStateBeforeItsOwnImage) {
    // Blue at (0, 0) restores to red; green at (1, 1), overlapping it, restores to what was
    // there once the blue was put back. Saving the green's area before putting the blue
    // back would bring blue back at (1, 1).
    FrameComposer composer(3, 3);
    composer.draw(image(0, 0, 3, 3, "111111111"));
    composer.draw(withDisposal(image(0, 0, 2, 2, "3333"), GifDisposal::restoreBackground));
    composer.draw(withDisposal(image(1, 1, 2, 2, "2222"), GifDisposal::restorePrevious));
    EXPECT_EQ(letters(composer.image()), (Rows{"RRR", "RGG", "RGG"}));
    composer.draw(image(0, 2, 1, 1, "5"));
    EXPECT_EQ(letters(composer.image()), (Rows{"RRR", "RRR", "YRR"}));
}

// A 2 × 2 image of four colours, placed anywhere on a 4 × 3 screen: the part on the screen
// shows, each pixel from its own place in the image, and restoring it afterwards touches
// nothing outside the screen.
struct ClippingCase {
    const char* name;
    std::int32_t left;
    std::int32_t top;
    Rows expected;
};

class FrameComposerClipping : public ::testing::TestWithParam<ClippingCase> {};

TEST_P(FrameComposerClipping, DrawsOnlyThePartOnTheScreen) {
    const ClippingCase& row = GetParam();
    FrameComposer composer(4, 3);
    composer.draw(withDisposal(image(row.left, row.top, 2, 2,
                                     "12"
                                     "35"),
                               GifDisposal::restorePrevious));
    EXPECT_EQ(letters(composer.image()), row.expected);

    GifImage nothingShown = image(0, 0, 1, 1, "0");
    nothingShown.transparent = true;
    composer.draw(nothingShown);
    EXPECT_EQ(letters(composer.image()), (Rows{"WWWW", "WWWW", "WWWW"})) << "the clipped area is put back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameComposerClipping,
    ::testing::Values(ClippingCase{"inside", 1, 0, {"WRGW", "WBYW", "WWWW"}},
                      ClippingCase{"pastTheRightEdge", 3, 0, {"WWWR", "WWWB", "WWWW"}},
                      ClippingCase{"pastTheBottomEdge", 0, 2, {"WWWW", "WWWW", "RGWW"}},
                      ClippingCase{"pastTheBottomRightCorner", 3, 2, {"WWWW", "WWWW", "WWWR"}},
                      ClippingCase{"beforeTheLeftAndTopEdges", -1, -1, {"YWWW", "WWWW", "WWWW"}},
                      ClippingCase{"whollyRight", 4, 0, {"WWWW", "WWWW", "WWWW"}},
                      ClippingCase{"whollyBelow", 0, 3, {"WWWW", "WWWW", "WWWW"}},
                      ClippingCase{"whollyLeft", -2, 1, {"WWWW", "WWWW", "WWWW"}},
                      ClippingCase{"whollyAbove", 1, -2, {"WWWW", "WWWW", "WWWW"}},
                      ClippingCase{"atTheLargestOffsets", INT32_MAX, INT32_MAX, {"WWWW", "WWWW", "WWWW"}},
                      ClippingCase{"atTheSmallestOffsets", INT32_MIN, INT32_MIN, {"WWWW", "WWWW", "WWWW"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Images whose indices do not fill width × height, or that have no area: nothing is read
// outside the indices (AddressSanitizer watches), the screen keeps what it had, and the
// put-back the image before asked for still happens.
struct MalformedCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    const char* digits;
};

class FrameComposerMalformedImage : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(FrameComposerMalformedImage, LeavesTheScreenAsItWas) {
    const MalformedCase& row = GetParam();
    FrameComposer composer(3, 2);
    composer.draw(image(0, 0, 3, 2, "111111"));
    composer.draw(withDisposal(image(0, 0, 1, 1, "3"), GifDisposal::restorePrevious));
    composer.draw(withDisposal(image(0, 0, row.width, row.height, row.digits), GifDisposal::restorePrevious));
    EXPECT_EQ(letters(composer.image()), (Rows{"RRR", "RRR"}));
    composer.draw(image(2, 1, 1, 1, "2"));
    EXPECT_EQ(letters(composer.image()), (Rows{"RRR", "RRG"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameComposerMalformedImage,
                         ::testing::Values(MalformedCase{"indicesShortOfTheLastRow", 3, 2, "33333"},
                                           MalformedCase{"noIndicesAtAll", 3, 2, ""},
                                           MalformedCase{"zeroWidth", 0, 2, "33"},
                                           MalformedCase{"zeroHeight", 3, 0, "333"},
                                           MalformedCase{"negativeWidth", -3, 2, "333333"},
                                           MalformedCase{"negativeHeight", 3, -2, "333333"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FrameComposer, IndicesBeyondWidthTimesHeightAreIgnored) {
    FrameComposer composer(3, 1);
    composer.draw(image(0, 0, 2, 1, "1233"));
    EXPECT_EQ(letters(composer.image()), (Rows{"RGW"}));
}

// tests/fixtures/gif/animation_8x6.gif: a red 8 × 6 image; a blue 4 × 3 image at (3, 2)
// that restores the background; a 2 × 2 image at (1, 1), all of it the transparent index,
// that restores what was before it. Composed twice round.
TEST(FrameComposer, ComposesARealAnimationFrameByFrame) {
    const ByteBuffer bytes = test::readFixture("gif/animation_8x6.gif");
    auto sequence = decode::GifFrameSequence::open(bytes);
    ASSERT_TRUE(sequence.ok());
    FrameComposer composer(sequence->screenWidth(), sequence->screenHeight());

    const Rows allRed(6, "RRRRRRRR");
    const Rows blueInside{"RRRRRRRR", "RRRRRRRR", "RRRBBBBR", "RRRBBBBR", "RRRBBBBR", "RRRRRRRR"};
    const Rows expected[] = {allRed, blueInside, allRed};
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", frame " << frame);
            const auto next = sequence->nextImage();
            ASSERT_TRUE(next.ok());
            composer.draw(next.value());
            EXPECT_EQ(letters(composer.image()), expected[frame]);
        }
    }
}

struct DelayCase {
    const char* name;
    std::uint16_t centiseconds;
    std::chrono::milliseconds delay;
};

class FrameDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(FrameDelay, IsHundredthsOfASecondWithZeroStandingInFor50ms) {
    EXPECT_EQ(frameDelay(GetParam().centiseconds), GetParam().delay);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameDelay,
                         ::testing::Values(DelayCase{"zeroMeans50ms", 0, std::chrono::milliseconds{50}},
                                           DelayCase{"oneHundredth", 1, std::chrono::milliseconds{10}},
                                           DelayCase{"quarterSecond", 25, std::chrono::milliseconds{250}},
                                           DelayCase{"largestWithoutOverflow", 65535,
                                                     std::chrono::milliseconds{655350}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tessvane::animation
