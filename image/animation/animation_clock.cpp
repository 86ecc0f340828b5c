#include "image/animation/animation_clock.h"

namespace tessvane::animation {

AnimationClock::TimePoint SteadyAnimationClock::now() { return std::chrono::steady_clock::now(); }

bool SteadyAnimationClock::waitUntil(const std::stop_token& stop, TimePoint deadline) {
    std::unique_lock lock(m_mutex);
    bool told = !m_waitBegun;
    for (;;) {
        if (stop.stop_requested()) {
            return false;
        }
        if (now() >= deadline) {
            return true;
        }
        // The stop token wakes the wait the moment a stop is requested, so the thread sleeps
        // through the whole delay: waking every few milliseconds to look would cost an idle
        // animation more than composing its frames. The wait looks at its condition only once
        // a stop request would wake it, so that is where a waiter is told it has begun.
        m_wake.wait_until(lock, stop, deadline, [&] {
            if (!told) {
                told = true;
                m_waitBegun();
            }
            return false;
        });
    }
}

}  // namespace tessvane::animation
