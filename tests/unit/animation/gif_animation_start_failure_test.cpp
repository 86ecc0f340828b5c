/*
 * Refuses memory while GifAnimation::start runs. The test then checks that start returns false
 * without throwing, that the animation is stopped, that a second start also fails, and that the
 * frame-ready callback never runs.
 */
#include "image/animation/gif_animation.h"
#include "tests/support/gif_bytes.h"
#include "tests/support/refused_memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace tessvane::animation {
namespace {

using namespace decode::testing;  // the GIF byte builders

TEST(GifAnimationStart, WithoutMemoryForTheThreadReportsFailureAndStaysStopped) {
    Bytes gif = gifHeader(1, 1, {255, 0, 0}, 0);  // 1 × 1 screen, global table: red, black
    appendLiteralImage(gif, {}, Bytes{0});
    appendLiteralImage(gif, {}, Bytes{1});
    appendTrailer(gif);
    auto sequence = decode::GifFrameSequence::open(gif);
    ASSERT_TRUE(sequence.ok());
    std::atomic<int> calls{0};
    // calls is atomic because the callback would run on the animation thread, not this one.
    GifAnimation animation(std::move(sequence).value(), [&] { ++calls; });

    // Memory is refused at the moment the thread is started.
    bool started = true;
    bool threw = false;
    {
        // The refusal ends with this scope, before the expectations below, since gtest's failure
        // messages need memory.
        const test::RefusedMemory refused;
        try {
            started = animation.start();
        } catch (...) {
            threw = true;
        }
    }

    EXPECT_FALSE(threw) << "the failure is a result, not an exception";
    EXPECT_FALSE(started);
    EXPECT_EQ(animation.state(), GifAnimation::State::stopped);
    EXPECT_FALSE(animation.start()) << "a failed start is not tried again";
    animation.stop();
    EXPECT_EQ(calls.load(), 0);
}

}  // namespace
}  // namespace tessvane::animation
