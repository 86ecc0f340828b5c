/*
 * Checks GifFrameSequence, which reads a GIF's screen once in open and then hands out one image
 * per nextImage call. Each image carries its place, its indices clipped to the screen, its colour
 * table and the graphic control values in force for it. On reaching the end of the stream, or
 * failing to read a block, the sequence goes back to the first image and counts a restart. The
 * tests build streams with the GIF byte builders and mark each 1 × 1 image by its single index.
 * play then records, call by call, which image came or which failure, together with the restart
 * count, so whole runs can be compared as one vector.
 */
#include "image/decode/gif_frame_sequence.h"
#include "tests/support/fixture_file.h"
#include "tests/support/gif_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace tessvane::decode {
namespace {

using namespace testing;  // the GIF byte builders

// A 4 × 4 screen with a global table of 4 colours: black, red, green, blue.
Bytes screenHeader() { return gifHeader(4, 4, {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}, 1); }

// A 1 × 1 image at (x, y) whose one index is value: which image came is told by its index.
void appendMarkedImage(Bytes& gif, std::uint8_t value, unsigned x = 0, unsigned y = 0) {
    // The image sits at (x, y) and its one stored index is the marker play reads back.
    appendLiteralImage(gif, {.left = x, .top = y, .width = 1, .height = 1}, Bytes{value});
}

// Used where a sequence is needed as a value: ASSERT cannot return from a function that returns
// one, so the failure is recorded first and the process is then stopped.
GifFrameSequence openOrDie(const Bytes& gif) {
    auto sequence = GifFrameSequence::open(gif);
    if (!sequence) {
        ADD_FAILURE() << "open failed: " << static_cast<int>(sequence.failure());
        std::abort();
    }
    return std::move(sequence).value();
}

// What one nextImage call gave: the marking index of the image, or the failure.
struct Step {
    // True when the call gave an image, false when it gave a failure.
    bool image;
    // The marking index for an image, or the DecodeFailure cast to int; image tells which.
    int valueOrFailure;
    // The sequence's restart count read right after the call, so a restart made within that call
    // is already counted.
    std::uint64_t restarts;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of steps; operator<< below
    // prints them when a comparison fails.
    friend bool operator==(const Step&, const Step&) = default;
};

Step imageStep(int value, std::uint64_t restarts) { return {true, value, restarts}; }
Step failStep(DecodeFailure failure, std::uint64_t restarts) { return {false, static_cast<int>(failure), restarts}; }

std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << (step.image ? "image " : "failure ") << step.valueOrFailure << " after " << step.restarts
               << " restarts";
}

// Makes exactly calls calls, going on past failures, because the tests check what follows a
// failure as much as the failure itself.
std::vector<Step> play(GifFrameSequence& sequence, int calls) {
    std::vector<Step> steps;
    for (int call = 0; call < calls; ++call) {
        const auto image = sequence.nextImage();
        if (image) {
            // at(0) throws rather than reading past an empty index vector.
            steps.push_back(imageStep(image->pixels.indices.at(0), sequence.restarts()));
        } else {
            steps.push_back(failStep(image.failure(), sequence.restarts()));
        }
    }
    return steps;
}

// open alone must read the screen size and reject, with the same reasons as the still decoder, a
// bad signature, a stream that ends at its global table and a screen above the pixel limit.
TEST(GifFrameSequence, OpenReadsTheScreenAndRefusesWhatTheStillPictureRefuses) {
    Bytes gif = screenHeader();
    appendMarkedImage(gif, 1);
    appendTrailer(gif);
    const auto sequence = GifFrameSequence::open(gif);
    ASSERT_TRUE(sequence.ok());
    EXPECT_EQ(sequence->screenWidth(), 4);
    EXPECT_EQ(sequence->screenHeight(), 4);

    Bytes badSignature = gif;
    badSignature[3] = '9';  // "GIF99a"
    EXPECT_EQ(GifFrameSequence::open(badSignature).failure(), DecodeFailure::badHeader);
    // Nothing follows the global table, so no block byte can be read.
    EXPECT_EQ(GifFrameSequence::open(screenHeader()).failure(), DecodeFailure::truncated)
        << "the global table reaches the end of the data";
    Bytes huge = gifHeader(65535, 65535);
    appendTrailer(huge);
    EXPECT_EQ(GifFrameSequence::open(huge).failure(), DecodeFailure::tooLarge);
}

