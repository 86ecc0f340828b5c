#include "image/render/sized_picture.h"
#include "tests/support/fixture_file.h"
#include "tests/support/refused_memory.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessvane::render {
namespace {

// Without memory for its pixels, a picture that is decoded when opened is refused as too large,
// as one beyond a limit is: running out of memory is an exhausted resource, not a fault of the
// file nor of the program, and no exception comes out.
TEST(SizedPictureOutOfMemory, OpeningIsRefusedAsTooLarge) {
    for (const char* fixture : {
             "ico/sizes_16_32_4.ico",             // decoded whole
             "gif/stripes_interlaced_24x16.gif",  // its rows out of order, so decoded whole
             "gif/stripes_24x16.gif",             // drawn from its rows, which take a row of memory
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

}  // namespace
}  // namespace tessvane::render
