#include "image/animation/gif_animation.h"
#include "tests/support/gif_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// These tests run the real animation thread. They never assert how fast it goes, only
// bounds that a loaded machine cannot break: that something happens within a long wait. Where
// the pace of frames matters, the thread keeps the time of a clock the test moves by hand.

namespace tessvane::animation {
namespace {

using namespace std::chrono_literals;
using namespace decode::testing;  // the GIF byte builders
using Clock = std::chrono::steady_clock;

// Table rows print as their names when a case fails.
template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The global table's colours as the composed image holds them.
constexpr std::uint8_t kRedIndex = 1;
constexpr std::uint8_t kGreenIndex = 2;
constexpr std::uint8_t kBlueIndex = 3;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// A width × height screen with a global table of four colours: black, red, green, blue.
Bytes screen(unsigned width = 2, unsigned height = 2) {
    return gifHeader(width, height, {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}, 1);
}

// A graphic control extension with the delay in hundredths of a second, then an image
// covering the whole screen in one colour.
void appendFrame(Bytes& gif, std::uint8_t colourIndex, unsigned delay, unsigned width = 2, unsigned height = 2) {
    appendGraphicControl(gif, 0, false, delay, 0);
    const Bytes indices(std::size_t{width} * height, colourIndex);
    appendLiteralImage(gif, {.width = width, .height = height}, indices);
}

// Red, green and blue frames of 1/100 s each.
Bytes threeColours(unsigned width = 2, unsigned height = 2) {
    Bytes gif = screen(width, height);
    appendFrame(gif, kRedIndex, 1, width, height);
    appendFrame(gif, kGreenIndex, 1, width, height);
    appendFrame(gif, kBlueIndex, 1, width, height);
    appendTrailer(gif);
    return gif;
}

// The colour of frame number frames (counted from 1) of threeColours.
std::uint32_t threeColoursFrame(std::uint64_t frames) {
    constexpr std::uint32_t cycle[] = {kRed, kGreen, kBlue};
    return cycle[(frames - 1) % 3];
}

std::unique_ptr<GifAnimation> animationOf(const Bytes& gif, GifAnimation::FrameReady frameReady = {},
                                          std::shared_ptr<AnimationClock> clock = nullptr) {
    auto sequence = decode::GifFrameSequence::open(gif);
    if (!sequence) {
        ADD_FAILURE() << "the stream does not open: " << static_cast<int>(sequence.failure());
        return nullptr;
    }
    return std::make_unique<GifAnimation>(std::move(sequence).value(), std::move(frameReady), std::move(clock));
}

// A clock the test moves by hand. Its time stands still until the test moves it; a wait of the
// animation thread ends only when the time reaches its deadline or a stop is requested, and the
// test sees the deadline of every wait. The thread notes a wait and begins it under one lock,
// which the test takes to see the note or move the time: so once the test has seen a wait, the
// thread is inside it.
class ManualClock final : public AnimationClock {
public:
    [[nodiscard]] TimePoint now() override {
        const std::lock_guard lock(m_mutex);
        return m_now;
    }

    [[nodiscard]] bool waitUntil(const std::stop_token& stop, TimePoint deadline) override {
        std::unique_lock lock(m_mutex);
        m_stop = stop;
        m_deadlines.push_back(deadline);
        m_changed.notify_all();
        return m_changed.wait(lock, stop, [&] { return m_now >= deadline; });
    }

    // The deadline of the thread's wait number count (from 1), once the thread has begun it;
    // none when it has not within a wait far beyond any expected one.
    [[nodiscard]] std::optional<TimePoint> deadlineOfWait(std::size_t count) {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, 20s, [&] { return m_deadlines.size() >= count; })) {
            return std::nullopt;
        }
        return m_deadlines[count - 1];
    }

