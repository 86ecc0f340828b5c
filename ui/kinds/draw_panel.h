#pragma once

#include "image/decode/decoded_picture.h"
#include "image/render/sized_picture.h"
#include "ui/runtime/control.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <optional>

namespace tessvane::ui {

// The drawing canvas. With autoRedraw off (as the program's canvas has it) it keeps no copy of
// what is drawn beyond what it shows: the image held here is its shown pixels, one for each
// pixel of the client area. A draw goes onto them and
// onto the screen at once; a repaint the platform asks for (the first showing, a show after a
// hide, a resize, an update from anywhere) fills the repainted area with the background colour
// again and raises the repaint event. Covering and uncovering the window is no repaint: the
// window keeps its contents; nor is a paint of the window for its frame's sake
// (repaintKeepingContents), which shows the held pixels again.
class DrawPanel : public ui::Control {
    Q_OBJECT

public:
    DrawPanel(const ui::ControlRecord& record, ui::WindowId window, QWidget* parent);

    // The client area's pixels as shown now, in the screen's own format.
    [[nodiscard]] const QImage& shownPixels() const noexcept { return m_shown; }

    // What a snapshot of the canvas reads: with autoRedraw on, the canvas's own copy of what was
    // drawn; otherwise the shown pixels.
    [[nodiscard]] const QImage& content() const noexcept { return m_kept.isNull() ? m_shown : m_kept; }

    // Whether every shown pixel is the background colour: nothing drawn shows.
    [[nodiscard]] bool showsOnlyBackground() const;

    // Draws the picture into the rectangle x, y, width, height, given in the canvas's
    // coordinate unit (a width or height of -1 is the picture's natural one), through a surface
    // set up from the canvas's properties: the brush colour as foreground, the background
    // colour as background, stretching as the screen's depth asks. What falls outside the
    // client area is cut off. The drawn pixels are shown at once; nothing else repaints.
    void paintPicture(const decode::DecodedPicture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height);
    // The same for a picture decoded for the size it is drawn at.
    void paintPicture(const render::SizedPicture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void propertyChanged(int number) override;

private:
    [[nodiscard]] QRect clientRect() const;
    [[nodiscard]] QColor surfaceBackground() const;
    [[nodiscard]] bool paintsOntoTheScreen();
    [[nodiscard]] QImage backgroundImage(QSize size) const;
    void paintBackground(QImage& image, const QRegion& area) const;
    void restoreShown(const QRegion& area);
    void present(const QRect& area);
    void resendToScreen(const QRect& area);
    template <typename Picture>
    void paintAnyPicture(const Picture& picture, std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t x,
                         std::int32_t y, std::int32_t width, std::int32_t height);

    QImage m_shown;
    // With autoRedraw on, every draw also goes here, and a repaint shows it again instead of the
    // background; null while autoRedraw is off.
    QImage m_kept;
    // The decoded backgroundPicture, decoded once when the property is set.
    std::optional<decode::DecodedPicture> m_backgroundPicture;
    // While a draw shows its pixels, the part of a paint inside this area (client
    // coordinates) copies them instead of clearing.
    bool m_presenting = false;
    QRect m_presentArea;
    // While the repaint event is raised, draws go onto the pixels being repainted, only inside
    // the repainted region, and are shown by that paint.
    bool m_inRepaint = false;
    QRegion m_repaintRegion;
};

}  // namespace tessvane::ui
