#include "image/decode/jpeg_decoder.h"
#include "image/decode/jpeg_session.h"
#include "image/decode/limits.h"
#include "tests/support/fixture_file.h"
#include "tests/support/photo_jpeg.h"
#include "tests/support/small_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>  // jpeglib.h uses FILE without declaring it
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace tessvane::decode {
namespace {

ByteBuffer jpegFixture(const std::string& name) { return test::readFixture("jpeg/" + name); }

// A binary PGM (P5) or PPM (P6) as djpeg writes it: magic, width, height, 255, one
// whitespace byte, then the samples.
struct Pnm {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> samples;
};

Pnm readPnm(const std::string& name) {
    const ByteBuffer bytes = jpegFixture(name);
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    std::string magic;
    int maxValue = 0;
    Pnm pnm;
    file >> magic >> pnm.width >> pnm.height >> maxValue;
    file.get();
    EXPECT_TRUE(file) << name;
    EXPECT_EQ(maxValue, 255) << name;
    pnm.channels = magic == "P5" ? 1 : 3;
    pnm.samples.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    EXPECT_EQ(pnm.samples.size(), static_cast<std::size_t>(pnm.width * pnm.height * pnm.channels)) << name;
    return pnm;
}

// The reference pixels as red, green, blue: a grey sample stands for all three colours.
std::vector<std::uint8_t> expectedRgb(const Pnm& pnm) {
    if (pnm.channels == 3) {
        return pnm.samples;
    }
    std::vector<std::uint8_t> rgb;
    for (const std::uint8_t grey : pnm.samples) {
        rgb.insert(rgb.end(), {grey, grey, grey});
    }
    return rgb;
}

const std::vector<std::uint8_t>& rgbOf(const DecodedPicture& picture) {
    return std::get<RgbPixels>(picture.pixels).rgb;
}

// The offset of the first marker FF code in the data, or the data's size.
std::size_t findMarker(const ByteBuffer& data, std::uint8_t code, std::size_t from = 0) {
    for (std::size_t i = from; i + 1 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] == code) {
            return i;
        }
    }
    return data.size();
}

// --- Files made by cjpeg, against what djpeg makes of them ---

struct ReferenceCase {
    const char* jpeg;
    const char* expected;
};

class JpegReference : public testing::TestWithParam<ReferenceCase> {};

// Rows print as their names in test listings, not as a dump of their bytes.
void PrintTo(const ReferenceCase& row, std::ostream* out) { *out << row.jpeg; }

// The row's JPEG decoded, checked to be a JPEG of the reference's size; its red, green and blue,
// or nothing when it did not decode.
std::vector<std::uint8_t> decodedRgbLike(const ReferenceCase& row, const Pnm& reference) {
    const auto picture = decodeJpeg(jpegFixture(row.jpeg));
    EXPECT_TRUE(picture.ok()) << static_cast<int>(picture.failure());
    if (!picture.ok()) {
        return {};
    }
    EXPECT_EQ(picture->kind, PictureKind::jpeg);
    EXPECT_EQ(picture->width, reference.width);
    EXPECT_EQ(picture->height, reference.height);
    return rgbOf(picture.value());
}

TEST_P(JpegReference, DecodesToTheSamePixelsAsDjpeg) {
    const Pnm reference = readPnm(GetParam().expected);
    EXPECT_EQ(decodedRgbLike(GetParam(), reference), expectedRgb(reference));
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegReference,
                         testing::Values(ReferenceCase{"colour_41x37.jpg", "colour_41x37.ppm"},
                                         ReferenceCase{"grey_41x37.jpg", "grey_41x37.pgm"},
                                         ReferenceCase{"progressive_41x37.jpg", "progressive_41x37.ppm"}),
                         [](const testing::TestParamInfo<ReferenceCase>& row) {
                             const std::string name = row.param.jpeg;
                             return name.substr(0, name.find('_'));
                         });

// --- CMYK and YCCK: inks turned into screen colours ---

