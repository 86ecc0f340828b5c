#pragma once

#include "ui/runtime/control.h"

#include <QMargins>

#include <memory>

namespace tessvane::platform {
class FrameExtentsWatcher;
}

namespace tessvane::ui {

// A top-level window: its caption, frame and boxes, its place on the screen, its white (or
// other) client area, and Esc closing it when its property says so.
class Window : public Control {
    Q_OBJECT

public:
    Window(const ControlRecord& record, WindowId window);
    ~Window() override;

    // Where the window's outer frame goes for a screen of this size.
    [[nodiscard]] QPoint placementFor(const QSize& screen) const;

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void propertyChanged(int number) override;

private:
    // Sizes the client area so that, with the window manager's frame around it, the window
    // keeps its outer size.
    void fitIntoOuterSize(const QMarginsF& frame);
    // The same for a native Wayland window, from whichever side draws its frame. Until the
    // compositor has first configured the window, Qt may not have made a frame it will draw.
    enum class WaylandFrame { maybeUnsettled, settled };
    void fitIntoWaylandFrame(WaylandFrame frame);

    [[nodiscard]] static bool onWayland();

    // Hands a maximised or full-screen state the desktop gave the window back at once.
    void keepNormalState(Qt::WindowStates state);
    // Draws nothing, not even where the window is exposed, while hold is on.
    void holdFrames(bool hold);
    // Draws one frame while frames are held, for a compositor that takes a state as the
    // window's only once the window has drawn a frame in it.
    void showOneFrame();

    QSize m_outerSize;
    QPoint m_place;  // where the outer frame goes when the window is first shown
    std::unique_ptr<platform::FrameExtentsWatcher> m_frameWatcher;
    bool m_holdingFrames = false;  // nothing is drawn until the compositor gives the state back
};

}  // namespace tessvane::ui
