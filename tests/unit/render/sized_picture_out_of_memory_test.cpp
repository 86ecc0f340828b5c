#include "image/render/sized_picture.h"
#include "tests/support/fixture_file.h"
#include "tests/support/refused_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tessvane::render {
namespace {

// Without memory for its pixels, a picture that is decoded when opened is refused as too large,
// as one beyond a limit is: running out of memory is an exhausted resource, not a fault of the
// file nor of the program, and no exception comes out.
TEST(SizedPictureOutOfMemory, OpeningIsRefusedAsTooLarge) {
    for (const char* fixture : {
             "ico/sizes_16_32_4.ico",             // decoded whole
             "gif/stripes_interlaced_24x16.gif",  // its rows out of order, so decoded whole
         }) {
        SCOPED_TRACE(fixture);
        const ByteBuffer file = test::readFixture(fixture);
        ASSERT_TRUE(SizedPicture::open(file).ok()) << "opens when memory is there";

        std::optional<decode::DecodeFailure> failure;
        bool threw = false;
        {
            const test::RefusedMemory refused;
            try {
                const decode::DecodeResult<SizedPicture> opened = SizedPicture::open(file);
                if (!opened) {
                    failure = opened.failure();
                }
            } catch (...) {
                threw = true;
            }
        }
        EXPECT_FALSE(threw);
        EXPECT_EQ(failure, decode::DecodeFailure::tooLarge);
    }
}

// Pictures drawn from their rows take their memory when drawn: without it the draw fails, with
// no exception, and the caller shows nothing.
TEST(SizedPictureOutOfMemory, DrawingFromRowsFailsWithoutMemory) {
    for (const char* fixture : {"gif/stripes_24x16.gif", "bmp/gradient_7x5_24.bmp", "jpeg/colour_41x37.jpg"}) {
        SCOPED_TRACE(fixture);
        const ByteBuffer file = test::readFixture(fixture);
        const decode::DecodeResult<SizedPicture> opened = SizedPicture::open(file);
        ASSERT_TRUE(opened.ok());
        const SizedPicture& picture = opened.value();
        std::vector<std::uint32_t> out(10 * 10);
        const PixelArea whole{.left = 0, .top = 0, .width = 10, .height = 10};
        ASSERT_TRUE(picture.resample({}, 10, 10, whole, out, 10)) << "draws when memory is there";

        bool drawn = true;
        bool threw = false;
        {
            const test::RefusedMemory refused;
            try {
                drawn = picture.resample({}, 10, 10, whole, out, 10);
            } catch (...) {
                threw = true;
            }
        }
        EXPECT_FALSE(threw);
        EXPECT_FALSE(drawn);
    }
}

}  // namespace
}  // namespace tessvane::render