TEST(GifFrameSequence, KeepsItsOwnCopyOfTheBytes) {
    Bytes gif = screenHeader();
    appendMarkedImage(gif, 2);
    appendTrailer(gif);
    auto sequence = openOrDie(gif);
    // The caller's buffer is overwritten after open; the sequence still decodes image 2 on both
    // calls, so it cannot be reading that buffer.
    std::fill(gif.begin(), gif.end(), 0xFF);
    // The second call meets the trailer, restarts within the call and gives image 2 again, now
    // with one restart.
    EXPECT_EQ(play(sequence, 2), (std::vector{imageStep(2, 0), imageStep(2, 1)}));
}

// Transparency and delay from a graphic control stay in force for every later image until another
// control replaces them. The disposal applies to the next image only. Image 2 therefore reports
// unspecified while keeping index 3 and 7 cs.
TEST(GifFrameSequence, GraphicControlValuesLastButDisposalIsUsedOnce) {
    Bytes gif = screenHeader();
    appendGraphicControl(gif, 2, true, 7, 3);  // restore background, transparent index 3, 7 cs
    appendMarkedImage(gif, 1);
    appendMarkedImage(gif, 2);
    appendGraphicControl(gif, 1, false, 0, 0);  // keep, no transparency, no delay
    appendMarkedImage(gif, 3);
    // The comment block placed between this control and image 4 must not break their link: image 4
    // still gets restorePrevious.
    appendGraphicControl(gif, 3, false, 12, 0);  // restore previous, 12 cs
    append(gif, {0x21, 0xFE, 0x01, 'c', 0x00});  // a comment between the control and its image
    appendMarkedImage(gif, 1);
    // Method 6 is outside the defined ones, so image 5 reports unspecified while its transparency
    // and delay still come through.
    appendGraphicControl(gif, 6, true, 1, 2);  // a reserved disposal method
    appendMarkedImage(gif, 2);
    appendTrailer(gif);
    auto sequence = openOrDie(gif);

    struct Expected {
        GifDisposal disposal;
        bool transparent;
        std::uint8_t transparentIndex;
        std::uint16_t delay;
    };
    // One row per image in stream order; rows 2 and 5 show the disposal falling back to
    // unspecified.
    const Expected expected[] = {
        {GifDisposal::restoreBackground, true, 3, 7},
        {GifDisposal::unspecified, true, 3, 7},
        {GifDisposal::keep, false, 0, 0},
        {GifDisposal::restorePrevious, false, 0, 12},
        {GifDisposal::unspecified, true, 2, 1},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto image = sequence.nextImage();
        ASSERT_TRUE(image.ok());
        EXPECT_EQ(image->disposal, expected[i].disposal);
        EXPECT_EQ(image->transparent, expected[i].transparent);
        EXPECT_EQ(image->transparentIndex, expected[i].transparentIndex);
        EXPECT_EQ(image->delayCentiseconds, expected[i].delay);
    }
}

TEST(GifFrameSequence, ControlValuesStartAfreshWithEachPass) {
    // The graphic control before the second image must not carry over to the first one
    // when the sequence starts again.
    Bytes gif = screenHeader();
    appendMarkedImage(gif, 1);
    appendGraphicControl(gif, 2, true, 40, 3);
    appendMarkedImage(gif, 2);
    appendTrailer(gif);
    auto sequence = openOrDie(gif);
    // The second pass starts after the trailer, and its first image must again have the defaults
    // rather than the 40 cs and transparency left by the previous pass's second image.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const auto first = sequence.nextImage();
        ASSERT_TRUE(first.ok());
        EXPECT_FALSE(first->transparent);
        EXPECT_EQ(first->delayCentiseconds, 0);
        EXPECT_EQ(first->disposal, GifDisposal::unspecified);
        const auto second = sequence.nextImage();
        ASSERT_TRUE(second.ok());
        EXPECT_TRUE(second->transparent);
        EXPECT_EQ(second->delayCentiseconds, 40);
    }
}