// ImageMagick writes CMYK as YCCK with an Adobe marker, its samples inverted; djpeg turns the
// CMYK that libjpeg makes of it into red, green and blue by the same rule, so each colour
// may differ from djpeg's by rounding at most.
class JpegCmykReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(JpegCmykReference, DecodesWithinOneLevelOfDjpeg) {
    const Pnm reference = readPnm(GetParam().expected);
    const std::vector<std::uint8_t> rgb = decodedRgbLike(GetParam(), reference);
    ASSERT_EQ(rgb.size(), reference.samples.size());
    int furthest = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        furthest = std::max(furthest, std::abs(int{rgb[i]} - int{reference.samples[i]}));
    }
    EXPECT_LE(furthest, 1);
}

INSTANTIATE_TEST_SUITE_P(Ycck, JpegCmykReference,
                         testing::Values(ReferenceCase{"cmyk_41x37.jpg", "cmyk_41x37.ppm"},
                                         ReferenceCase{"cmyk_progressive_41x37.jpg", "cmyk_progressive_41x37.ppm"}),
                         [](const testing::TestParamInfo<ReferenceCase>& row) {
                             return std::string(row.index == 0 ? "sequential" : "progressive");
                         });

using Cmyk = std::array<std::uint8_t, 4>;

enum class AdobeMarker { written, leftOut };

// A 16 × 8 CMYK JPEG made by libjpeg itself: two flat 8 × 8 blocks of the given samples, stored
// as CMYK (not YCCK). At quality 100 a flat block keeps its samples.
ByteBuffer flatCmykJpeg(const Cmyk& left, const Cmyk& right, AdobeMarker marker) {
    return test::compressJpeg(
        [marker](jpeg_compress_struct& compressor) {
            compressor.image_width = 16;
            compressor.image_height = 8;
            compressor.input_components = 4;
            compressor.in_color_space = JCS_CMYK;
            jpeg_set_defaults(&compressor);
            jpeg_set_colorspace(&compressor, JCS_CMYK);
            jpeg_set_quality(&compressor, 100, TRUE);
            compressor.write_Adobe_marker = marker == AdobeMarker::written ? TRUE : FALSE;
        },
        [&](int, std::vector<std::uint8_t>& row) {
            for (std::size_t x = 0; x < 16; ++x) {
                const Cmyk& samples = x < 8 ? left : right;
                std::copy(samples.begin(), samples.end(), row.begin() + static_cast<std::ptrdiff_t>(x * 4));
            }
        });
}

// With an Adobe marker the samples are stored inverted (255 is no ink): each colour is C × K /
// 255. Without one they are the inks themselves: (255 − C) × (255 − K) / 255.
TEST(JpegCmyk, AdobeMarkerSaysWhetherTheSamplesAreInverted) {
    const Cmyk left{200, 100, 0, 255};
    const Cmyk right{30, 150, 255, 128};
    struct Case {
        const char* name;
        AdobeMarker marker;
        std::array<std::uint8_t, 3> leftRgb;
        std::array<std::uint8_t, 3> rightRgb;
    };
    for (const Case& c : {
             // 200 × 255 / 255 = 200; 30 × 128 / 255 = 15.06; 150 × 128 / 255 = 75.29; 255 × 128 / 255.
             Case{"with an Adobe marker", AdobeMarker::written, {200, 100, 0}, {15, 75, 128}},
             // Full black ink leaves nothing; (255 − 30) × 127 / 255 = 112.06; 105 × 127 / 255 = 52.29.
             Case{"without an Adobe marker", AdobeMarker::leftOut, {0, 0, 0}, {112, 52, 0}},
         }) {
        SCOPED_TRACE(c.name);
        const auto picture = decodeJpeg(flatCmykJpeg(left, right, c.marker));
        ASSERT_TRUE(picture.ok()) << static_cast<int>(picture.failure());
        ASSERT_EQ(picture->width, 16);
        ASSERT_EQ(picture->height, 8);
        const std::vector<std::uint8_t>& rgb = rgbOf(picture.value());
        for (std::size_t y = 0; y < 8; ++y) {
            for (std::size_t x = 0; x < 16; ++x) {
                const std::array<std::uint8_t, 3>& expected = x < 8 ? c.leftRgb : c.rightRgb;
                for (std::size_t channel = 0; channel < 3; ++channel) {
                    const int got = rgb[(y * 16 + x) * 3 + channel];
                    ASSERT_LE(std::abs(got - int{expected[channel]}), 1)
                        << "x " << x << " y " << y << " channel " << channel;
                }
            }
        }
    }
}

