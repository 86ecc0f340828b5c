#include "ui/kinds/window.h"

#include "platform/frame_extents.h"
#include "platform/screen.h"
#include "ui/kinds/label_text.h"
#include "ui/kinds/text_accessible.h"
#include "ui/kinds/window_kind.h"
#include "ui/runtime/repaint_keeping_contents.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace tessvane::ui {
namespace {

// The window's children are the controls a person finds in it: a component that is never on
// screen itself (the common dialog) is left out while it is hidden.
class WindowAccessible : public TextAccessible {
public:
    explicit WindowAccessible(Window& window) : TextAccessible(window, QAccessible::Window, window::caption) {}

    [[nodiscard]] int childCount() const override { return static_cast<int>(shownChildren().size()); }

    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> children = shownChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(shownChildren().indexOf(child));
    }

private:
    [[nodiscard]] static bool hiddenComponent(const QAccessibleInterface& child) {
        const auto* control = qobject_cast<const Control*>(child.object());
        return control != nullptr && control->isComponent() && !control->isVisible();
    }

    [[nodiscard]] QList<QAccessibleInterface*> shownChildren() const {
        QList<QAccessibleInterface*> children;
        const int count = TextAccessible::childCount();
        for (int index = 0; index < count; ++index) {
            QAccessibleInterface* child = TextAccessible::child(index);
            if (child != nullptr && !hiddenComponent(*child)) {
                children.append(child);
            }
        }
        return children;
    }
};

}  // namespace

Window::Window(const ControlRecord& record, WindowId window)
    : Control(record, window, nullptr, window::kProperties), m_outerSize(record.width, record.height) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // A fixed frame with caption and system menu, the frame borderStyle 2 asks for; the window
    // takes it whatever borderStyle holds, so that property stays a plain number. The boxes
    // follow the properties.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (property(window::controlBox)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (property(window::minimizeBox)) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (property(window::maximizeBox)) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    if (property(window::alwaysOnTop)) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    setWindowFlags(flags);
    setWindowTitle(displayText(property(window::caption)));

    // Until the window manager tells its frame, the client area takes the whole outer size.
    setFixedSize(m_outerSize);
    m_place = property(window::startPosition) == StartPosition::centred ? placementFor(platform::primaryScreenSize())
                                                                        : QPoint(record.left, record.top);
    move(m_place);
}

Window::~Window() = default;

QPoint Window::placementFor(const QSize& screen) const {
    return {(screen.width() - m_outerSize.width()) / 2, (screen.height() - m_outerSize.height()) / 2};
}

void Window::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), resolvedColour(window::backColor));
}

void Window::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && property(window::escCloses)) {
        close();
        return;
    }
    Control::keyPressEvent(event);
}

void Window::showEvent(QShowEvent* event) {
    Control::showEvent(event);
    // The first show comes before the window is mapped. Where the window manager tells its
    // frame, it is asked now which frame it will draw, so the outer size is right from the first
    // frame on screen, and a frame it announces later (a manager that does not answer early, a
    // change of theme) is taken too. Elsewhere the platform knows the frame once it has shown
    // the window.
    if (event->spontaneous() || m_frameWatcher != nullptr) {
        return;
    }
    windowHandle()->installEventFilter(this);
    m_frameWatcher = std::make_unique<platform::FrameExtentsWatcher>(
        *this, [this](const QMarginsF& frame) { fitIntoOuterSize(frame); });
    if (m_frameWatcher->watching()) {
        if (const std::optional<QMarginsF> frame = platform::requestFrameExtents(*this)) {
            fitIntoOuterSize(*frame);
        }
    } else if (onWayland()) {
        // Qt makes the window's surface, and its own frame, when it shows the window after this
        // (setVisible).
    } else {
        QTimer::singleShot(0, this, [this] { fitIntoOuterSize(QMarginsF(windowHandle()->frameMargins())); });
    }
}

void Window::setVisible(bool visible) {
    Control::setVisible(visible);
    // Right after Qt has made the window's surface and its own frame, before the event loop has
    // taken the compositor's first configure: a window geometry set now goes out with the first
    // frame drawn. Set once the compositor has configured the window, it may go out on a commit
    // with no buffer yet, which mutter warns about.
    if (visible && onWayland() && windowHandle() != nullptr) {
        fitIntoWaylandFrame(WaylandFrame::maybeUnsettled);
    }
}

