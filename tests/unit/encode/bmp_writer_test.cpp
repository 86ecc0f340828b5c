// The BMP writer checked through the program's own BMP decoder: whatever the writer makes must
// decode back to exactly the pixels it was given, for every row padding and with slack at the
// end of each source row; and pixels that do not fill the size asked for give no file at all.

#include "image/encode/bmp_writer.h"

#include "image/decode/decode_picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <variant>
#include <vector>

namespace tessvane::encode {
namespace {

struct Canvas {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    std::size_t slack;  // bytes after each source row that are not pixels
};

// Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding per row.
const Canvas kCanvases[] = {
    {"oneByOne", 1, 1, 0},       {"widthTwoPadsTwo", 2, 3, 0}, {"widthThreePadsThree", 3, 2, 5},
    {"widthFourNoPad", 4, 1, 1}, {"tallColumn", 1, 64, 3},     {"merged", 100, 100, 0},
    {"oddSize", 31, 17, 7},
};

class BmpWriterRoundTrip : public ::testing::TestWithParam<Canvas> {};

TEST_P(BmpWriterRoundTrip, DecodesBackToTheSamePixels) {
    const Canvas canvas = GetParam();
    const auto rowBytes = 3 * static_cast<std::size_t>(canvas.width);
    const std::size_t stride = rowBytes + canvas.slack;
    const auto rows = static_cast<std::size_t>(canvas.height);
    // The last row needs no slack after it.
    std::vector<std::uint8_t> source(stride * (rows - 1) + rowBytes);
    std::mt19937 random(static_cast<std::uint32_t>(canvas.width * 7919 + canvas.height));
    for (std::uint8_t& byte : source) {
        byte = static_cast<std::uint8_t>(random());
    }

    const ByteBuffer file = encodeBmp24(canvas.width, canvas.height, source, stride);
    ASSERT_FALSE(file.empty());
    // Each row on file is padded to a multiple of 4 bytes.
    EXPECT_EQ(file.size(), 54 + (rowBytes + 3) / 4 * 4 * rows);

    const std::optional<decode::DecodedPicture> decoded = decode::decodePicture(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->kind, decode::PictureKind::bmp);
    EXPECT_EQ(decoded->width, canvas.width);
    EXPECT_EQ(decoded->height, canvas.height);
    const auto* pixels = std::get_if<decode::RgbPixels>(&decoded->pixels);
    ASSERT_NE(pixels, nullptr);
    std::vector<std::uint8_t> expected;
    for (std::size_t y = 0; y < rows; ++y) {
        const auto row = std::span(source).subspan(y * stride, rowBytes);
        expected.insert(expected.end(), row.begin(), row.end());
    }
    EXPECT_EQ(pixels->rgb, expected);
}

INSTANTIATE_TEST_SUITE_P(Canvases, BmpWriterRoundTrip, ::testing::ValuesIn(kCanvases),
                         [](const ::testing::TestParamInfo<Canvas>& row) { return row.param.name; });

TEST(BmpWriter, RefusesPixelsThatDoNotFillTheSize) {
    // 3 × 2 pixels in rows of 12 bytes: 9 bytes of pixels and 3 of slack.
    const std::vector<std::uint8_t> pixels(24, 0x55);
    struct Refused {
        const char* what;
        std::int32_t width;
        std::int32_t height;
        std::size_t available;
        std::size_t stride;
    };
    const Refused cases[] = {
        {"the last row is cut short", 3, 2, 12 + 8, 12},
        {"a stride shorter than a row", 3, 2, 24, 8},
        {"no columns", 0, 2, 24, 12},
        {"a negative width", -3, 2, 24, 12},
        {"a negative height", 3, -2, 24, 12},
        {"no pixels at all", 3, 2, 0, 12},
        {"beyond the pixel limits", INT_MAX, INT_MAX, 24, 12},
        {"a stride so large the rows cannot fit", 3, 2, 24, SIZE_MAX / 2},
        // Two such strides and a row wrap around to 7 bytes, which 24 bytes would hold.
        {"a stride whose rows wrap around", 3, 3, 24, SIZE_MAX / 2},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.what);
        EXPECT_TRUE(
            encodeBmp24(refused.width, refused.height, std::span(pixels).first(refused.available), refused.stride)
                .empty());
    }
}

}  // namespace
}  // namespace tessvane::encode