// A file cut in the middle of its entropy-coded data still gives the whole picture; for a
// sequential file, the rows decoded before the cut are the true ones.
TEST(Jpeg, CutHalfwayThroughItsScanDataStillDecodes) {
    struct Case {
        const char* jpeg;
        const char* expected;
        bool topRowIntact;
    };
    for (const Case& c : {Case{"colour_41x37.jpg", "colour_41x37.ppm", true},
                          Case{"progressive_41x37.jpg", "progressive_41x37.ppm", false}}) {
        SCOPED_TRACE(c.jpeg);
        ByteBuffer bytes = jpegFixture(c.jpeg);
        const Pnm reference = readPnm(c.expected);
        const std::size_t scan = findMarker(bytes, 0xDA);
        ASSERT_LT(scan, bytes.size());
        bytes.resize(scan + (bytes.size() - scan) / 2);

        const auto picture = decodeJpeg(bytes);
        ASSERT_TRUE(picture.ok()) << static_cast<int>(picture.failure());
        EXPECT_EQ(picture->width, 41);
        EXPECT_EQ(picture->height, 37);
        ASSERT_EQ(rgbOf(picture.value()).size(), std::size_t{41 * 37 * 3});
        if (c.topRowIntact) {
            const std::vector<std::uint8_t> expected = expectedRgb(reference);
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 41 * 3, rgbOf(picture.value()).begin()));
        }
    }
}

// --- Refused files: the reason is checked so a file refused by the wrong rule shows ---

// The frame kinds frameHeaders can write: the start-of-frame marker's second byte.
enum class Frame : std::uint8_t { baseline = 0xC0, progressive = 0xC2, arithmetic = 0xC9 };

