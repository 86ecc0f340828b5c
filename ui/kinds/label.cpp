/*
 * Paints a label in three layers, each over the last: the background (a three-colour gradient or
 * backColor) across the whole widget, then the border or gradient frame, then the text clipped to
 * the area inside the frame. make creates the widget for a template record, and accessible exposes
 * it as static text tied to its text property.
 */
#include "ui/kinds/label.h"

#include "ui/kinds/border.h"
#include "ui/kinds/label_text.h"
#include "ui/kinds/label_kind.h"
#include "ui/kinds/text_accessible.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace tessvane::ui {

namespace {
// A gradient frame narrower than this is widened to it: a gradientFrameWidth of 2 gives a 5-pixel
// frame, while the default 8 stays 8.
constexpr int kMinimumGradientFrameWidth = 5;
}  // namespace

Label::Label(const ControlRecord& record, WindowId window, QWidget* parent)
    : Control(record, window, parent, label::kProperties) {
    // The label paints every pixel of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const BorderStyle border = property(label::border);
    const int frameWidth = border == BorderStyle::gradientFrame
                               ? std::max(property(label::gradientFrameWidth), kMinimumGradientFrameWidth)
                               : borderWidth(border);
    // The text area is inset by the frame on every side; a 100 by 40 label with an 8-pixel frame
    // leaves 84 by 24 at (8, 8).
    const QRect client = rect().adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);

    const auto gradientMode = property(label::backgroundGradientMode);
    // leftToRight runs the gradient along the top edge; any other mode but none runs it down the
    // left edge, with stops at the start, middle and end.
    if (gradientMode != GradientMode::none) {
        // Through the three gradient colours.
        QLinearGradient gradient(rect().topLeft(),
                                 gradientMode == GradientMode::leftToRight ? rect().topRight() : rect().bottomLeft());
        gradient.setColorAt(0.0, resolvedColour(label::backgroundGradientColor1));
        gradient.setColorAt(0.5, resolvedColour(label::backgroundGradientColor2));
        gradient.setColorAt(1.0, resolvedColour(label::backgroundGradientColor3));
        painter.fillRect(rect(), gradient);
    } else {
        painter.fillRect(rect(), resolvedColour(label::backColor));
    }

    if (border == BorderStyle::gradientFrame) {
        drawGradientFrame(painter, rect(), frameWidth, resolvedColour(label::gradientFrameColor1),
                          resolvedColour(label::gradientFrameColor2), resolvedColour(label::gradientFrameColor3));
    } else {
        drawBorder(painter, rect(), border);
    }

    const LabelTextLayout layout{.alignment = property(label::alignment),
                                 .wordWrap = property(label::wordWrap),
                                 .verticalAlignment = property(label::verticalAlignment),
                                 .effect = property(label::effect)};
    // The clip keeps the text, and the offset copies its effect draws, from painting over the
    // frame.
    painter.setClipRect(client);
    drawLabelText(painter, client, displayText(property(label::text)), fontProperty(label::font),
                  resolvedColour(label::textColor), layout);
}

Control* label::make(const ControlRecord& record, WindowId window, QWidget* parent) {
    return new Label(record, window, parent);  // the parent widget owns it
}

QAccessibleInterface* label::accessible(Control& control) {
    return new TextAccessible(control, QAccessible::StaticText, label::text);
}

}  // namespace tessvane::ui
