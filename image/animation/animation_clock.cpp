#include "image/animation/animation_clock.h"

namespace tessvane::animation {

AnimationClock::TimePoint SteadyAnimationClock::now() { return std::chrono::steady_clock::now(); }

bool SteadyAnimationClock::waitUntil(const std::stop_token& stop, TimePoint deadline) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (stop.stop_requested()) {
            return false;
        }
        if (now() >= deadline) {
            return true;
        }
        // The stop token wakes the wait the moment a stop is requested, so the thread sleeps
        // through the whole delay: waking every few milliseconds to look would cost an idle
        // animation more than composing its frames.
        m_wake.wait_until(lock, stop, deadline, [] { return false; });
    }
}

}  // namespace tessvane::animation