    // Waits, on any thread, until a stop is requested of the thread that waits on this clock
    // (known from its first wait); false when none is within a wait far beyond any expected one.
    [[nodiscard]] bool waitForStopRequest() {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, 20s, [&] { return m_stop.stop_possible(); })) {
            return false;
        }
        const std::stop_token stop = m_stop;
        return m_changed.wait_for(lock, stop, 20s, [] { return false; }) || stop.stop_requested();
    }

    void moveTo(TimePoint time) {
        {
            const std::lock_guard lock(m_mutex);
            m_now = time;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    TimePoint m_now{};
    std::vector<TimePoint> m_deadlines;
    std::stop_token m_stop;
};

// The steady clock, which also tells when the thread that keeps its time has ended. The thread
// asks the time first thing in each round; the first time, it makes an object of its own that
// is destroyed as the thread ends, after the animation has set its state. An animation thread
// keeps the time of one clock only.
class EndTellingClock final : public AnimationClock {
public:
    [[nodiscard]] TimePoint now() override {
        thread_local const EndNotice notice(m_ended);
        return m_steady.now();
    }

    [[nodiscard]] bool waitUntil(const std::stop_token& stop, TimePoint deadline) override {
        return m_steady.waitUntil(stop, deadline);
    }

    // Whether the thread has ended, waiting for it; false when it has not within a wait far
    // beyond any expected one.
    [[nodiscard]] bool waitForThreadEnd() {
        std::unique_lock lock(m_ended->mutex);
        return m_ended->changed.wait_for(lock, 20s, [&] { return m_ended->ended; });
    }

private:
    struct Ended {
        std::mutex mutex;
        std::condition_variable changed;
        bool ended = false;
    };

    // Shares the flag, so the notice stays sound whichever of it and the clock goes first.
    class EndNotice {
    public:
        explicit EndNotice(std::shared_ptr<Ended> ended) : m_ended(std::move(ended)) {}
        ~EndNotice() {
            {
                const std::lock_guard lock(m_ended->mutex);
                m_ended->ended = true;
            }
            m_ended->changed.notify_all();
        }
        EndNotice(const EndNotice&) = delete;
        EndNotice& operator=(const EndNotice&) = delete;

    private:
        std::shared_ptr<Ended> m_ended;
    };

    SteadyAnimationClock m_steady;
    std::shared_ptr<Ended> m_ended = std::make_shared<Ended>();
};

// What readFrame shows: how many frames were composed, and the composed image's first pixel.
struct Shown {
    std::uint64_t frames = 0;
    std::uint32_t firstPixel = 0;
};

Shown shown(const GifAnimation& animation) {
    Shown result;
    animation.readFrame([&](const ComposedImage& image, std::uint64_t frames) {
        result = {frames, image.pixels.at(0)};
    });
    return result;
}

std::uint64_t framesOf(const GifAnimation& animation) { return shown(animation).frames; }

// What the frame-ready callback found each time it ran. It runs on the animation thread,
// which is not composing meanwhile, so readFrame shows exactly the frame just finished.
class FrameLog {
public:
    GifAnimation::FrameReady callback() {
        return [this] { record(); };
    }

    // Set before the animation starts, so the thread sees it.
    void watch(const GifAnimation* animation) { m_animation = animation; }

    [[nodiscard]] std::size_t count() {
        const std::lock_guard lock(m_mutex);
        return m_seen.size();
    }

    // Whether the callback has run count times, waiting for it; false when it has not within a
    // wait far beyond any expected one.
    [[nodiscard]] bool waitForCount(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_recorded.wait_for(lock, 20s, [&] { return m_seen.size() >= count; });
    }

    [[nodiscard]] std::vector<Shown> seen() {
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }

    [[nodiscard]] std::set<std::thread::id> threads() {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    void record() {
        const Shown now = shown(*m_animation);
        {
            const std::lock_guard lock(m_mutex);
            m_seen.push_back(now);
            m_threads.insert(std::this_thread::get_id());
        }
        m_recorded.notify_all();
    }

    const GifAnimation* m_animation = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_recorded;
    std::vector<Shown> m_seen;
    std::set<std::thread::id> m_threads;
};

TEST(GifAnimation, PlaysTheFramesInOrderAndLoopsAnnouncingEachOnce) {
    FrameLog log;
    auto animation = animationOf(threeColours(), log.callback());
    ASSERT_NE(animation, nullptr);
    log.watch(animation.get());
    const Shown before = shown(*animation);
    EXPECT_EQ(before.frames, 0U);
    EXPECT_EQ(before.firstPixel, kStartColour);

    ASSERT_TRUE(animation->start());
    ASSERT_TRUE(log.waitForCount(8));
    animation->stop();

    const std::vector<Shown> seen = log.seen();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].frames, i + 1) << "one callback for each composed frame";
        EXPECT_EQ(seen[i].firstPixel, threeColoursFrame(i + 1));
    }
    EXPECT_EQ(framesOf(*animation), seen.size()) << "no frame composed without its callback";
}

