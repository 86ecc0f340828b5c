#pragma once

// The painting of the styled look's faces, frames, marks and indicators, shared by the style's
// drawing of each control. Each painter sets the pen and brush it needs; callers that must keep
// the painter's state hold a SavedPainterState around the call.

#include "platform/saved_painter_state.h"
#include "style/style_scheme.h"

#include <QBrush>
#include <QPainter>
#include <QRect>
#include <QStyleOption>

namespace tessvane::style {

using platform::SavedPainterState;

// The corner radius of buttons, fields, combo boxes and group boxes.
inline constexpr double kCornerRadius = 3.0;

// How a face looks: the order of precedence is disabled, pressed, hovered, normal.
enum class FaceState { normal, hovered, pressed, disabled };

[[nodiscard]] FaceState faceStateOf(const QStyleOption& option);

// A one-pixel line drawn along the outermost pixels of a rectangle: the path runs through pixel centres.
[[nodiscard]] QRectF lineRect(const QRect& rect);

// The top-to-bottom gradient of a button face, tinted by the scheme: lighter under the mouse, darker and
// reversed while pressed, flat face colour when disabled.
[[nodiscard]] QBrush buttonFace(const QRectF& rect, FaceState state, const Shades& shades);

// The face of a check box or radio indicator: near white, so the mark stands out.
[[nodiscard]] QBrush indicatorFace(const QRectF& rect, FaceState state, const Shades& shades);

[[nodiscard]] QColor frameColourOf(FaceState state, const Shades& shades);
[[nodiscard]] QColor markColourOf(const QStyleOption& option, const Shades& shades);

// The background of an edit field, as the palette gives it for the field's state.
[[nodiscard]] QColor fieldBackground(const QStyleOption& option);

// A filled rounded shape with its one-pixel frame, the common form of every styled control.
void paintFramedShape(QPainter& painter, const QRect& rect, double radius, const QBrush& fill, const QColor& frame);

// The inner line of a hovered button or a focused field, one pixel inside the frame.
void paintGlow(QPainter& painter, const QRect& rect, double radius, const QColor& colour);

// A small solid triangle pointing up or down, centred in the rectangle.
void paintArrow(QPainter& painter, const QRect& rect, Qt::ArrowType direction, const QColor& colour);

enum class SpinSign { plus, minus };
void paintSign(QPainter& painter, const QRect& rect, SpinSign sign, const QColor& colour);

void paintPushButtonPanel(QPainter& painter, const QStyleOptionButton& option, const Shades& shades);
void paintCheckIndicator(QPainter& painter, const QStyleOption& option, const Shades& shades);
void paintRadioIndicator(QPainter& painter, const QStyleOption& option, const Shades& shades);

// The frame of a single or multi-line edit field, with an inner line while it has the focus or the mouse.
void paintFieldFrame(QPainter& painter, const QStyleOption& option, double radius, const Shades& shades);

// The rounded background of a single-line edit field, under its frame.
void paintFieldBackground(QPainter& painter, const QStyleOption& option);

// The dotted focus line around a check box or radio button, drawn only once the keyboard has moved the focus.
void paintFocusDots(QPainter& painter, const QStyleOption& option, const Shades& shades);

// The frame of a group box: a rounded rectangle, or only its top line when the box is flat.
void paintGroupBoxFrame(QPainter& painter, const QStyleOption& option, const Shades& shades);

// The frame of a combo box's drop-down list: a plain rectangle, as a popup window is one.
void paintDropDownFrame(QPainter& painter, const QStyleOption& option, const Shades& shades);

// A combo box whose arrow button the style places at arrow: an edit field with that button at its end, or,
// without an edit field, a push button.
void paintComboBox(QPainter& painter, const QStyleOptionComboBox& combo, const QRect& arrow, const Shades& shades);

// A spin box: an edit field with its up and down buttons, where the style places them, at its end.
void paintSpinBox(QPainter& painter, const QStyleOptionSpinBox& spin, const QRect& up, const QRect& down,
                  const Shades& shades);

}  // namespace tessvane::style