// A 2 × 1 image at (1, 2) lies wholly on the 4 × 4 screen, so its place and size come back
// unchanged.
TEST(GifFrameSequence, ImagesKeepTheirPlaceAndTheirTable) {
    Bytes gif = screenHeader();
    // 2 × 1 at (1, 2) with a local table of 2 entries: white, grey.
    appendLiteralImage(gif, {.left = 1, .top = 2, .width = 2, .height = 1, .localColours = {255, 255, 255, 9, 9, 9}},
                       Bytes{1, 0});
    appendTrailer(gif);
    auto sequence = openOrDie(gif);
    const auto image = sequence.nextImage();
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->left, 1);
    EXPECT_EQ(image->top, 2);
    EXPECT_EQ(image->pixels.width, 2);
    EXPECT_EQ(image->pixels.height, 1);
    EXPECT_EQ(image->pixels.indices, (Bytes{1, 0}));
    // Index 1 reads the image's local table, not the global one, where 1 is red.
    EXPECT_EQ(image->pixels.colours[1], (Rgb{9, 9, 9}));
    // The local table has 2 entries, so entry 2 and beyond read as black.
    EXPECT_EQ(image->pixels.colours[2], Rgb{});
}

// An image reaching past the 4 × 4 screen keeps its place and the part on the screen.
struct ClippingCase {
    const char* name;
    ImageSpec image;
    Bytes stored;  // the indices as stored, interlaced or not
    // Needs to cover the largest stored index: 2 for indices up to 3, 6 for indices up to 52.
    unsigned minimumCodeSize;
    int width;  // of the part kept
    int height;
    Bytes indices;
};

class GifFrameSequenceClipping : public ::testing::TestWithParam<ClippingCase> {};

// Makes the test framework print a row by its name instead of dumping its bytes.
void PrintTo(const ClippingCase& row, std::ostream* out) { *out << row.name; }

TEST_P(GifFrameSequenceClipping, KeepsThePartOnTheScreen) {
    const ClippingCase& c = GetParam();
    Bytes gif = screenHeader();
    appendLiteralImage(gif, c.image, c.stored, c.minimumCodeSize);
    appendTrailer(gif);
    auto sequence = openOrDie(gif);
    const auto image = sequence.nextImage();
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->left, static_cast<int>(c.image.left));
    EXPECT_EQ(image->top, static_cast<int>(c.image.top));
    EXPECT_EQ(image->pixels.width, c.width);
    EXPECT_EQ(image->pixels.height, c.height);
    EXPECT_EQ(image->pixels.indices, c.indices);
}

// 3 × 6 interlaced, index = 10 × row + column, rows stored in the order 0, 4, 2, 1, 3, 5.
Bytes interlacedThreeBySix() {
    Bytes stored;
    for (const std::uint8_t row : {0, 4, 2, 1, 3, 5}) {
        for (std::uint8_t column = 0; column < 3; ++column) {
            stored.push_back(static_cast<std::uint8_t>(10 * row + column));
        }
    }
    return stored;
}

