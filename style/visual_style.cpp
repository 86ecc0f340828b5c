#include "style/visual_style.h"

#include "platform/painted_as_push_button.h"
#include "platform/plain_style.h"
#include "style/style_painters.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTextEdit>

#include <algorithm>

namespace tessvane::style {

namespace {

// Multi-line edit fields are frames around a square viewport; two pixels keep the viewport inside the
// rounded corners of the one-pixel frame.
constexpr int kMultiLineFrameWidth = 2;
// A group box's title sits on its frame line, this far in from the left corner.
constexpr int kGroupTitleIndent = 8;
// The gap in the frame line on either side of the title.
constexpr int kGroupTitleGap = 3;

// Marks the widgets on which this style switched hover events on, so unpolish takes back only those.
constexpr char kHoverSetByStyle[] = "tessvaneHoverSetByStyle";

// Push buttons are QPushButton and the program's own button control, a plain widget that paints itself
// through the style as a push button and is one by its type.
[[nodiscard]] bool isPushButton(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget) != nullptr ||
           dynamic_cast<const platform::PaintedAsPushButton*>(widget) != nullptr;
}

[[nodiscard]] bool isMultiLineEdit(const QWidget* widget) {
    return qobject_cast<const QTextEdit*>(widget) != nullptr || qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

// The drop-down list of a combo box is a popup window whose parent is the combo box.
[[nodiscard]] const QComboBox* comboOfDropDown(const QWidget* widget) {
    if (widget == nullptr) {
        return nullptr;
    }
    const QWidget* window = widget->window();
    if (window->windowType() != Qt::Popup) {
        return nullptr;
    }
    return qobject_cast<const QComboBox*>(window->parentWidget());
}

// The widgets that get hover events, so they can show the highlight under the mouse.
[[nodiscard]] bool wantsHover(const QWidget* widget) {
    return isPushButton(widget) || qobject_cast<const QCheckBox*>(widget) != nullptr ||
           qobject_cast<const QRadioButton*>(widget) != nullptr || qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QGroupBox*>(widget) != nullptr;
}

// With no widget given, the option alone says what is painted, and it is painted in the styled look.
template <typename Widget>
[[nodiscard]] bool isNoneOr(const QWidget* widget) {
    return widget == nullptr || qobject_cast<const Widget*>(widget) != nullptr;
}

}  // namespace

VisualStyle::VisualStyle(StyleScheme scheme)
    : QProxyStyle(platform::plainStyleName()), m_scheme(scheme), m_frame(schemeFrameColour(scheme)) {}

void VisualStyle::polish(QWidget* widget) {
    const bool hadHover = widget->testAttribute(Qt::WA_Hover);
    QProxyStyle::polish(widget);
    if (!hadHover && wantsHover(widget)) {
        widget->setAttribute(Qt::WA_Hover, true);
        widget->setProperty(kHoverSetByStyle, true);
    }
}

void VisualStyle::unpolish(QWidget* widget) {
    QProxyStyle::unpolish(widget);
    if (widget->property(kHoverSetByStyle).toBool()) {
        widget->setAttribute(Qt::WA_Hover, false);
        widget->setProperty(kHoverSetByStyle, QVariant());
    }
}

void VisualStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    if (option == nullptr || painter == nullptr) {
        return;
    }
    const Shades shades = shadesFor(m_frame);
    switch (element) {
        case PE_PanelButtonCommand:
            // Tool buttons come here too, with a tool button option; they keep the plain look.
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
                button != nullptr && (widget == nullptr || isPushButton(widget))) {
                const SavedPainterState saved(*painter);
                painter->setRenderHint(QPainter::Antialiasing, true);
                paintPushButtonPanel(*painter, *button, shades);
                return;
            }
            break;
        case PE_FrameFocusRect:
            // A push button draws its own focus line inside its panel.
            if (isPushButton(widget)) {
                return;
            }
            if (qobject_cast<const QCheckBox*>(widget) != nullptr ||
                qobject_cast<const QRadioButton*>(widget) != nullptr) {
                if (option->state & State_KeyboardFocusChange) {
                    const SavedPainterState saved(*painter);
                    QPen dots(markColourOf(*option, shades), 1.0, Qt::DotLine);
                    dots.setCosmetic(true);
                    painter->setPen(dots);
                    painter->setBrush(Qt::NoBrush);
                    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                }
                return;
            }
            break;
        case PE_IndicatorCheckBox:
            // Item views draw their check boxes through here as well; they keep the plain look.
            if (widget == nullptr || qobject_cast<const QCheckBox*>(widget) != nullptr ||
                qobject_cast<const QGroupBox*>(widget) != nullptr) {
                const SavedPainterState saved(*painter);
                painter->setRenderHint(QPainter::Antialiasing, true);
                paintCheckIndicator(*painter, *option, shades);
                return;
            }
            break;
        case PE_IndicatorRadioButton:
            if (isNoneOr<QRadioButton>(widget)) {
                const SavedPainterState saved(*painter);
                painter->setRenderHint(QPainter::Antialiasing, true);
                paintRadioIndicator(*painter, *option, shades);
                return;
            }
            break;
        case PE_FrameGroupBox:
            if (isNoneOr<QGroupBox>(widget)) {
                const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                const bool flat = frame != nullptr && (frame->features & QStyleOptionFrame::Flat);
                const bool enabled = option->state & State_Enabled;
                const SavedPainterState saved(*painter);
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(QPen(enabled ? shades.frame : shades.disabledFrame, 1.0));
                painter->setBrush(Qt::NoBrush);
                const QRectF line = lineRect(option->rect);
                if (flat) {
                    painter->drawLine(line.topLeft(), line.topRight());
                } else {
                    painter->drawRoundedRect(line, kCornerRadius, kCornerRadius);
                }
                return;
            }
            break;
        case PE_PanelLineEdit:
            // A line edit without a frame lies inside a spin box or combo box, which paint the field.
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                frame != nullptr && frame->lineWidth > 0 && isNoneOr<QLineEdit>(widget)) {
                {
                    const SavedPainterState saved(*painter);
                    painter->setRenderHint(QPainter::Antialiasing, true);
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(fieldBackground(*option));
                    painter->drawRoundedRect(lineRect(option->rect), kCornerRadius, kCornerRadius);
                }
                proxy()->drawPrimitive(PE_FrameLineEdit, option, painter, widget);
                return;
            }
            break;
        case PE_FrameLineEdit:
            if (isNoneOr<QLineEdit>(widget)) {
                const SavedPainterState saved(*painter);
                painter->setRenderHint(QPainter::Antialiasing, true);
                paintFieldFrame(*painter, *option, kCornerRadius, shades);
                return;
            }
            break;
        case PE_Frame:
            if (isMultiLineEdit(widget)) {
                const SavedPainterState saved(*painter);
                painter->setRenderHint(QPainter::Antialiasing, true);
                paintFieldFrame(*painter, *option, kCornerRadius, shades);
                return;
            }
            // The drop-down list of a combo box: a plain rectangle, as a popup window is one.
            if (comboOfDropDown(widget) != nullptr && widget->isWindow()) {
                const SavedPainterState saved(*painter);
                painter->setPen(QPen(option->state & State_Enabled ? shades.frame : shades.disabledFrame, 1.0));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                return;
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void VisualStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (option == nullptr || painter == nullptr) {
        return;
    }
    // The entries of a combo box's drop-down list are painted by the plain style, with the current entry in
    // a light shade of the scheme instead of the palette's highlight.
    if (element == CE_MenuItem && qobject_cast<const QComboBox*>(widget) != nullptr) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem tinted(*item);
            tinted.palette.setColor(QPalette::Highlight, shadesFor(m_frame).selection);
            tinted.palette.setColor(QPalette::HighlightedText, item->palette.color(QPalette::Text));
            QProxyStyle::drawControl(element, &tinted, painter, widget);
            return;
        }
    }
    if (element == CE_ItemViewItem && comboOfDropDown(widget) != nullptr) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
            QStyleOptionViewItem tinted(*item);
            tinted.palette.setColor(QPalette::Highlight, shadesFor(m_frame).selection);
            tinted.palette.setColor(QPalette::HighlightedText, item->palette.color(QPalette::Text));
            QProxyStyle::drawControl(element, &tinted, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void VisualStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const {
    if (option == nullptr || painter == nullptr) {
        return;
    }
    const Shades shades = shadesFor(m_frame);
    if (control == CC_ComboBox && (isNoneOr<QComboBox>(widget) || isNoneOr<QAbstractSpinBox>(widget))) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            const FaceState state = faceStateOf(*combo);
            const QRect arrow = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
            const QRectF shape = lineRect(combo->rect);
            const SavedPainterState saved(*painter);
            painter->setRenderHint(QPainter::Antialiasing, true);
            QPainterPath outline;
            outline.addRoundedRect(shape, kCornerRadius, kCornerRadius);
            if (combo->editable) {
                // An edit field with a button at its end.
                painter->fillPath(outline, fieldBackground(*combo));
                const SavedPainterState clipped(*painter);
                painter->setClipPath(outline);
                const QRect button(arrow.left(), combo->rect.top(), combo->rect.right() - arrow.left() + 1,
                                   combo->rect.height());
                const bool arrowActive = combo->activeSubControls & SC_ComboBoxArrow;
                const FaceState buttonState = state == FaceState::hovered && !arrowActive ? FaceState::normal : state;
                painter->fillRect(button, buttonFace(QRectF(button), buttonState, shades));
                painter->setPen(QPen(frameColourOf(state, shades), 1.0));
                painter->drawLine(QPointF(button.left() + 0.5, shape.top()),
                                  QPointF(button.left() + 0.5, shape.bottom()));
            } else {
                // A list without an edit field looks like a push button.
                painter->fillPath(outline, buttonFace(shape, state, shades));
            }
            if (combo->frame) {
                painter->setPen(QPen(frameColourOf(state, shades), 1.0));
                painter->setBrush(Qt::NoBrush);
                painter->drawPath(outline);
                if (state != FaceState::disabled && (combo->state & (State_HasFocus | State_MouseOver))) {
                    const QColor inner = combo->state & State_HasFocus ? shades.glow : Qt::white;
                    paintGlow(*painter, combo->rect, kCornerRadius, inner);
                }
            }
            if (combo->subControls & SC_ComboBoxArrow) {
                paintArrow(*painter, arrow, Qt::DownArrow, markColourOf(*combo, shades));
            }
            return;
        }
    }
    if (control == CC_SpinBox && isNoneOr<QAbstractSpinBox>(widget)) {
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            const bool enabled = spin->state & State_Enabled;
            const QRectF shape = lineRect(spin->rect);
            const SavedPainterState saved(*painter);
            painter->setRenderHint(QPainter::Antialiasing, true);
            QPainterPath outline;
            outline.addRoundedRect(shape, kCornerRadius, kCornerRadius);
            painter->fillPath(outline, fieldBackground(*spin));
            if (spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
                const QRect up = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
                const QRect down = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
                // The buttons reach the frame on the right, top and bottom, and meet in the middle.
                const int left = std::min(up.left(), down.left());
                const int middle = (up.bottom() + down.top() + 1) / 2;
                const QRect upArea(left, spin->rect.top(), spin->rect.right() - left + 1, middle - spin->rect.top());
                const QRect downArea(left, middle, spin->rect.right() - left + 1, spin->rect.bottom() - middle + 1);
                const auto buttonState = [&](SubControl part, QAbstractSpinBox::StepEnabledFlag step) {
                    if (!enabled || !(spin->stepEnabled & step)) {
                        return FaceState::disabled;
                    }
                    if (spin->activeSubControls & part) {
                        if (spin->state & State_Sunken) {
                            return FaceState::pressed;
                        }
                        if (spin->state & State_MouseOver) {
                            return FaceState::hovered;
                        }
                    }
                    return FaceState::normal;
                };
                const FaceState upState = buttonState(SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled);
                const FaceState downState = buttonState(SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled);
                {
                    const SavedPainterState clipped(*painter);
                    painter->setClipPath(outline);
                    painter->fillRect(upArea, buttonFace(QRectF(upArea), upState, shades));
                    painter->fillRect(downArea, buttonFace(QRectF(downArea), downState, shades));
                    painter->setPen(QPen(enabled ? shades.frame : shades.disabledFrame, 1.0));
                    painter->drawLine(QPointF(left + 0.5, shape.top()), QPointF(left + 0.5, shape.bottom()));
                    painter->drawLine(QPointF(left, middle - 0.5), QPointF(shape.right(), middle - 0.5));
                }
                const QColor upMark = upState == FaceState::disabled ? shades.disabledFrame : shades.mark;
                const QColor downMark = downState == FaceState::disabled ? shades.disabledFrame : shades.mark;
                if (spin->buttonSymbols == QAbstractSpinBox::PlusMinus) {
                    paintSign(*painter, upArea.adjusted(1, 1, -1, 0), SpinSign::plus, upMark);
                    paintSign(*painter, downArea.adjusted(1, 0, -1, -1), SpinSign::minus, downMark);
                } else {
                    paintArrow(*painter, upArea.adjusted(1, 1, -1, 0), Qt::UpArrow, upMark);
                    paintArrow(*painter, downArea.adjusted(1, 0, -1, -1), Qt::DownArrow, downMark);
                }
            }
            if (spin->frame) {
                painter->setPen(QPen(enabled ? shades.frame : shades.disabledFrame, 1.0));
                painter->setBrush(Qt::NoBrush);
                painter->drawPath(outline);
                if (enabled && (spin->state & (State_HasFocus | State_MouseOver))) {
                    const QColor inner =
                        spin->state & State_HasFocus ? shades.glow : mixed(shades.glow, Qt::white, 0.5);
                    paintGlow(*painter, spin->rect, kCornerRadius, inner);
                }
            }
            return;
        }
    }
    if (control == CC_GroupBox && isNoneOr<QGroupBox>(widget)) {
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            // The frame line runs through the middle of the title, broken where the title stands.
            QRect title;
            if ((group->subControls & SC_GroupBoxLabel) && !group->text.isEmpty()) {
                title = proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
            }
            if (group->subControls & SC_GroupBoxCheckBox) {
                title |= proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxCheckBox, widget);
            }
            if (group->subControls & SC_GroupBoxFrame) {
                QStyleOptionFrame frame;
                frame.QStyleOption::operator=(*group);
                frame.features = group->features;
                frame.lineWidth = group->lineWidth;
                frame.midLineWidth = group->midLineWidth;
                if (!title.isNull()) {
                    frame.rect.setTop(title.center().y());
                }
                const SavedPainterState saved(*painter);
                painter->setClipRegion(QRegion(group->rect) -
                                       QRegion(title.adjusted(-kGroupTitleGap, 0, kGroupTitleGap, 0)));
                proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
            }
            QStyleOptionGroupBox titleOnly(*group);
            titleOnly.subControls &= ~SC_GroupBoxFrame;
            QProxyStyle::drawComplexControl(control, &titleOnly, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect VisualStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                  const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox) &&
        isNoneOr<QGroupBox>(widget)) {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        const bool leftAligned = group != nullptr && !(group->textAlignment & (Qt::AlignHCenter | Qt::AlignRight));
        if (leftAligned) {
            rect.translate(kGroupTitleIndent, 0);
        }
    }
    return rect;
}

QSize VisualStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                    const QWidget* widget) const {
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    // Room for the title's indent, so a narrow group box still shows its whole title.
    if (type == CT_GroupBox && isNoneOr<QGroupBox>(widget)) {
        size.rwidth() += kGroupTitleIndent;
    }
    return size;
}

int VisualStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_DefaultFrameWidth && isMultiLineEdit(widget)) {
        return kMultiLineFrameWidth;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace tessvane::style
