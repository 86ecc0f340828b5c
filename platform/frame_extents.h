#pragma once

// The frame a window manager puts around a top-level window, caption and borders, as the
// manager itself announces it. Only an X11 window manager that follows the extended window
// manager hints says so; on any other platform, or without a window manager, there is no frame
// to learn and the window keeps the size it asked for.

#include <QMargins>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tessvane::platform {

// Asks the window manager, before the window is first mapped, which frame it will give the
// window, and waits a moment for the answer. The margins are in the widget's own pixels, which
// at a fractional scale are fractions of the screen's; none when no window manager answers.
[[nodiscard]] std::optional<QMarginsF> requestFrameExtents(QWidget& window);

// Calls back whenever the window manager announces the window's frame anew, as it does when it
// frames the window on mapping and whenever the frame changes.
class FrameExtentsWatcher {
public:
    FrameExtentsWatcher(QWidget& window, std::function<void(QMarginsF)> announced);
    ~FrameExtentsWatcher();
    FrameExtentsWatcher(const FrameExtentsWatcher&) = delete;
    FrameExtentsWatcher& operator=(const FrameExtentsWatcher&) = delete;

    // False where no window manager can announce a frame this way (not X11).
    [[nodiscard]] bool watching() const noexcept { return m_filter != nullptr; }

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};

}  // namespace tessvane::platform
