/*
 * Paints a label in three layers on each paint, reading its properties afresh every time. The
 * background goes down first, as a solid colour or a three-stop gradient. Then a plain or gradient
 * border, then the text clipped to the area inside the border.
 */
#include "ui/label.h"

#include "ui/border.h"
#include "ui/label_text.h"
#include "ui/property_tables.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace tessvane::ui {

namespace property = label_property;

namespace {
// A `gradientFrameWidth` of 2 is drawn as 5, while 8 stays 8.
constexpr int kMinimumGradientFrameWidth = 5;
}  // namespace

Label::Label(const ControlRecord& record, WindowId window, QWidget* parent) : Control(record, window, parent) {
    // The label paints every pixel of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const BorderStyle border = property<BorderStyle>(property::border);
    const int frameWidth = border == BorderStyle::gradientFrame
                               ? std::max(integerProperty(property::gradientFrameWidth), kMinimumGradientFrameWidth)
                               : borderWidth(border);
    // The frame insets every side: a 40x20 label with a 5-pixel frame leaves a 30x10 text area at
    // (5,5).
    const QRect client = rect().adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);

    const auto gradientMode = property<GradientMode>(property::backgroundGradientMode);
    if (gradientMode != GradientMode::none) {
        // Through the three gradient colours.
        QLinearGradient gradient(rect().topLeft(),
                                 gradientMode == GradientMode::leftToRight ? rect().topRight() : rect().bottomLeft());
        gradient.setColorAt(0.0, resolvedColour(property::backgroundGradientColour1));
        gradient.setColorAt(0.5, resolvedColour(property::backgroundGradientColour2));
        gradient.setColorAt(1.0, resolvedColour(property::backgroundGradientColour3));
        painter.fillRect(rect(), gradient);
    } else {
        painter.fillRect(rect(), resolvedColour(property::backColor));
    }

    // Drawn after the background so the border sits on top of it.
    if (border == BorderStyle::gradientFrame) {
        drawGradientFrame(painter, rect(), frameWidth, resolvedColour(property::gradientFrameColour1),
                          resolvedColour(property::gradientFrameColour2), resolvedColour(property::gradientFrameColour3));
    } else {
        drawBorder(painter, rect(), border);
    }

    const LabelTextLayout layout{.alignment = property<Alignment>(property::alignment),
                                 .wordWrap = booleanProperty(property::wordWrap),
                                 .verticalAlignment = property<VerticalAlignment>(property::verticalAlignment),
                                 .effect = property<LabelEffect>(property::effect)};
    // The clip keeps the text, and the offset copies of its raised or shadowed effects, off the
    // border.
    painter.setClipRect(client);
    drawLabelText(painter, client, displayText(textProperty(property::text)), fontProperty(property::font),
                  resolvedColour(property::textColor), layout);
}

}  // namespace tessvane::ui