// Three small frames on a 16384 × 16384 logical screen play like any other, on a composed
// image bounded whatever the screen declares.
TEST(GifAnimation, PlaysOnAHugeScreenWithinBoundedMemory) {
    Bytes gif = screen(16384, 16384);
    appendFrame(gif, kRedIndex, 1);
    appendFrame(gif, kGreenIndex, 1);
    appendTrailer(gif);
    FrameLog log;
    auto animation = animationOf(gif, log.callback());
    ASSERT_NE(animation, nullptr);
    log.watch(animation.get());
    EXPECT_EQ(animation->width(), 16384);
    ASSERT_TRUE(animation->start());
    ASSERT_TRUE(log.waitForCount(3));
    animation->stop();
    animation->readFrame([](const ComposedImage& image, std::uint64_t) {
        EXPECT_LE(image.pixels.size(), kMaxComposedPixels);
        EXPECT_EQ(image.width * image.step, 16384);
    });
    const std::vector<Shown> seen = log.seen();
    EXPECT_EQ(seen[0].firstPixel, kRed);
    EXPECT_EQ(seen[1].firstPixel, kGreen);
}

TEST(GifAnimation, StartsOneThreadHoweverOftenStarted) {
    FrameLog log;
    auto animation = animationOf(threeColours(), log.callback());
    ASSERT_NE(animation, nullptr);
    log.watch(animation.get());
    EXPECT_EQ(animation->state(), GifAnimation::State::notStarted);

    EXPECT_TRUE(animation->start());
    EXPECT_FALSE(animation->start());
    EXPECT_FALSE(animation->start());
    EXPECT_EQ(animation->state(), GifAnimation::State::running);
    ASSERT_TRUE(log.waitForCount(4));
    animation->stop();
    EXPECT_EQ(animation->state(), GifAnimation::State::stopped);

    const std::set<std::thread::id> threads = log.threads();
    EXPECT_EQ(threads.size(), 1U);
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));

    EXPECT_FALSE(animation->start()) << "a stopped animation stays stopped";
    EXPECT_EQ(animation->state(), GifAnimation::State::stopped);
}

TEST(GifAnimation, StopIsHarmlessWhenNoThreadRuns) {
    {
        auto neverStarted = animationOf(threeColours());
        ASSERT_NE(neverStarted, nullptr);
        neverStarted->stop();
        EXPECT_EQ(neverStarted->state(), GifAnimation::State::notStarted);
    }  // destroyed without ever running

    FrameLog log;
    auto animation = animationOf(threeColours(), log.callback());
    ASSERT_NE(animation, nullptr);
    log.watch(animation.get());
    animation->stop();
    ASSERT_TRUE(animation->start()) << "a stop before the start does not use the start up";
    ASSERT_TRUE(log.waitForCount(1));
    animation->stop();
    animation->stop();
    EXPECT_EQ(animation->state(), GifAnimation::State::stopped);
}

enum class Ending { stopCall, destruction };

void end(std::unique_ptr<GifAnimation>& animation, Ending ending) {
    if (ending == Ending::stopCall) {
        animation->stop();
        EXPECT_EQ(animation->state(), GifAnimation::State::stopped);
    } else {
        animation.reset();
    }
}

class EndingTheAnimation : public ::testing::TestWithParam<Ending> {};

TEST_P(EndingTheAnimation, DoesNotWaitOutALongDelay) {
    Bytes gif = screen();
    appendFrame(gif, kRedIndex, 65535);  // 655.35 s
    appendFrame(gif, kGreenIndex, 65535);
    appendTrailer(gif);
    FrameLog log;
    auto animation = animationOf(gif, log.callback());
    ASSERT_NE(animation, nullptr);
    log.watch(animation.get());
    ASSERT_TRUE(animation->start());
    ASSERT_TRUE(log.waitForCount(1));

    const Clock::time_point before = Clock::now();
    end(animation, GetParam());
    EXPECT_LT(Clock::now() - before, 5s) << "the stop request is looked at while the thread waits";
    EXPECT_EQ(log.count(), 1U);
}