// The headers of a 3-component frame up to its first scan: enough for libjpeg to report the
// frame's size, with a few bytes of scan data and the end-of-image marker after them. The
// scan covers coefficients 0..63 of a baseline frame, the DC coefficients of a progressive one.
ByteBuffer frameHeaders(std::uint16_t width, std::uint16_t height, std::uint8_t precision = 8,
                        Frame frame = Frame::baseline) {
    const std::uint8_t lastCoefficient = frame == Frame::progressive ? 0x00 : 0x3F;
    // clang-format off
    ByteBuffer bytes = {
        0xFF, 0xD8,                                // start of image
        0xFF, static_cast<std::uint8_t>(frame),    // start of frame:
        0x00, 0x11,                                //   17 bytes
        precision,                                 // bits per sample
        static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
        static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
        0x03,                                      // three components:
        0x01, 0x11, 0x00,                          //   id 1, 1 × 1 sampling, quantisation table 0
        0x02, 0x11, 0x00,                          //   id 2
        0x03, 0x11, 0x00,                          //   id 3
        0xFF, 0xDA, 0x00, 0x0C,                    // start of scan, 12 bytes
        0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11,  // the three components and their Huffman tables
        0x00, lastCoefficient, 0x00,               // coefficients 0..last, no approximation
    };
    // clang-format on
    bytes.insert(bytes.end(), 16, 0x00);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

// frameHeaders with a quantisation table, so the frame can decode, and `dataBytes` zero bytes
// of entropy-coded data after the scan header, then the end-of-image marker (which counts as
// data too: nothing tells it apart before decoding).
ByteBuffer frameWithData(std::uint16_t width, std::uint16_t height, std::size_t dataBytes,
                         Frame frame = Frame::baseline) {
    ByteBuffer bytes = frameHeaders(width, height, 8, frame);
    bytes.resize(bytes.size() - 18);  // the 16 bytes of data and the end-of-image marker
    // Quantisation table 0 of 64 ones, after the start of image.
    ByteBuffer table = {0xFF, 0xDB, 0x00, 0x43, 0x00};
    table.insert(table.end(), 64, 0x01);
    bytes.insert(bytes.begin() + 2, table.begin(), table.end());
    bytes.insert(bytes.end(), dataBytes, 0x00);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

// The progressive fixture with its last scan repeated: every copy is read as one more scan.
ByteBuffer withLastScanRepeated(int copies) {
    const ByteBuffer original = jpegFixture("progressive_41x37.jpg");
    std::size_t lastScan = original.size();
    for (std::size_t at = findMarker(original, 0xDA); at < original.size(); at = findMarker(original, 0xDA, at + 2)) {
        lastScan = at;
    }
    const std::size_t end = findMarker(original, 0xD9, lastScan);
    EXPECT_LT(end, original.size());
    ByteBuffer bytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(end));
    for (int i = 0; i < copies; ++i) {
        bytes.insert(bytes.end(), original.begin() + static_cast<std::ptrdiff_t>(lastScan),
                     original.begin() + static_cast<std::ptrdiff_t>(end));
    }
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

ByteBuffer text(const std::string& value) { return ByteBuffer(value.begin(), value.end()); }

ByteBuffer afterStartOfImage(ByteBuffer rest) {
    rest.insert(rest.begin(), {0xFF, 0xD8});
    return rest;
}

struct RefusalCase {
    const char* name;
    ByteBuffer bytes;
    DecodeFailure expected;
};

TEST(Jpeg, RefusesBadFilesForTheRightReason) {
    const RefusalCase cases[] = {
        {"empty", {}, DecodeFailure::truncated},
        {"start of image and four more bytes", afterStartOfImage({0x00, 0x00, 0x00, 0x00}), DecodeFailure::truncated},
        {"text after the start of image", afterStartOfImage(text("no markers in here, just words")),
         DecodeFailure::truncated},
        {"reserved marker after the start of image", afterStartOfImage({0xFF, 0x02, 0x00, 0x04, 0x00, 0x00}),
         DecodeFailure::badHeader},
        {"no start of image", text("BM and then nothing like a JPEG"), DecodeFailure::badHeader},
        {"zero width", frameHeaders(0, 8), DecodeFailure::badHeader},
        {"12-bit samples", frameHeaders(8, 8, 12), DecodeFailure::unsupported},
        {"65000 x 65000 frame", frameHeaders(65000, 65000), DecodeFailure::tooLarge},
        {"beyond libjpeg's own size cap", frameHeaders(65535, 1), DecodeFailure::tooLarge},
        {"5000 scans", withLastScanRepeated(5000), DecodeFailure::tooLarge},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = decodeJpeg(c.bytes);
        ASSERT_FALSE(picture.ok());
        EXPECT_EQ(picture.failure(), c.expected);
    }
}

// The scan cap stops only files with absurdly many scans: a few extra ones still decode.
TEST(Jpeg, ProgressiveFileWithAFewExtraScansStillDecodes) {
    const auto picture = decodeJpeg(withLastScanRepeated(20));
    ASSERT_TRUE(picture.ok()) << static_cast<int>(picture.failure());
    EXPECT_EQ(picture->width, 41);
    EXPECT_EQ(picture->height, 37);
}

// The cap counts every scan: a file with exactly kJpegMaxScans scans decodes, and the first
// scan past it stops the decode.
TEST(Jpeg, ScanCapStopsAtTheFirstScanPastIt) {
    int ownScans = 0;
    const ByteBuffer original = jpegFixture("progressive_41x37.jpg");
    for (std::size_t at = findMarker(original, 0xDA); at < original.size(); at = findMarker(original, 0xDA, at + 2)) {
        ++ownScans;
    }
    ASSERT_GT(ownScans, 1);

    const auto atTheCap = decodeJpeg(withLastScanRepeated(kJpegMaxScans - ownScans));
    ASSERT_TRUE(atTheCap.ok()) << static_cast<int>(atTheCap.failure());
    const auto pastTheCap = decodeJpeg(withLastScanRepeated(kJpegMaxScans - ownScans + 1));
    ASSERT_FALSE(pastTheCap.ok());
    EXPECT_EQ(pastTheCap.failure(), DecodeFailure::tooLarge);
}

using test::OutputCounter;  // of three bytes a pixel
using test::provideSmallOutput;

// A frame beyond the limits is refused before the output is asked for, so a crafted header
// never makes the decoder take memory for it.
TEST(JpegSession, ChecksTheFrameBeforeAskingForOutput) {
    OutputCounter huge;
    const ByteBuffer hugeFrame = frameHeaders(65000, 65000);
    const JpegSessionResult refused = runJpegSession(hugeFrame.data(), hugeFrame.size(), provideSmallOutput, &huge);
    EXPECT_EQ(refused.outcome, JpegOutcome::frameTooLarge);
    EXPECT_EQ(huge.calls, 0);

    OutputCounter small;
    const ByteBuffer smallFile = jpegFixture("colour_41x37.jpg");
    const JpegSessionResult decoded = runJpegSession(smallFile.data(), smallFile.size(), provideSmallOutput, &small);
    EXPECT_EQ(decoded.outcome, JpegOutcome::decoded);
    EXPECT_EQ(small.calls, 1);
}

// 16384 × 16384 is within the pixel limit, but a progressive file keeps every coefficient of
// its three components until the last scan: 1.5 GiB, past libjpeg's memory limit. libjpeg
// refuses that before the output is asked for, so the file costs no picture-sized buffer. The
// 64 KiB of entropy-coded data could fill the frame's 4 million blocks, so it is libjpeg's
// limit that refuses it.
TEST(JpegSession, RefusesWorkingMemoryBeyondTheLimitBeforeAskingForOutput) {
    ByteBuffer file = frameHeaders(16384, 16384, 8, Frame::progressive);
    file.resize(file.size() + 64 * 1024, 0x00);
    OutputCounter counter;
    const JpegSessionResult result = runJpegSession(file.data(), file.size(), provideSmallOutput, &counter);
    EXPECT_EQ(result.outcome, JpegOutcome::libraryError);
    EXPECT_EQ(counter.calls, 0);

    const auto picture = decodeJpeg(file);
    ASSERT_FALSE(picture.ok());
    EXPECT_EQ(picture.failure(), DecodeFailure::tooLarge);
}

// Every block of a Huffman-coded frame costs at least one bit, so data that could fill less
// than a sixteenth of the blocks of the frame's smallest component is far too short for the
// frame: none, before the output is asked for. Arithmetic-coded data can code flat blocks in
// far less than a bit each and is not held to it.
TEST(JpegSession, RefusesDataFarTooShortForTheFrame) {
    struct Case {
        const char* name;
        ByteBuffer bytes;
        bool decodes;
    };
    const Case cases[] = {
        // 2048 × 2048 blocks a component: at least 32 KiB of data.
        {"16384 x 16384 with 64 bytes of data", frameWithData(16384, 16384, 64), false},
        {"16384 x 16384 progressive with 64 bytes of data", frameWithData(16384, 16384, 64, Frame::progressive), false},
        {"65281 x 4096 with 5000 bytes of data", frameWithData(65281, 4096, 5000), false},
        // 32 × 32 blocks: 1024 bits / 16 = 8 bytes at least, the end-of-image marker's 2 among them.
        {"256 x 256 with 7 bytes of data", frameWithData(256, 256, 5), false},
        {"256 x 256 with 8 bytes of data", frameWithData(256, 256, 6), true},
        {"256 x 256 arithmetic-coded with 7 bytes of data", frameWithData(256, 256, 5, Frame::arithmetic), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputCounter counter;
        const JpegSessionResult result = runJpegSession(c.bytes.data(), c.bytes.size(), provideSmallOutput, &counter);
        const auto picture = decodeJpeg(c.bytes);
        if (c.decodes) {
            EXPECT_NE(result.outcome, JpegOutcome::dataTooShort);
            EXPECT_TRUE(picture.ok()) << static_cast<int>(picture.failure());
        } else {
            EXPECT_EQ(result.outcome, JpegOutcome::dataTooShort);
            EXPECT_EQ(counter.calls, 0);
            ASSERT_FALSE(picture.ok());
            EXPECT_EQ(picture.failure(), DecodeFailure::truncated);
        }
    }
}

// When no output memory can be had, the run ends cleanly instead of writing anywhere.
TEST(JpegSession, StopsWhenNoOutputCanBeHad) {
    const auto refuse = [](void*, std::uint32_t, std::uint32_t) noexcept -> std::uint8_t* { return nullptr; };
    const ByteBuffer bytes = jpegFixture("colour_41x37.jpg");
    const JpegSessionResult result = runJpegSession(bytes.data(), bytes.size(), refuse, nullptr);
    EXPECT_EQ(result.outcome, JpegOutcome::noOutputMemory);
}

}  // namespace
}  // namespace tessvane::decode
