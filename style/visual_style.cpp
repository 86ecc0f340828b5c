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

// Whether a painter draws curves, which are smoothed, or only straight lines on whole pixels.
enum class Edges { sharp, smooth };

// Runs paint with the painter's state kept around it, so the caller's pen, brush and clip come back.
template <typename Paint>
void paintKeepingState(QPainter& painter, Edges edges, Paint&& paint) {
    const SavedPainterState saved(painter);
    if (edges == Edges::smooth) {
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    paint();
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
                paintKeepingState(*painter, Edges::smooth, [&] { paintPushButtonPanel(*painter, *button, shades); });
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
                paintKeepingState(*painter, Edges::sharp, [&] { paintFocusDots(*painter, *option, shades); });
                return;
            }
            break;
        case PE_IndicatorCheckBox:
            // Item views draw their check boxes through here as well; they keep the plain look.
            if (widget == nullptr || qobject_cast<const QCheckBox*>(widget) != nullptr ||
                qobject_cast<const QGroupBox*>(widget) != nullptr) {
                paintKeepingState(*painter, Edges::smooth, [&] { paintCheckIndicator(*painter, *option, shades); });
                return;
            }
            break;
        case PE_IndicatorRadioButton:
            if (isNoneOr<QRadioButton>(widget)) {
                paintKeepingState(*painter, Edges::smooth, [&] { paintRadioIndicator(*painter, *option, shades); });
                return;
            }
            break;
        case PE_FrameGroupBox:
            if (isNoneOr<QGroupBox>(widget)) {
                paintKeepingState(*painter, Edges::smooth, [&] { paintGroupBoxFrame(*painter, *option, shades); });
                return;
            }
            break;
        case PE_PanelLineEdit:
            // A line edit without a frame lies inside a spin box or combo box, which paint the field.
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                frame != nullptr && frame->lineWidth > 0 && isNoneOr<QLineEdit>(widget)) {
                paintKeepingState(*painter, Edges::smooth, [&] { paintFieldBackground(*painter, *option); });
                proxy()->drawPrimitive(PE_FrameLineEdit, option, painter, widget);
                return;
            }
            break;
        case PE_FrameLineEdit:
            if (isNoneOr<QLineEdit>(widget)) {
                paintKeepingState(*painter, Edges::smooth,
                                  [&] { paintFieldFrame(*painter, *option, kCornerRadius, shades); });
                return;
            }
            break;
        case PE_Frame:
            if (isMultiLineEdit(widget)) {
                paintKeepingState(*painter, Edges::smooth,
                                  [&] { paintFieldFrame(*painter, *option, kCornerRadius, shades); });
                return;
            }
            if (comboOfDropDown(widget) != nullptr && widget->isWindow()) {
                paintKeepingState(*painter, Edges::sharp, [&] { paintDropDownFrame(*painter, *option, shades); });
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
            const QRect arrow = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
            paintKeepingState(*painter, Edges::smooth, [&] { paintComboBox(*painter, *combo, arrow, shades); });
            return;
        }
    }
    if (control == CC_SpinBox && isNoneOr<QAbstractSpinBox>(widget)) {
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            const QRect up = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
            const QRect down = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
            paintKeepingState(*painter, Edges::smooth, [&] { paintSpinBox(*painter, *spin, up, down, shades); });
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
