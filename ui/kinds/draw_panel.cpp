#include "ui/kinds/draw_panel.h"

#include "image/decode/decode_picture.h"
#include "image/render/painter/draw_picture.h"
#include "platform/colours.h"
#include "platform/screen.h"
#include "platform/stretch.h"
#include "ui/kinds/border.h"
#include "ui/kinds/draw_panel_kind.h"
#include "ui/runtime/accessibility.h"
#include "ui/runtime/repaint_keeping_contents.h"
#include "ui/runtime/runtime.h"

#include <QBackingStore>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include <cstdint>

namespace tessvane::ui {
namespace {

// A draw whose rectangle reaches further than this from the canvas is refused: nothing of it
// could be seen on a canvas of any sensible size, and the painter's fixed-point coordinates
// stay exact well inside it.
constexpr std::int64_t kMaxCoordinate = std::int64_t{1} << 24;

// The canvas holds its pixels as the screen shows them: 16 bits a pixel on a screen of 16 or
// fewer, 32 (xRGB) otherwise.
QImage::Format shownFormat() { return platform::screenDepth() > 16 ? QImage::Format_RGB32 : QImage::Format_RGB16; }

bool withinReach(std::int64_t value) { return value >= -kMaxCoordinate && value <= kMaxCoordinate; }

}  // namespace

DrawPanel::DrawPanel(const ui::ControlRecord& record, ui::WindowId window, QWidget* parent)
    : ui::Control(record, window, parent, drawpanel::kProperties) {
    // Every paint covers the whole area it is given, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    propertyChanged(ui::drawpanel::backgroundPicture);
    // Until it is first shown, the canvas shows its background.
    m_shown = backgroundImage(clientRect().size().expandedTo(QSize(1, 1)));
    if (property(ui::drawpanel::autoRedraw)) {
        m_kept = m_shown.copy();
    }
}

bool DrawPanel::showsOnlyBackground() const { return backgroundImage(m_shown.size()) == m_shown; }

QRect DrawPanel::clientRect() const { return ui::clientArea(rect(), property(ui::drawpanel::border)); }

QColor DrawPanel::surfaceBackground() const {
    // A text background colour of 0xFF000000 means none: the surface then takes the canvas's
    // background colour.
    if (property(ui::drawpanel::textBackgroundColor) == platform::kFaceColourValue) {
        return resolvedColour(ui::drawpanel::backColor);
    }
    return resolvedColour(ui::drawpanel::textBackgroundColor);
}

void DrawPanel::resizeEvent(QResizeEvent*) {
    // The whole canvas repaints after a resize, so the new pixels start as the background; a
    // kept copy keeps what fits of it.
    const QSize size = clientRect().size().expandedTo(QSize(1, 1));
    m_shown = backgroundImage(size);
    if (!m_kept.isNull()) {
        QImage kept = backgroundImage(size);
        QPainter(&kept).drawImage(0, 0, m_kept);
        m_kept = std::move(kept);
    }
}

void DrawPanel::propertyChanged(int number) {
    if (number == ui::drawpanel::backgroundPicture) {
        const ByteBuffer& bytes = property(ui::drawpanel::backgroundPicture);
        m_backgroundPicture = bytes.empty() ? std::nullopt : decode::decodePicture(bytes);
    } else if (number == ui::drawpanel::autoRedraw) {
        // Turned on, the canvas keeps what it shows from now on; turned off, it forgets it.
        m_kept = property(ui::drawpanel::autoRedraw) ? m_shown.copy() : QImage();
    }
    update();
}

bool DrawPanel::paintsOntoTheScreen() {
    // Qt paints widgets into the window's backing store; a paint redirected anywhere else is a
    // rendering of the canvas (grab()), which shows the held pixels and changes nothing.
    QBackingStore* store = backingStore();
    const QPaintDevice* target = redirected(nullptr);
    return store == nullptr || target == nullptr || target == store->paintDevice();
}

QImage DrawPanel::backgroundImage(QSize size) const {
    QImage image(size, shownFormat());
    paintBackground(image, QRegion(image.rect()));
    return image;
}

// The background colour, then the background picture over it as backgroundPictureMode places
// it: 0 at its natural size in the top-left corner, 1 stretched over the client area, 2 at its
// natural size in the middle. Any other mode counts as 1, the default.
void DrawPanel::paintBackground(QImage& image, const QRegion& area) const {
    QPainter painter(&image);
    painter.setClipRegion(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), resolvedColour(ui::drawpanel::backColor));
    if (!m_backgroundPicture) {
        return;
    }
    const decode::DecodedPicture& picture = *m_backgroundPicture;
    const QSize natural(picture.width, picture.height);
    QRect target(QPoint(0, 0), natural);
    switch (property(ui::drawpanel::backgroundPictureMode)) {
        case ui::BackgroundPictureMode::topLeft:
            break;
        case ui::BackgroundPictureMode::centre:
            target.moveCenter(image.rect().center());
            break;
        case ui::BackgroundPictureMode::stretch:
            target = image.rect();
            break;
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    render::DrawSurface surface{.painter = painter,
                                .foreground = resolvedColour(ui::drawpanel::brushColor),
                                .background = surfaceBackground(),
                                .quality = platform::screenStretchQuality()};
    render::drawPicture(picture, surface, target);
}

// A repaint shows the kept copy where autoRedraw keeps one, else the background.
void DrawPanel::restoreShown(const QRegion& area) {
    if (m_kept.isNull()) {
        paintBackground(m_shown, area);
        return;
    }
    QPainter painter(&m_shown);
    painter.setClipRegion(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_kept);
}

void DrawPanel::paintEvent(QPaintEvent* event) {
    const QRect client = clientRect();
    // A paint of the window for its frame's sake shows the held pixels as they are, as the
    // screen keeps them when the window is covered and uncovered.
    if (!m_inRepaint && paintsOntoTheScreen() && !ui::repaintKeepsContents()) {
        // Whatever this paint covers beyond the area a draw is showing is a repaint the
        // platform asked for: it returns to the background. Only the painted region is filled,
        // since only that reaches the screen; the event reports the rectangle around it.
        QRegion repainted = event->region().intersected(client).translated(-client.topLeft());
        if (m_presenting) {
            repainted -= m_presentArea;
        }
        if (!repainted.isEmpty()) {
            restoreShown(repainted);
            // The repaint event carries the area's left and top in x and y; EventArgs has no
            // room for its right and bottom, and nothing in the program is bound to it.
            const QRect bounds = repainted.boundingRect();
            m_inRepaint = true;
            m_repaintRegion = repainted;
            ui::raiseEvent(*this, drawpanel::kRepaint, {.x = bounds.left(), .y = bounds.top()});
            m_inRepaint = false;
            m_repaintRegion = QRegion();
        }
    }
    QPainter painter(this);
    ui::drawBorder(painter, rect(), property(ui::drawpanel::border));
    painter.drawImage(client.topLeft(), m_shown);
}

void DrawPanel::present(const QRect& area) {
    const QRect shown = area.intersected(m_shown.rect());
    if (shown.isEmpty() || m_inRepaint) {
        // During a repaint, the paint under way shows what was drawn.
        return;
    }
    m_presenting = true;
    m_presentArea = shown;
    const QRect onWidget = shown.translated(clientRect().topLeft());
    repaint(onWidget);
    m_presenting = false;
    m_presentArea = QRect();
    // A window manager may miss the window's update while the pointer's cursor changes under it
    // (the busy cursor of a merge), and the screen would then keep the old pixels. Once the
    // handler is done, the same pixels are sent to the screen again: no paint runs, so nothing
    // of the canvas changes, and a repaint in between has left its own pixels to send.
    QTimer::singleShot(0, this, [this, onWidget] { resendToScreen(onWidget); });
}

void DrawPanel::resendToScreen(const QRect& area) {
    QWidget* topLevel = window();
    QBackingStore* store = backingStore();
    if (store == nullptr || topLevel->windowHandle() == nullptr || !isVisible()) {
        return;
    }
    const QRect inWindow(mapTo(topLevel, area.topLeft()), area.size());
    store->flush(QRegion(inWindow), topLevel->windowHandle());
}

void DrawPanel::paintPicture(const decode::DecodedPicture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) {
    paintAnyPicture(picture, picture.width, picture.height, x, y, width, height);
}

void DrawPanel::paintPicture(const render::SizedPicture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) {
    paintAnyPicture(picture, picture.width(), picture.height(), x, y, width, height);
}

template <typename Picture>
void DrawPanel::paintAnyPicture(const Picture& picture, std::int32_t naturalWidth, std::int32_t naturalHeight,
                                std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    // Pixels (unit 0) are the only coordinate unit this canvas knows, so positions and sizes
    // are used as they come whatever the unit property says.
    const std::int64_t w = width == -1 ? std::int64_t{naturalWidth} : std::int64_t{width};
    const std::int64_t h = height == -1 ? std::int64_t{naturalHeight} : std::int64_t{height};
    if (w <= 0 || h <= 0 || !withinReach(x) || !withinReach(y) || !withinReach(x + w) || !withinReach(y + h)) {
        return;
    }
    const QRect target(x, y, static_cast<int>(w), static_cast<int>(h));
    if (!target.intersects(m_shown.rect())) {
        return;  // all of it would be cut off
    }
    // With autoRedraw on, the kept copy takes the draw too, unclipped: it is what later
    // repaints show.
    for (QImage* image : {&m_shown, &m_kept}) {
        if (image->isNull()) {
            continue;
        }
        QPainter painter(image);
        if (!painter.isActive()) {
            return;
        }
        if (m_inRepaint && image == &m_shown) {
            painter.setClipRegion(m_repaintRegion);
        }
        render::DrawSurface surface{.painter = painter,
                                    .foreground = resolvedColour(ui::drawpanel::brushColor),
                                    .background = surfaceBackground(),
                                    .quality = platform::screenStretchQuality()};
        render::drawPicture(picture, surface, target);
    }
    present(target);
}

Control* drawpanel::make(const ControlRecord& record, WindowId window, QWidget* parent) {
    return new DrawPanel(record, window, parent);  // the parent widget owns it
}

QAccessibleInterface* drawpanel::accessible(Control& control) {
    return new ControlAccessible(control, QAccessible::Canvas);
}

}  // namespace tessvane::ui
