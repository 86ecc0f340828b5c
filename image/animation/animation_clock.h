#pragma once

// The time an animation thread keeps: what the time is, and a wait until a moment that a stop
// request ends at once. The program uses the steady clock; tests put in a clock they move by
// hand, so they see each frame's pace exactly and never sleep to show that nothing happens.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <utility>

namespace tessvane::animation {

class AnimationClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~AnimationClock() = default;

    [[nodiscard]] virtual TimePoint now() = 0;

    // Waits until deadline or a stop request, which ends the wait at once; false when a stop
    // was requested.
    [[nodiscard]] virtual bool waitUntil(const std::stop_token& stop, TimePoint deadline) = 0;
};

// std::chrono::steady_clock, and a wait the stop token wakes.
class SteadyAnimationClock final : public AnimationClock {
public:
    // Called on the waiting thread once in each wait that blocks, when a stop request would
    // wake it: a test learns that a waiter has got there instead of guessing.
    using WaitBegun = std::function<void()>;

    SteadyAnimationClock() = default;
    explicit SteadyAnimationClock(WaitBegun waitBegun) : m_waitBegun(std::move(waitBegun)) {}

    [[nodiscard]] TimePoint now() override;
    [[nodiscard]] bool waitUntil(const std::stop_token& stop, TimePoint deadline) override;

private:
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    WaitBegun m_waitBegun;
};

}  // namespace tessvane::animation
