/*
 * Draws the borders of framed controls and reports how much room each takes. borderWidth gives the
 * inset for a style, clientArea shrinks an outer rectangle by it, and drawBorder paints the
 * matching frame in the application palette. drawGradientFrame paints nested one-pixel rings
 * shaded from an outer colour through a middle one to an inner one.
 */
#include "ui/kinds/border.h"

#include "platform/saved_painter_state.h"

#include <QPalette>
#include <QApplication>
#include <qdrawutil.h>

namespace tessvane::ui {

// Each width matches what drawBorder paints: sunkenDoubleFrame is a 3-pixel shaded panel plus a
// 2-pixel Windows panel, 5 in all. Styles not listed have no border.
int borderWidth(BorderStyle style) {
    switch (style) {
        case BorderStyle::sunkenClientEdge:
            return 2;
        case BorderStyle::raisedDoubleFrame:
            return 3;
        case BorderStyle::thinSunkenEdge:
            return 1;
        case BorderStyle::sunkenDoubleFrame:
            return 5;
        case BorderStyle::singleLine:
            return 1;
        default:
            return 0;
    }
}

QRect clientArea(const QRect& outer, BorderStyle style) {
    const int width = borderWidth(style);
    // A 100×50 rectangle at 0,0 with sunkenClientEdge gives 96×46 at 2,2.
    return outer.adjusted(width, width, -width, -width);
}

void drawBorder(QPainter& painter, const QRect& outer, BorderStyle style) {
    const QPalette palette = QApplication::palette();
    switch (style) {
        case BorderStyle::sunkenClientEdge:
            qDrawWinPanel(&painter, outer, palette, true);
            break;
        case BorderStyle::raisedDoubleFrame:
            qDrawShadePanel(&painter, outer, palette, false, 3);
            break;
        case BorderStyle::thinSunkenEdge:
            qDrawShadePanel(&painter, outer, palette, true, 1);
            break;
        case BorderStyle::sunkenDoubleFrame:
            qDrawShadePanel(&painter, outer, palette, false, 3);
            // The inner panel is inset by 3 so it sits just inside the raised 3-pixel frame.
            qDrawWinPanel(&painter, outer.adjusted(3, 3, -3, -3), palette, true);
            break;
        case BorderStyle::singleLine: {
            const platform::SavedPainterState saved(painter);
            painter.setPen(Qt::black);
            // A 1-pixel outline of a QRect reaches one pixel past its right and bottom edges, so
            // it is shrunk by one to stay inside outer.
            painter.drawRect(outer.adjusted(0, 0, -1, -1));
            break;
        }
        default:
            break;
    }
}

void drawGradientFrame(QPainter& painter, const QRect& outer, int width, const QColor& outerColour,
                       const QColor& middleColour, const QColor& innerColour) {
    // Linear mix of the red, green and blue parts; the result is always opaque.
    const auto mix = [](const QColor& a, const QColor& b, double t) {
        return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                                static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                                static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
    };
    const platform::SavedPainterState saved(painter);
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < width; ++ring) {
        // t runs from 0 at the outermost ring to 1 at the innermost. For width 5, t is 0, .25, .5,
        // .75 and 1, so ring 2 is exactly the middle colour. Width 1 uses only the outer colour.
        const double t = width > 1 ? static_cast<double>(ring) / (width - 1) : 0.0;
        painter.setPen(t < 0.5 ? mix(outerColour, middleColour, t * 2) : mix(middleColour, innerColour, t * 2 - 1));
        const QRect ringRect = outer.adjusted(ring, ring, -ring - 1, -ring - 1);
        // Stops once the rings would turn inside out, which happens when width is more than half
        // the rectangle.
        if (ringRect.width() < 0 || ringRect.height() < 0) {
            break;
        }
        painter.drawRect(ringRect);
    }
}

}  // namespace tessvane::ui
