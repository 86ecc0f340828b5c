#include "image/animation/gif_animation.h"
#include "tests/support/gif_bytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

// This executable replaces the global operator new so that a test can refuse memory at the
// moment a thread is started, as a machine short of memory would.

namespace {

std::atomic<bool> refuseMemory{false};

void* allocate(std::size_t size) {
    if (refuseMemory.load()) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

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
    GifAnimation animation(std::move(sequence).value(), [&] { ++calls; });

    bool started = true;
    bool threw = false;
    refuseMemory = true;
    try {
        started = animation.start();
    } catch (...) {
        threw = true;
    }
    refuseMemory = false;

    EXPECT_FALSE(threw) << "the failure is a result, not an exception";
    EXPECT_FALSE(started);
    EXPECT_EQ(animation.state(), GifAnimation::State::stopped);
    EXPECT_FALSE(animation.start()) << "a failed start is not tried again";
    animation.stop();
    EXPECT_EQ(calls.load(), 0);
}

}  // namespace
}  // namespace tessvane::animation