// On the 4 × 4 screen, an image at (2, 3) shows columns 2 and 3 and row 3 only. That is its first
// two columns of its first row, stored indices 1 and 2. The 3 × 6 case at (2, 0) keeps columns 0–1
// of rows 0–3 and must return them in row order, though they were stored interlaced.
INSTANTIATE_TEST_SUITE_P(Cases, GifFrameSequenceClipping,
                         ::testing::Values(
                             // 3 × 3 at (2, 3): columns 0 and 1 of row 0 show. Interlaced, the visible row comes
                             // first and the rest need not be decoded.
                             ClippingCase{"pastTheRightAndBottomInOrder",
                                          {.left = 2, .top = 3, .width = 3, .height = 3},
                                          Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0},
                                          2,
                                          2,
                                          1,
                                          Bytes{1, 2}},
                             ClippingCase{"pastTheRightAndBottomInterlaced",
                                          {.left = 2, .top = 3, .width = 3, .height = 3, .interlace = Interlace::yes},
                                          Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0},
                                          2,
                                          2,
                                          1,
                                          Bytes{1, 2}},
                             // 3 × 6 interlaced at (2, 0): columns 0 and 1 of rows 0 to 3, in order.
                             ClippingCase{"interlacedOnTwoSides",
                                          {.left = 2, .top = 0, .width = 3, .height = 6, .interlace = Interlace::yes},
                                          interlacedThreeBySix(),
                                          6,
                                          2,
                                          4,
                                          Bytes{0, 1, 10, 11, 20, 21, 30, 31}}),
                         [](const auto& row) { return std::string(row.param.name); });