// The callback of the second frame holds the thread until the stop is requested, so the end
// comes while a callback runs: the end waits for it, and no callback runs afterwards.
TEST_P(EndingTheAnimation, LeavesNoFrameReadyCallbackRunningOrToCome) {
    auto clock = std::make_shared<ManualClock>();
    std::promise<void> secondUnderWay;
    std::atomic<bool> ended{false};
    std::atomic<bool> inside{false};
    std::atomic<int> calls{0};
    std::atomic<int> lateCalls{0};
    auto animation = animationOf(
        threeColours(),
        [&] {
            if (ended.load()) {
                ++lateCalls;
            }
            inside = true;
            if (++calls == 2) {
                secondUnderWay.set_value();
                EXPECT_TRUE(clock->waitForStopRequest());
            }
            inside = false;
        },
        clock);
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->start());
    const std::optional<AnimationClock::TimePoint> firstFrameEnds = clock->deadlineOfWait(1);
    ASSERT_TRUE(firstFrameEnds.has_value());
    clock->moveTo(*firstFrameEnds);
    ASSERT_EQ(secondUnderWay.get_future().wait_for(20s), std::future_status::ready);

    end(animation, GetParam());
    ended = true;
    EXPECT_FALSE(inside.load()) << "the end waits for a callback under way";
    EXPECT_EQ(calls.load(), 2);
    EXPECT_EQ(lateCalls.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingTheAnimation, ::testing::Values(Ending::stopCall, Ending::destruction),
                         [](const auto& row) {
                             return std::string(row.param == Ending::stopCall ? "stopCall" : "destruction");
                         });

// Each frame stays for its delay, counted from when it began: the thread composes a frame, then
// waits until a delay after it began, and composes nothing meanwhile.
struct PaceCase {
    const char* name;
    unsigned delayCentiseconds;
    std::chrono::milliseconds period;
};

class GifAnimationPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(GifAnimationPace, ComposesOneFramePerDelay) {
    const PaceCase& row = GetParam();
    Bytes gif = screen();
    appendFrame(gif, kRedIndex, row.delayCentiseconds);
    appendFrame(gif, kGreenIndex, row.delayCentiseconds);
    appendTrailer(gif);
    auto clock = std::make_shared<ManualClock>();
    auto animation = animationOf(gif, {}, clock);
    ASSERT_NE(animation, nullptr);

