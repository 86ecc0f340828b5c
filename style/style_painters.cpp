/*
 * Paints the parts of the styled look with a QPainter, from a QStyleOption and the scheme's
 * Shades. faceStateOf folds an option's state into one FaceState, and the face brushes and frame
 * colour helpers map that state to colours. paintFramedShape and paintGlow lay down a shape and
 * its inner line, and the painters for buttons, indicators, fields, group boxes, combo boxes and
 * spin boxes build on them. Most outlines go through lineRect so one-pixel pens land on whole
 * pixels. The combo and spin box painters clip their button faces to the rounded outline under a
 * SavedPainterState, so the clip ends with them.
 */
#include "style/style_painters.h"

#include <QAbstractSpinBox>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace tessvane::style {

// State_On counts as pressed here, so a checked control comes out pressed. The indicator painters
// below take that back when the mouse is not actually down.
FaceState faceStateOf(const QStyleOption& option) {
    if (!(option.state & QStyle::State_Enabled)) {
        return FaceState::disabled;
    }
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        return FaceState::pressed;
    }
    if (option.state & QStyle::State_MouseOver) {
        return FaceState::hovered;
    }
    return FaceState::normal;
}

// Example: QRect(0, 0, 10, 10) covers pixels 0 to 9. Inset by half a pixel it runs from 0.5 to
// 9.5, so a one-pixel pen centred on it fills exactly columns and rows 0 and 9.
QRectF lineRect(const QRect& rect) { return QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5); }

// The gradient runs vertically over the given rectangle. A disabled state returns a flat brush
// straight from the switch, so the gradient built above goes unused then.
QBrush buttonFace(const QRectF& rect, FaceState state, const Shades& shades) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    switch (state) {
        case FaceState::normal:
            gradient.setColorAt(0.0, mixed(Qt::white, shades.frame, 0.06));
            gradient.setColorAt(1.0, mixed(shades.face, shades.frame, 0.30));
            break;
        case FaceState::hovered:
            gradient.setColorAt(0.0, Qt::white);
            gradient.setColorAt(1.0, mixed(Qt::white, shades.frame, 0.32));
            break;
        case FaceState::pressed:
            gradient.setColorAt(0.0, mixed(shades.face, shades.frame, 0.50));
            gradient.setColorAt(1.0, mixed(shades.face, shades.frame, 0.32));
            break;
        case FaceState::disabled:
            return QBrush(shades.face);
    }
    return QBrush(gradient);
}

// Laid out like buttonFace but with lighter stops. The pressed face runs from the face tint at the
// top down to near white.
QBrush indicatorFace(const QRectF& rect, FaceState state, const Shades& shades) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    switch (state) {
        case FaceState::normal:
            gradient.setColorAt(0.0, Qt::white);
            gradient.setColorAt(1.0, mixed(Qt::white, shades.frame, 0.18));
            break;
        case FaceState::hovered:
            gradient.setColorAt(0.0, Qt::white);
            gradient.setColorAt(1.0, mixed(Qt::white, shades.frame, 0.38));
            break;
        case FaceState::pressed:
            gradient.setColorAt(0.0, mixed(shades.face, shades.frame, 0.40));
            gradient.setColorAt(1.0, mixed(Qt::white, shades.frame, 0.15));
            break;
        case FaceState::disabled:
            return QBrush(shades.face);
    }
    return QBrush(gradient);
}

QColor frameColourOf(FaceState state, const Shades& shades) {
    return state == FaceState::disabled ? shades.disabledFrame : shades.frame;
}

// An enabled mark takes the scheme's mark colour. A disabled one takes the palette's disabled
// window text, so it follows the application palette rather than the scheme.
QColor markColourOf(const QStyleOption& option, const Shades& shades) {
    return option.state & QStyle::State_Enabled ? shades.mark
                                                : option.palette.color(QPalette::Disabled, QPalette::WindowText);
}

QColor fieldBackground(const QStyleOption& option) {
    return option.palette.color(option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled,
                                QPalette::Base);
}