// An image that yields nothing fails only its own call, with its reason. The next call gives the
// following image with no restart. A column of 4 or a row of 60000 lies entirely off the 4 × 4
// screen.
TEST(GifFrameSequence, ImagesThatGiveNothingAreSkippedAndReadingGoesOn) {
    struct Case {
        const char* name;
        void (*appendBad)(Bytes&);
        DecodeFailure reason;
    };
    const Case cases[] = {
        {"wholly right of the screen", [](Bytes& gif) { appendMarkedImage(gif, 3, 4, 0); }, DecodeFailure::badHeader},
        {"wholly below the screen", [](Bytes& gif) { appendMarkedImage(gif, 3, 0, 60000); }, DecodeFailure::badHeader},
        {"corrupt code", appendCorruptImage, DecodeFailure::corruptData},
        {"minimum code size 12",
         [](Bytes& gif) { appendImage(gif, {.width = 1, .height = 1}, 12, literalCodes(2, Bytes{1})); },
         DecodeFailure::corruptData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes gif = screenHeader();
        appendGraphicControl(gif, 2, false, 5, 0);  // its disposal is used up by the bad image
        c.appendBad(gif);
        appendMarkedImage(gif, 2);
        appendTrailer(gif);
        auto sequence = openOrDie(gif);
        const auto bad = sequence.nextImage();
        ASSERT_FALSE(bad.ok());
        EXPECT_EQ(bad.failure(), c.reason);
        const auto good = sequence.nextImage();
        ASSERT_TRUE(good.ok());
        EXPECT_EQ(good->pixels.indices, Bytes{2});
        // The bad image used up the disposal, while the 5 cs delay still reaches the good one.
        EXPECT_EQ(good->disposal, GifDisposal::unspecified);
        EXPECT_EQ(good->delayCentiseconds, 5);
        EXPECT_EQ(sequence.restarts(), 0U);
    }
}

// Three ways a stream may end: a trailer byte, a zero block byte, or simply no more data.
TEST(GifFrameSequence, EndOfStreamStartsAgainWithinTheSameCall) {
    struct Case {
        const char* name;
        Bytes ending;
    };
    const Case cases[] = {{"trailer", {0x3B}}, {"zero block byte", {0x00}}, {"data ends", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes gif = screenHeader();
        appendMarkedImage(gif, 1);
        appendMarkedImage(gif, 2);
        gif.insert(gif.end(), c.ending.begin(), c.ending.end());
        auto sequence = openOrDie(gif);
        // The third call reaches the end, restarts and returns image 1 in the same call; no
        // failure step appears between passes.
        EXPECT_EQ(play(sequence, 5),
                  (std::vector{imageStep(1, 0), imageStep(2, 0), imageStep(1, 1), imageStep(2, 1), imageStep(1, 2)}));
    }
}

// Each tail follows two good images and cannot be read: an unknown block byte, an unknown
// extension label, a comment sub-block claiming 32 bytes with 1 present, a cut descriptor, and an
// image whose 9-byte sub-block has 1 byte present.
TEST(GifFrameSequence, UnreadableBlockFailsTheCallAndTheNextStartsAgain) {
    struct Case {
        const char* name;
        Bytes tail;
        DecodeFailure reason;
    };
    const Case cases[] = {
        {"unknown block byte", {0x42, 0x3B}, DecodeFailure::badHeader},
        {"unknown extension label", {0x21, 0x77, 0x00, 0x3B}, DecodeFailure::badHeader},
        {"comment sub-block past the end", {0x21, 0xFE, 0x20, 'x'}, DecodeFailure::truncated},
        {"image descriptor cut", {0x2C, 0x00, 0x00}, DecodeFailure::truncated},
        {"image sub-block past the end",
         {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00, 0x02, 0x09, 0x4C},
         DecodeFailure::truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes gif = screenHeader();
        appendMarkedImage(gif, 1);
        appendMarkedImage(gif, 2);
        gif.insert(gif.end(), c.tail.begin(), c.tail.end());
        auto sequence = openOrDie(gif);
        // The failing call already counts the restart, so the very next call gives image 1.
        EXPECT_EQ(play(sequence, 6), (std::vector{imageStep(1, 0), imageStep(2, 0), failStep(c.reason, 1),
                                                  imageStep(1, 1), imageStep(2, 1), failStep(c.reason, 2)}));
    }
}

// With no image anywhere, each call reads a whole pass, fails and restarts, so the count rises by
// one per call. A normal end gives truncated; an unknown block gives badHeader.
TEST(GifFrameSequence, StreamWithoutImagesFailsEveryCallAfterOnePass) {
    struct Case {
        const char* name;
        Bytes blocks;
        DecodeFailure reason;
    };
    const Case cases[] = {
        {"trailer only", {0x3B}, DecodeFailure::truncated},
        {"extensions then trailer",
         {0x21, 0xFE, 0x01, 'c', 0x00, 0x21, 0xF9, 0x04, 0, 0, 0, 0, 0x00, 0x3B},
         DecodeFailure::truncated},
        {"extension then the data ends", {0x21, 0xFE, 0x01, 'c', 0x00}, DecodeFailure::truncated},
        {"unknown block", {0x99}, DecodeFailure::badHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes gif = screenHeader();
        gif.insert(gif.end(), c.blocks.begin(), c.blocks.end());
        auto sequence = openOrDie(gif);
        EXPECT_EQ(play(sequence, 3),
                  (std::vector{failStep(c.reason, 1), failStep(c.reason, 2), failStep(c.reason, 3)}));
    }
}

TEST(GifFrameSequence, StreamWhoseOnlyImageIsCorruptFailsEveryCall) {
    Bytes gif = screenHeader();
    appendCorruptImage(gif);
    appendTrailer(gif);
    auto sequence = openOrDie(gif);
    // The corrupt image fails before the trailer is reached, so the first failure shows 0
    // restarts. Each later call restarts and meets the same image again.
    EXPECT_EQ(play(sequence, 3),
              (std::vector{failStep(DecodeFailure::corruptData, 0), failStep(DecodeFailure::corruptData, 1),
                           failStep(DecodeFailure::corruptData, 2)}));
}

// atEndOfStream looks only at what follows the last image. A comment before the trailer makes it
// false, so it does not read past extensions to find the end.
TEST(GifFrameSequence, AtEndOfStreamTellsStillFromAnimated) {
    struct Case {
        const char* name;
        int images;
        Bytes ending;
        bool endAfterFirst;
    };
    const Case cases[] = {
        {"one image, trailer", 1, {0x3B}, true},
        {"one image, zero byte", 1, {0x00}, true},
        {"one image, data ends", 1, {}, true},
        {"one image, comment, trailer", 1, {0x21, 0xFE, 0x01, 'c', 0x00, 0x3B}, false},
        {"two images", 2, {0x3B}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes gif = screenHeader();
        for (int image = 0; image < c.images; ++image) {
            appendMarkedImage(gif, 1);
        }
        gif.insert(gif.end(), c.ending.begin(), c.ending.end());
        auto sequence = openOrDie(gif);
        EXPECT_FALSE(sequence.atEndOfStream()) << "an image comes first";
        ASSERT_TRUE(sequence.nextImage().ok());
        EXPECT_EQ(sequence.atEndOfStream(), c.endAfterFirst);
    }
}

// After two images, restart() goes back to the first image without adding to the restart count.
TEST(GifFrameSequence, RestartGoesBackToTheFirstImageUncounted) {
    Bytes gif = screenHeader();
    appendMarkedImage(gif, 1);
    appendMarkedImage(gif, 2);
    appendMarkedImage(gif, 3);
    appendTrailer(gif);
    auto sequence = openOrDie(gif);
    ASSERT_TRUE(sequence.nextImage().ok());
    ASSERT_TRUE(sequence.nextImage().ok());
    sequence.restart();
    EXPECT_EQ(play(sequence, 2), (std::vector{imageStep(1, 0), imageStep(2, 0)}));
}

// tests/fixtures/gif/animation_8x6.gif, written by ImageMagick: a red 8 × 6 image, a blue
// 4 × 3 one at (3, 2) that restores the background, and a transparent 2 × 2 one at (1, 1)
// that restores what was before it.
TEST(GifFrameSequence, ReadsAnAnimationWrittenByImageMagick) {
    // The fixture has an 8 × 6 screen and three frames; each pass is checked frame by frame
    // against the table below.
    const Bytes bytes = test::readFixture("gif/animation_8x6.gif");
    auto sequence = openOrDie(bytes);
    EXPECT_EQ(sequence.screenWidth(), 8);
    EXPECT_EQ(sequence.screenHeight(), 6);

    struct Frame {
        int left, top, width, height;
        Rgb colour;
        GifDisposal disposal;
        bool transparent;
        std::uint16_t delay;
    };
    const Frame frames[] = {
        {0, 0, 8, 6, {255, 0, 0}, GifDisposal::unspecified, false, 10},
        {3, 2, 4, 3, {0, 0, 255}, GifDisposal::restoreBackground, false, 25},
        {1, 1, 2, 2, {0, 0, 0}, GifDisposal::restorePrevious, true, 0},
    };
    // Two passes: each ends with atEndOfStream true. Only the step into the second pass counts as
    // a restart, which is why the final count is 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < std::size(frames); ++i) {
            SCOPED_TRACE(i);
            const Frame& f = frames[i];
            const auto image = sequence.nextImage();
            ASSERT_TRUE(image.ok());
            EXPECT_EQ(image->left, f.left);
            EXPECT_EQ(image->top, f.top);
            ASSERT_EQ(image->pixels.width, f.width);
            ASSERT_EQ(image->pixels.height, f.height);
            // Every frame is one colour, so each index must map to it through the frame's table.
            for (const std::uint8_t index : image->pixels.indices) {
                ASSERT_EQ(image->pixels.colours[index], f.colour);
            }
            EXPECT_EQ(image->disposal, f.disposal);
            EXPECT_EQ(image->transparent, f.transparent);
            // The transparent frame is all one index, so that index must be the one marked
            // transparent.
            if (f.transparent) {
                EXPECT_EQ(image->transparentIndex, image->pixels.indices.at(0)) << "every pixel is transparent";
            }
            EXPECT_EQ(image->delayCentiseconds, f.delay);
        }
        EXPECT_TRUE(sequence.atEndOfStream());
    }
    EXPECT_EQ(sequence.restarts(), 1U);
}

}  // namespace
}  // namespace tessvane::decode