    ASSERT_TRUE(animation->start());
    AnimationClock::TimePoint frameBegan = clock->now();
    for (std::size_t wait = 1; wait <= 5; ++wait) {
        SCOPED_TRACE(wait);
        const std::optional<AnimationClock::TimePoint> deadline = clock->deadlineOfWait(wait);
        ASSERT_TRUE(deadline.has_value()) << "the thread never waited";
        EXPECT_EQ(*deadline - frameBegan, row.period);
        EXPECT_EQ(framesOf(*animation), wait) << "one frame before each wait";
        frameBegan = *deadline;
        clock->moveTo(frameBegan);
    }
    animation->stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, GifAnimationPace,
                         ::testing::Values(PaceCase{"zeroDelayStandsInFor50ms", 0, 50ms},
                                           PaceCase{"delayInHundredthsOfASecond", 10, 100ms},
                                           PaceCase{"shortestDelayIsTheLeastRest", 1, kMinimumRest}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GifAnimation, ImagesThatFailDoNotHurryTheLoop) {
    // Each image that gives nothing is followed by a 50 ms wait, so a stream of one good image
    // and many corrupt ones does not show the good one again and again.
    Bytes gif = screen();
    appendFrame(gif, kRedIndex, 1);
    for (int i = 0; i < 100; ++i) {
        appendCorruptImage(gif);
    }
    appendTrailer(gif);
    auto clock = std::make_shared<ManualClock>();
    auto animation = animationOf(gif, {}, clock);
    ASSERT_NE(animation, nullptr);

    ASSERT_TRUE(animation->start());
    std::optional<AnimationClock::TimePoint> deadline = clock->deadlineOfWait(1);
    ASSERT_TRUE(deadline.has_value());
    EXPECT_EQ(*deadline - clock->now(), 10ms) << "the good image's own delay";
    for (std::size_t wait = 2; wait <= 6; ++wait) {
        SCOPED_TRACE(wait);
        const AnimationClock::TimePoint attemptBegan = *deadline;
        clock->moveTo(attemptBegan);
        deadline = clock->deadlineOfWait(wait);
        ASSERT_TRUE(deadline.has_value());
        EXPECT_EQ(*deadline - attemptBegan, kZeroDelayStandIn) << "a corrupt image is followed by a wait";
        EXPECT_EQ(framesOf(*animation), 1U);
    }
    EXPECT_FALSE(animation->gaveUp()) << "the stream has an image";
    EXPECT_EQ(animation->state(), GifAnimation::State::running);
    animation->stop();
}

// The steady clock's wait ends the moment a stop is requested, however far off its deadline:
// the request comes once the waiter is inside its wait, as the clock tells.
TEST(SteadyAnimationClock, AStopRequestEndsAWaitAtOnce) {
    std::promise<void> waitBegun;
    SteadyAnimationClock clock([&] { waitBegun.set_value(); });
    std::atomic<bool> waitResult{true};
    std::jthread waiter([&](const std::stop_token& stop) { waitResult = clock.waitUntil(stop, clock.now() + 1h); });
    ASSERT_EQ(waitBegun.get_future().wait_for(20s), std::future_status::ready) << "the waiter never began its wait";
    const Clock::time_point before = Clock::now();
    waiter.request_stop();
    waiter.join();
    EXPECT_LT(Clock::now() - before, 5s);
    EXPECT_FALSE(waitResult.load());
    EXPECT_TRUE(clock.waitUntil(std::stop_token{}, clock.now())) << "a deadline already passed needs no wait";
}

// A stream built in the test, named for what it holds.
struct StreamCase {
    const char* name;
    Bytes (*stream)();
};

// Streams that never give an image: the thread tries a whole pass, gives up and ends by
// itself, announcing nothing and leaving the white start.

class GifAnimationWithoutImages : public ::testing::TestWithParam<StreamCase> {};

TEST_P(GifAnimationWithoutImages, GivesUpAfterAPassAndEndsByItself) {
    std::atomic<int> calls{0};
    auto clock = std::make_shared<EndTellingClock>();
    auto animation = animationOf(
        GetParam().stream(), [&] { ++calls; }, clock);
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->start());
    ASSERT_TRUE(clock->waitForThreadEnd()) << "the thread keeps trying";
    EXPECT_EQ(animation->state(), GifAnimation::State::stopped);
    EXPECT_TRUE(animation->gaveUp());
    EXPECT_EQ(calls.load(), 0);
    animation->readFrame([](const ComposedImage& image, std::uint64_t frames) {
        EXPECT_EQ(frames, 0U);
        EXPECT_TRUE(std::ranges::all_of(image.pixels, [](std::uint32_t pixel) { return pixel == kStartColour; }));
    });
    animation->stop();  // joins the thread that has ended
    EXPECT_EQ(animation->state(), GifAnimation::State::stopped);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifAnimationWithoutImages,
                         ::testing::Values(StreamCase{"everyImageCorrupt",
                                                      [] {
                                                          Bytes gif = screen();
                                                          appendCorruptImage(gif);
                                                          appendCorruptImage(gif);
                                                          appendCorruptImage(gif);
                                                          appendTrailer(gif);
                                                          return gif;
                                                      }},
                                           StreamCase{"onlyTheTrailer",
                                                      [] {
                                                          Bytes gif = screen();
                                                          appendTrailer(gif);
                                                          return gif;
                                                      }},
                                           StreamCase{"unreadableBlock",
                                                      [] {
                                                          Bytes gif = screen();
                                                          gif.push_back(0x99);  // no such block
                                                          return gif;
                                                      }},
                                           StreamCase{"imagesWhollyOffTheScreen",
                                                      [] {
                                                          Bytes gif = screen();
                                                          appendLiteralImage(gif, {.left = 5, .top = 0}, Bytes{1});
                                                          appendLiteralImage(gif, {.left = 0, .top = 9}, Bytes{2});
                                                          appendTrailer(gif);
                                                          return gif;
                                                      }},
                                           StreamCase{"commentRunningPastTheData",
                                                      [] {
                                                          Bytes gif = screen();
                                                          // comment extension, a 16-byte
                                                          // sub-block of which one byte is there
                                                          append(gif, {0x21, 0xFE, 0x10, 'a'});
                                                          return gif;
                                                      }}),
                         [](const auto& row) { return std::string(row.param.name); });