void Window::fitIntoWaylandFrame(WaylandFrame frame) {
    // Qt draws its own frame unless the compositor offers to draw one (xdg-decoration), and then
    // it lets the compositor.
    if (const QMargins drawnByQt = windowHandle()->frameMargins(); !drawnByQt.isNull()) {
        fitIntoOuterSize(QMarginsF(drawnByQt));
        return;
    }
    if (frame == WaylandFrame::settled) {
        // The compositor draws the frame, and nothing tells a client its size: xdg-decoration
        // and KDE's decoration protocols say only which side draws it, and the toplevel's
        // configure events give the client area alone. The client area then takes what the
        // frame these desktops draw around an X11 window leaves at their default sizes, a
        // title bar of 37 pixels and no side borders, so the window is the one it is through
        // XWayland on the same desktop; a frame of another height changes the outer height by
        // as much.
        constexpr QMarginsF kUsualCompositorFrame(0, 37, 0, 0);
        fitIntoOuterSize(kUsualCompositorFrame);
    }
}

void Window::fitIntoOuterSize(const QMarginsF& frame) {
    // The frame stays where it was put, or where the user has moved it since; only the client
    // area gives way to the frame.
    // At a fractional scale the frame need not be whole pixels of the window's; the nearest
    // whole size comes closest to the outer size on the screen.
    const QSize client = QSizeF(m_outerSize).shrunkBy(frame).toSize();
    if (client != size() && !client.isEmpty()) {
        const QPoint place = testAttribute(Qt::WA_Mapped) ? frameGeometry().topLeft() : m_place;
        setFixedSize(client);
        windowHandle()->setFramePosition(place);
    }
}

bool Window::onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void Window::keepNormalState(Qt::WindowStates state) {
    if (!onWayland()) {
        if ((state & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
            setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        }
        return;
    }
    // A Wayland compositor holds a maximised window to exactly the size it chose, and takes a
    // frame of any other size as a protocol error that ends the connection; a full-screen window
    // may be smaller, and is centred. So the way back from maximised goes through full screen:
    // nothing is drawn from the moment the window is maximised until it is back in the normal
    // state, but for one frame in full screen. The window's size never changes meanwhile.
    if ((state & Qt::WindowMaximized) != 0) {
        holdFrames(true);
        setWindowState((state & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
        return;
    }
    if ((state & Qt::WindowFullScreen) != 0) {
        // Some compositors measure a request against the state the window last showed a frame
        // in, so a frame in full screen goes first: asked before it, they would find the window
        // normal already and leave it in full screen.
        showOneFrame();
        setWindowState(state & ~Qt::WindowFullScreen);
        return;
    }
    holdFrames(false);
}

void Window::showOneFrame() {
    // Qt draws no frame of its own around a full-screen window, so the frame is drawn anew in
    // full, not flushed from what was drawn before. Letting the updates go asks every control
    // to repaint, though none has changed; they show what they showed.
    setUpdatesEnabled(true);
    repaintKeepingContents(*this);
    setUpdatesEnabled(!m_holdingFrames);
}

void Window::holdFrames(bool hold) {
    if (hold == m_holdingFrames) {
        return;
    }
    m_holdingFrames = hold;
    setUpdatesEnabled(!hold);
    if (!hold) {
        // Painted in full at once: the frame Qt draws around the window comes back with the normal
        // state, and a mere flush would show the frame's pixels from full screen in its place.
        // The controls, asked to repaint as the updates go, show what they showed before.
        repaintKeepingContents(*this);
    }
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle()) {
        return Control::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::WindowStateChange:
            // The state the desktop gives the window, each time it gives one; the window's own
            // requests change nothing until the desktop answers them.
            if (event->spontaneous()) {
                keepNormalState(windowHandle()->windowStates());
            }
            return false;
        case QEvent::Expose:
            // A compositor that offered to draw the frame may still leave it to Qt, which then
            // draws its own from before the window is first exposed: by then the compositor
            // has configured the window, and which side draws the frame is settled.
            if (onWayland() && !m_holdingFrames) {
                fitIntoWaylandFrame(WaylandFrame::settled);
            }
            return m_holdingFrames;
        case QEvent::UpdateRequest:
            return m_holdingFrames;
        default:
            return false;
    }
}

void Window::propertyChanged(int number) {
    if (number == window::caption) {
        setWindowTitle(displayText(property(window::caption)));
    }
    update();
}

Control* window::make(const ControlRecord& record, WindowId window, QWidget*) {
    return new Window(record, window);  // deletes itself when closed
}

QAccessibleInterface* window::accessible(Control& control) {
    auto* topLevel = qobject_cast<Window*>(&control);
    return topLevel != nullptr ? new WindowAccessible(*topLevel) : nullptr;
}

}  // namespace tessvane::ui