// The fill and the frame share lineRect's path. The fill therefore stops at the frame's centre
// line, and the frame's outer half reaches the rectangle's edge.
void paintFramedShape(QPainter& painter, const QRect& rect, double radius, const QBrush& fill, const QColor& frame) {
    painter.setPen(QPen(frame, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(lineRect(rect), radius, radius);
}

// Insets the rectangle by one pixel and the radius by one, clamped at zero, so the line follows
// the frame's curve just inside it. Example: kCornerRadius 3 gives a radius of 2, and a radius of
// 0.5 gives 0.
void paintGlow(QPainter& painter, const QRect& rect, double radius, const QColor& colour) {
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(lineRect(rect.adjusted(1, 1, -1, -1)), std::max(radius - 1.0, 0.0),
                            std::max(radius - 1.0, 0.0));
}

// The half width is a quarter of the rectangle's width, kept to 2..4, and the height equals it, so
// the triangle is twice as wide as tall. Example: a 12-pixel-wide rect gives a 6 by 3 triangle
// with its tip 1.5 from the centre. Any direction but UpArrow points down.
void paintArrow(QPainter& painter, const QRect& rect, Qt::ArrowType direction, const QColor& colour) {
    const double halfWidth = std::clamp(rect.width() / 4.0, 2.0, 4.0);
    const double height = halfWidth;
    const QPointF centre = QRectF(rect).center();
    const double tip = direction == Qt::UpArrow ? centre.y() - height / 2.0 : centre.y() + height / 2.0;
    const double base = direction == Qt::UpArrow ? centre.y() + height / 2.0 : centre.y() - height / 2.0;
    QPainterPath path;
    path.moveTo(centre.x() - halfWidth, base);
    path.lineTo(centre.x() + halfWidth, base);
    path.lineTo(centre.x(), tip);
    path.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
}

// The bar's half length is a quarter of the height, kept to 2..4. Minus draws only the horizontal
// bar, and plus adds the vertical one. Only the pen is set, as lines need no brush.
void paintSign(QPainter& painter, const QRect& rect, SpinSign sign, const QColor& colour) {
    const QPointF centre = QRectF(rect).center();
    const double half = std::clamp(rect.height() / 4.0, 2.0, 4.0);
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(QPointF(centre.x() - half, centre.y()), QPointF(centre.x() + half, centre.y()));
    if (sign == SpinSign::plus) {
        painter.drawLine(QPointF(centre.x(), centre.y() - half), QPointF(centre.x(), centre.y() + half));
    }
}

void paintPushButtonPanel(QPainter& painter, const QStyleOptionButton& option, const Shades& shades) {
    const FaceState state = faceStateOf(option);
    const QRectF shape = lineRect(option.rect);
    paintFramedShape(painter, option.rect, kCornerRadius, buttonFace(shape, state, shades),
                     frameColourOf(state, shades));
    const bool isDefault = option.features & QStyleOptionButton::DefaultButton;
    // A hovered button gets a white inner line, and a default button at rest gets the scheme's
    // glow. A pressed or disabled button gets none.
    if (state == FaceState::hovered || (isDefault && state == FaceState::normal)) {
        paintGlow(painter, option.rect, kCornerRadius, state == FaceState::hovered ? Qt::white : shades.glow);
    }
    // The keyboard focus shows as a dotted line inside the frame, once the keyboard has been used.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange) &&
        option.rect.width() > 8 && option.rect.height() > 8) {
        // Antialiasing is switched off so the dots fall on whole pixels. It is not switched back
        // on here.
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen dots(markColourOf(option, shades), 1.0, Qt::DotLine);
        dots.setCosmetic(true);
        painter.setPen(dots);
        painter.setBrush(Qt::NoBrush);
        // The dots sit three pixels inside each edge. The right and bottom insets are one larger
        // because drawRect on an integer rect covers one more pixel there. The size check above
        // keeps this rectangle from collapsing on tiny buttons.
        painter.drawRect(option.rect.adjusted(3, 3, -4, -4));
    }
}

void paintCheckIndicator(QPainter& painter, const QStyleOption& option, const Shades& shades) {
    const FaceState state = faceStateOf(option);
    // State_On means checked here, not pressed: a box pressed with the mouse is sunken.
    const FaceState faceState = state == FaceState::pressed && !(option.state & QStyle::State_Sunken)
                                    ? (option.state & QStyle::State_MouseOver ? FaceState::hovered : FaceState::normal)
                                    : state;
    const QRectF shape = lineRect(option.rect);
    // The frame takes state, not faceState. The two differ only between pressed and normal or
    // hovered, and frameColourOf gives the same colour for all of those.
    paintFramedShape(painter, option.rect, 2.0, indicatorFace(shape, faceState, shades), frameColourOf(state, shades));
    if (faceState == FaceState::hovered) {
        paintGlow(painter, option.rect, 2.0, shades.glow);
    }
    const QColor mark = markColourOf(option, shades);
    // NoChange is tested before On, so the partial mark wins if both flags are set.
    if (option.state & QStyle::State_NoChange) {
        // The third state of a three-state box: a filled square where the check mark would be.
        const QRectF square = QRectF(option.rect).adjusted(4.0, 4.0, -4.0, -4.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(mixed(mark, shades.face, 0.25));
        painter.drawRoundedRect(square, 1.0, 1.0);
    } else if (option.state & QStyle::State_On) {
        const QRectF box = QRectF(option.rect);
        QPainterPath tick;
        // The tick's points are fractions of the box, so the mark scales with it. The pen is an
        // eighth of the box width but at least 1.5: 1.5 for a 12-pixel box, 2 for a 16-pixel one.
        tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.29);
        painter.setPen(QPen(mark, std::max(1.5, box.width() / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
}

void paintRadioIndicator(QPainter& painter, const QStyleOption& option, const Shades& shades) {
    const FaceState state = faceStateOf(option);
    // The same correction as for the check box: a checked button not held down shows its hovered
    // or normal face.
    const FaceState faceState = state == FaceState::pressed && !(option.state & QStyle::State_Sunken)
                                    ? (option.state & QStyle::State_MouseOver ? FaceState::hovered : FaceState::normal)
                                    : state;
    // A circle needs a square.
    const int side = std::min(option.rect.width(), option.rect.height());
    QRect square(0, 0, side, side);
    // Example: a 20 by 14 rect gives a 14 by 14 square centred on it.
    square.moveCenter(option.rect.center());
    const QRectF shape = lineRect(square);
    painter.setPen(QPen(frameColourOf(state, shades), 1.0));
    painter.setBrush(indicatorFace(shape, faceState, shades));
    painter.drawEllipse(shape);
    if (faceState == FaceState::hovered) {
        // Drawn here rather than with paintGlow, which draws a rounded rectangle, not a circle.
        painter.setPen(QPen(shades.glow, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(shape.adjusted(1.0, 1.0, -1.0, -1.0));
    }
    if (option.state & QStyle::State_On) {
        // The dot's radius is a fifth of the side. Example: a 15-pixel square gives a 6-pixel-wide
        // dot.
        const double radius = side * 0.2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(markColourOf(option, shades));
        painter.drawEllipse(shape.center(), radius, radius);
    }
}

void paintFieldFrame(QPainter& painter, const QStyleOption& option, double radius, const Shades& shades) {
    const bool enabled = option.state & QStyle::State_Enabled;
    painter.setPen(QPen(enabled ? shades.frame : shades.disabledFrame, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(lineRect(option.rect), radius, radius);
    // Only an enabled field gets the inner line. Focus takes the full glow, and the mouse alone a
    // glow mixed half with white.
    if (enabled && (option.state & (QStyle::State_HasFocus | QStyle::State_MouseOver))) {
        const QColor inner = option.state & QStyle::State_HasFocus ? shades.glow : mixed(shades.glow, Qt::white, 0.5);
        paintGlow(painter, option.rect, radius, inner);
    }
}

void paintFieldBackground(QPainter& painter, const QStyleOption& option) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fieldBackground(option));
    painter.drawRoundedRect(lineRect(option.rect), kCornerRadius, kCornerRadius);
}

void paintFocusDots(QPainter& painter, const QStyleOption& option, const Shades& shades) {
    // Draws nothing unless the focus change came from the keyboard. State_HasFocus is not checked
    // here.
    if (!(option.state & QStyle::State_KeyboardFocusChange)) {
        return;
    }
    QPen dots(markColourOf(option, shades), 1.0, Qt::DotLine);
    dots.setCosmetic(true);
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one on the right and bottom, because drawRect on an integer rect covers one more
    // pixel there. The cosmetic one-pixel line then sits on the rect's outermost pixels.
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
}

void paintGroupBoxFrame(QPainter& painter, const QStyleOption& option, const Shades& shades) {
    // Only a QStyleOptionFrame can say the box is flat. Any other option gets the rounded frame.
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    const bool flat = frame != nullptr && (frame->features & QStyleOptionFrame::Flat);
    const bool enabled = option.state & QStyle::State_Enabled;
    painter.setPen(QPen(enabled ? shades.frame : shades.disabledFrame, 1.0));
    painter.setBrush(Qt::NoBrush);
    const QRectF line = lineRect(option.rect);
    if (flat) {
        painter.drawLine(line.topLeft(), line.topRight());
    } else {
        painter.drawRoundedRect(line, kCornerRadius, kCornerRadius);
    }
}

void paintDropDownFrame(QPainter& painter, const QStyleOption& option, const Shades& shades) {
    painter.setPen(QPen(option.state & QStyle::State_Enabled ? shades.frame : shades.disabledFrame, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
}

void paintComboBox(QPainter& painter, const QStyleOptionComboBox& combo, const QRect& arrow, const Shades& shades) {
    const FaceState state = faceStateOf(combo);
    const QRectF shape = lineRect(combo.rect);
    QPainterPath outline;
    outline.addRoundedRect(shape, kCornerRadius, kCornerRadius);
    if (combo.editable) {
        // An edit field with a button at its end.
        painter.fillPath(outline, fieldBackground(combo));
        // The saved state ends with this block, so the frame and arrow below are drawn without the
        // clip.
        const SavedPainterState clipped(painter);
        painter.setClipPath(outline);
        // The button spans from the arrow rect's left edge to the combo's right edge over the full
        // height. The clip then rounds its outer corners into the outline.
        const QRect button(arrow.left(), combo.rect.top(), combo.rect.right() - arrow.left() + 1, combo.rect.height());
        const bool arrowActive = combo.activeSubControls & QStyle::SC_ComboBoxArrow;
        // Hovering over the edit part does not light the button: hover counts only while the arrow
        // is the active sub-control. Pressed and disabled states pass through unchanged.
        const FaceState buttonState = state == FaceState::hovered && !arrowActive ? FaceState::normal : state;
        painter.fillRect(button, buttonFace(QRectF(button), buttonState, shades));
        painter.setPen(QPen(frameColourOf(state, shades), 1.0));
        // The half-pixel offset puts the one-pixel divider exactly on the button's first column.
        painter.drawLine(QPointF(button.left() + 0.5, shape.top()), QPointF(button.left() + 0.5, shape.bottom()));
    } else {
        // A list without an edit field looks like a push button.
        painter.fillPath(outline, buttonFace(shape, state, shades));
    }
    if (combo.frame) {
        painter.setPen(QPen(frameColourOf(state, shades), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        if (state != FaceState::disabled && (combo.state & (QStyle::State_HasFocus | QStyle::State_MouseOver))) {
            // The mouse-over line here is plain white, unlike the fields, whose glow is mixed with
            // white.
            const QColor inner = combo.state & QStyle::State_HasFocus ? shades.glow : Qt::white;
            paintGlow(painter, combo.rect, kCornerRadius, inner);
        }
    }
    // The arrow is drawn only when the option asks for the arrow sub-control.
    if (combo.subControls & QStyle::SC_ComboBoxArrow) {
        paintArrow(painter, arrow, Qt::DownArrow, markColourOf(combo, shades));
    }
}

namespace {

// How one of a spin box's buttons looks: disabled when the box is or the value cannot step that way, else
// pressed or hovered while the pointer is on it.
[[nodiscard]] FaceState spinButtonState(const QStyleOptionSpinBox& spin, QStyle::SubControl part,
                                        QAbstractSpinBox::StepEnabledFlag step) {
    // Disabled wins. Pressed and hovered count only while this button is the active sub-control,
    // so hovering the other button or the text leaves this one normal.
    if (!(spin.state & QStyle::State_Enabled) || !(spin.stepEnabled & step)) {
        return FaceState::disabled;
    }
    if (spin.activeSubControls & part) {
        if (spin.state & QStyle::State_Sunken) {
            return FaceState::pressed;
        }
        if (spin.state & QStyle::State_MouseOver) {
            return FaceState::hovered;
        }
    }
    return FaceState::normal;
}

// The up and down buttons at the end of a spin box's outline, with their arrows or signs.
void paintSpinButtons(QPainter& painter, const QStyleOptionSpinBox& spin, const QPainterPath& outline, const QRect& up,
                      const QRect& down, const Shades& shades) {
    const bool enabled = spin.state & QStyle::State_Enabled;
    const QRectF shape = lineRect(spin.rect);
    // The buttons reach the frame on the right, top and bottom, and meet in the middle.
    const int left = std::min(up.left(), down.left());
    // Example: up ends at row 9 and down starts at row 10, giving (9 + 10 + 1) / 2 = 10. The up
    // area then covers rows up to 9 and the down area starts at 10.
    const int middle = (up.bottom() + down.top() + 1) / 2;
    const QRect upArea(left, spin.rect.top(), spin.rect.right() - left + 1, middle - spin.rect.top());
    const QRect downArea(left, middle, spin.rect.right() - left + 1, spin.rect.bottom() - middle + 1);
    const FaceState upState = spinButtonState(spin, QStyle::SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled);
    const FaceState downState = spinButtonState(spin, QStyle::SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled);
    {
        const SavedPainterState clipped(painter);
        painter.setClipPath(outline);
        painter.fillRect(upArea, buttonFace(QRectF(upArea), upState, shades));
        painter.fillRect(downArea, buttonFace(QRectF(downArea), downState, shades));
        painter.setPen(QPen(enabled ? shades.frame : shades.disabledFrame, 1.0));
        painter.drawLine(QPointF(left + 0.5, shape.top()), QPointF(left + 0.5, shape.bottom()));
        // The divider is centred at middle - 0.5, so it fills the last row of the up area, row 9
        // in the example above.
        painter.drawLine(QPointF(left, middle - 0.5), QPointF(shape.right(), middle - 0.5));
    }
    // A button that cannot step greys its mark with the disabled frame colour, even while the box
    // itself is enabled.
    const QColor upMark = upState == FaceState::disabled ? shades.disabledFrame : shades.mark;
    const QColor downMark = downState == FaceState::disabled ? shades.disabledFrame : shades.mark;
    if (spin.buttonSymbols == QAbstractSpinBox::PlusMinus) {
        // The insets keep each mark clear of the divider beside it and the frame above or below
        // it.
        paintSign(painter, upArea.adjusted(1, 1, -1, 0), SpinSign::plus, upMark);
        paintSign(painter, downArea.adjusted(1, 0, -1, -1), SpinSign::minus, downMark);
    } else {
        paintArrow(painter, upArea.adjusted(1, 1, -1, 0), Qt::UpArrow, upMark);
        paintArrow(painter, downArea.adjusted(1, 0, -1, -1), Qt::DownArrow, downMark);
    }
}

}  // namespace

void paintSpinBox(QPainter& painter, const QStyleOptionSpinBox& spin, const QRect& up, const QRect& down,
                  const Shades& shades) {
    const bool enabled = spin.state & QStyle::State_Enabled;
    QPainterPath outline;
    outline.addRoundedRect(lineRect(spin.rect), kCornerRadius, kCornerRadius);
    // The whole outline is filled first. The button faces go over it, and the frame is drawn last
    // so it lies on top of their edges.
    painter.fillPath(outline, fieldBackground(spin));
    // With NoButtons the box is drawn as a bare field.
    if (spin.buttonSymbols != QAbstractSpinBox::NoButtons) {
        paintSpinButtons(painter, spin, outline, up, down, shades);
    }
    if (spin.frame) {
        painter.setPen(QPen(enabled ? shades.frame : shades.disabledFrame, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        // As in paintFieldFrame: only an enabled box gets the inner line, full glow for focus and
        // a half-white glow for the mouse.
        if (enabled && (spin.state & (QStyle::State_HasFocus | QStyle::State_MouseOver))) {
            const QColor inner = spin.state & QStyle::State_HasFocus ? shades.glow : mixed(shades.glow, Qt::white, 0.5);
            paintGlow(painter, spin.rect, kCornerRadius, inner);
        }
    }
}

}  // namespace tessvane::style