// Streams with a good image among parts that fail: the thread never gives up on them.
class GifAnimationWithFailingParts : public ::testing::TestWithParam<StreamCase> {};

TEST_P(GifAnimationWithFailingParts, KeepsPlaying) {
    FrameLog log;
    auto animation = animationOf(GetParam().stream(), log.callback());
    ASSERT_NE(animation, nullptr);
    log.watch(animation.get());
    ASSERT_TRUE(animation->start());
    EXPECT_TRUE(log.waitForCount(4));
    EXPECT_FALSE(animation->gaveUp());
    EXPECT_EQ(animation->state(), GifAnimation::State::running);
    animation->stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, GifAnimationWithFailingParts,
                         ::testing::Values(StreamCase{"imageThenCorruptImage",
                                                      [] {
                                                          Bytes gif = screen();
                                                          appendFrame(gif, kRedIndex, 1);
                                                          appendCorruptImage(gif);
                                                          appendTrailer(gif);
                                                          return gif;
                                                      }},
                                           StreamCase{"corruptImageThenImage",
                                                      [] {
                                                          Bytes gif = screen();
                                                          appendCorruptImage(gif);
                                                          appendFrame(gif, kRedIndex, 1);
                                                          appendTrailer(gif);
                                                          return gif;
                                                      }},
                                           StreamCase{"imageThenUnreadableBlock",
                                                      [] {
                                                          Bytes gif = screen();
                                                          appendFrame(gif, kRedIndex, 1);
                                                          gif.push_back(0x99);  // no such block
                                                          return gif;
                                                      }},
                                           StreamCase{"imageThenCutOffImage",
                                                      [] {
                                                          Bytes gif = screen();
                                                          appendFrame(gif, kRedIndex, 1);
                                                          append(gif, {0x2C, 0x00, 0x00});  // descriptor cut short
                                                          return gif;
                                                      }},
                                           StreamCase{"loneImageWithoutTrailer",
                                                      [] {
                                                          Bytes gif = screen();
                                                          appendFrame(gif, kRedIndex, 1);
                                                          return gif;
                                                      }}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GifAnimation, ReadFrameAlwaysSeesAWholeFrameWhileTheThreadComposes) {
    // Every frame covers the 48 × 48 screen in one colour: a frame read while it is being
    // drawn would mix two colours, or not match the frame count.
    constexpr unsigned kSide = 48;
    auto animation = animationOf(threeColours(kSide, kSide));
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->start());

    std::atomic<int> torn{0};
    std::atomic<int> wrongColour{0};
    std::atomic<int> countWentBack{0};
    // Each reader reads on until it has seen 30 frames go by, some 300 ms of them.
    constexpr std::uint64_t kFramesRead = 30;
    const auto hammer = [&] {
        const Clock::time_point hardStop = Clock::now() + 20s;
        std::uint64_t last = 0;
        while (last < kFramesRead && Clock::now() < hardStop) {
            animation->readFrame([&](const ComposedImage& image, std::uint64_t frames) {
                const std::uint32_t first = image.pixels.at(0);
                if (!std::ranges::all_of(image.pixels, [&](std::uint32_t pixel) { return pixel == first; })) {
                    ++torn;
                }
                if (first != (frames == 0 ? kStartColour : threeColoursFrame(frames))) {
                    ++wrongColour;
                }
                if (frames < last) {
                    ++countWentBack;
                }
                last = frames;
            });
            std::this_thread::yield();  // lets the composer have the lock now and then
        }
    };
    {
        const std::jthread first(hammer);
        const std::jthread second(hammer);
    }
    EXPECT_GE(framesOf(*animation), kFramesRead);
    animation->stop();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(wrongColour.load(), 0);
    EXPECT_EQ(countWentBack.load(), 0);
}

}  // namespace
}  // namespace tessvane::animation
