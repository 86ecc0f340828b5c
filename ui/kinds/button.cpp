/*
 * A push button that keeps its own pressed state and raises its clicked event when a press ends
 * over it. A left mouse press or the space bar sets the state, and mouse moves, releases, focus
 * loss and disabling then settle it. m_pressedByMouse tells a mouse press apart from a key press,
 * so each ends only by its own input. Painting draws only the style's bevel, then the text itself
 * with the button's alignment properties. The accessible wrapper reports the same pressed state,
 * and its press action clicks the button.
 */
#include "ui/kinds/button.h"

#include "ui/kinds/label_text.h"
#include "ui/kinds/text_accessible.h"
#include "ui/kinds/button_kind.h"
#include "ui/runtime/runtime.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace tessvane::ui {
namespace {

// Shows the button's text property to assistive tools and adds the pressed flag to the inherited
// state.
class ButtonAccessible : public TextAccessible {
public:
    explicit ButtonAccessible(Button& button) : TextAccessible(button, QAccessible::Button, button::text) {}

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State shown = TextAccessible::state();
        // The cast holds because button::accessible builds this wrapper only for a Button.
        shown.pressed = static_cast<const Button&>(control()).isDown();
        return shown;
    }

protected:
    // An assistive tool's press action is aimed at this control as a click, so it raises the same
    // clicked event as a real press.
    [[nodiscard]] std::optional<PressTarget> pressTarget() const override {
        return PressTarget{.target = &control(), .press = Press::click};
    }
};

}  // namespace

Button::Button(const ControlRecord& record, WindowId window, QWidget* parent)
    : Control(record, window, parent, button::kProperties) {
    setAttribute(Qt::WA_Hover);
    // Without the tab-stop flag the button never takes focus, and a mouse press then leaves focus
    // where it was.
    setFocusPolicy((record.flags & control_flag::tabStop) != 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (m_down) {
        option.state |= QStyle::State_Sunken;
    } else {
        option.state |= QStyle::State_Raised;
    }
    if (underMouse() && isEnabled()) {
        option.state |= QStyle::State_MouseOver;
    }
    // The label is drawn below with the button's own alignment, so the style draws the bevel only.
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const auto alignment = property(button::alignment);
    const auto verticalAlignment = property(button::verticalAlignment);
    const int horizontalFlag = alignment == Alignment::centre  ? Qt::AlignHCenter
                               : alignment == Alignment::right ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    const int verticalFlag = verticalAlignment == VerticalAlignment::top      ? Qt::AlignTop
                             : verticalAlignment == VerticalAlignment::bottom ? Qt::AlignBottom
                                                                              : Qt::AlignVCenter;
    // A multi-line button: long texts wrap and "\r\n" breaks the line.
    painter.setFont(fontProperty(button::font));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // A down button's text shifts one pixel right and down, so it sinks with the bevel.
    painter.drawText(m_down ? contents.translated(1, 1) : contents, horizontalFlag | verticalFlag | Qt::TextWordWrap,
                     displayText(property(button::text)));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void Button::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Later moves and releases act only on a press that began on this button.
    m_pressedByMouse = true;
    if (focusPolicy() != Qt::NoFocus) {
        setFocus(Qt::MouseFocusReason);
    }
    setDown(true);
}

void Button::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedByMouse) {
        // Dragging off the button raises it and dragging back lowers it again. A release then
        // clicks only over the button.
        setDown(rect().contains(event->position().toPoint()));
    }
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no press of ours before it passes on to the parent.
    if (event->button() != Qt::LeftButton || !m_pressedByMouse) {
        event->ignore();
        return;
    }
    m_pressedByMouse = false;
    const bool inside = rect().contains(event->position().toPoint());
    setDown(false);
    if (inside) {
        click();
    }
}

void Button::keyPressEvent(QKeyEvent* event) {
    // Only the space bar presses a button; Enter has no special meaning in this window.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        setDown(true);
        return;
    }
    event->ignore();
}

void Button::keyReleaseEvent(QKeyEvent* event) {
    // The m_down check means a space press already cancelled by focus loss or disabling gives no
    // click.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_down) {
        setDown(false);
        click();
        return;
    }
    event->ignore();
}

void Button::focusOutEvent(QFocusEvent* event) {
    // A mouse press stays down when focus leaves, because its release still settles it; a space
    // press is cancelled.
    if (!m_pressedByMouse) {
        setDown(false);
    }
    Control::focusOutEvent(event);
}

void Button::changeEvent(QEvent* event) {
    // Disabling in the middle of a press cancels it, so the release that follows gives no click.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_pressedByMouse = false;
        setDown(false);
    }
    Control::changeEvent(event);
}

void Button::setDown(bool down) {
    // Repaints only when the state really changes, so repeated move events cost nothing.
    if (m_down != down) {
        m_down = down;
        update();
    }
}

void Button::click() { raiseEvent(*this, button::kClicked); }

Control* button::make(const ControlRecord& record, WindowId window, QWidget* parent) {
    return new Button(record, window, parent);  // the parent widget owns it
}

QAccessibleInterface* button::accessible(Control& control) {
    auto* pushButton = qobject_cast<Button*>(&control);
    // Any other control gives null.
    return pushButton != nullptr ? new ButtonAccessible(*pushButton) : nullptr;
}

}  // namespace tessvane::ui
