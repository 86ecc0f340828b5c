/*
 * Gives the program's controls interfaces for Qt's accessibility layer and lets assistive tools
 * press them. accessibleControl picks an interface class from the object's actual type. Each class
 * derives from ControlAccessible, which answers the Name and Description texts through the
 * overridable name() and description(), and offers a press action whenever pressTarget() yields a
 * target. Performing that action queues a synthetic left-button click on the target. The click is
 * delivered later, and only if the target is then still alive, visible, enabled and not shut out
 * by a modal window. announcePropertyChange tells active tools that a control's name and
 * description may have changed.
 */
#include "ui/accessibility.h"

#include "ui/button.h"
#include "ui/common_dlg.h"
#include "ui/label.h"
#include "ui/label_text.h"
#include "ui/properties/button_properties.h"
#include "ui/properties/commondlg_properties.h"
#include "ui/properties/label_properties.h"
#include "ui/properties/window_properties.h"
#include "ui/window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <string>
#include <variant>

namespace tessvane::ui {
namespace {

// Blocked as real input is: a modal window is up and the target is not inside it.
[[nodiscard]] bool blockedByModal(const QWidget& target) {
    // A control inside the modal window, or the modal window itself, counts as reachable.
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != target.window() && !modal->isAncestorOf(&target);
}

void sendMouse(QWidget& target, QEvent::Type type, Qt::MouseButtons held) {
    // The press goes to the centre of the target's own rectangle, with the matching global point.
    // The changed button is always the left one, while `held` gives the buttons still down after
    // the event.
    const QPointF at = QRectF(target.rect()).center();
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

// Labels, the window and the buttons are named by the texts they show.
class TextAccessible : public ControlAccessible {
public:
    TextAccessible(Control& control, QAccessible::Role role, PropertyKey<std::string> text)
        : ControlAccessible(control, role), m_text(text) {}

protected:
    // Leading and trailing whitespace of the shown text is dropped from the name.
    [[nodiscard]] QString name() const override { return shownText(control(), m_text).trimmed(); }

private:
    PropertyKey<std::string> m_text;
};

class ButtonAccessible : public TextAccessible {
public:
    explicit ButtonAccessible(Button& button) : TextAccessible(button, QAccessible::Button, button::text) {}

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State shown = TextAccessible::state();
        // A button that is held down reports the pressed state.
        shown.pressed = static_cast<const Button&>(control()).isDown();
        return shown;
    }

protected:
    // Giving a target here makes ControlAccessible list and perform the press action; a button is
    // pressed with a single click on itself.
    [[nodiscard]] std::optional<PressTarget> pressTarget() const override {
        return PressTarget{.target = &control(), .press = Press::click};
    }
};

// Never shown: it only runs its dialog. Named by the dialog's title, or the name the template
// gives it when the dialog keeps the system's title.
class CommonDlgAccessible : public ControlAccessible {
public:
    explicit CommonDlgAccessible(CommonDlg& dialog) : ControlAccessible(dialog, QAccessible::Dialog) {}

protected:
    [[nodiscard]] QString name() const override {
        const QString title = shownText(control(), commondlg::title);
        // An empty title falls back to the record's name in the template.
        if (!title.isEmpty()) {
            return title;
        }
        const std::string_view templateName = control().record().name;
        return QString::fromUtf8(templateName.data(), static_cast<qsizetype>(templateName.size()));
    }
};

// The window's children are the controls a person finds in it: the common dialog, a component
// that is never on screen itself, is left out while it is hidden.
class WindowAccessible : public TextAccessible {
public:
    explicit WindowAccessible(Window& window) : TextAccessible(window, QAccessible::Window, window::caption) {}

    // All three child queries use the same filtered list so that they agree. With four base
    // children where the second is a hidden dialog, childCount is 3 and child(1) is the base's
    // third child.
    [[nodiscard]] int childCount() const override { return static_cast<int>(shownChildren().size()); }

    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> children = shownChildren();
        // An index outside the filtered list gives null.
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        // Gives -1 for a child not in the filtered list, including a hidden common dialog.
        return static_cast<int>(shownChildren().indexOf(child));
    }

private:
    // Only a CommonDlg that is not visible is left out; every other child is kept whatever its
    // visibility.
    [[nodiscard]] static bool hiddenComponent(const QAccessibleInterface& child) {
        const auto* dialog = qobject_cast<const CommonDlg*>(child.object());
        return dialog != nullptr && !dialog->isVisible();
    }

    // Rebuilt from the base's children on every call; null children are dropped.
    [[nodiscard]] QList<QAccessibleInterface*> shownChildren() const {
        QList<QAccessibleInterface*> children;
        const int count = TextAccessible::childCount();
        for (int index = 0; index < count; ++index) {
            QAccessibleInterface* child = TextAccessible::child(index);
            if (child != nullptr && !hiddenComponent(*child)) {
                children.append(child);
            }
        }
        return children;
    }
};

}  // namespace

void pressFromEventLoop(QWidget& target, Press press) {
    // Queued, so the click runs from the event loop after the current accessibility call has
    // returned, not inside it.
    QMetaObject::invokeMethod(
        &target,
        [guarded = QPointer<QWidget>(&target), press] {
            // The QPointer turns null if the widget was destroyed while the call waited; all
            // checks use the widget's state at delivery time.
            if (guarded == nullptr || !guarded->isVisible() || !guarded->isEnabled() || blockedByModal(*guarded)) {
                return;
            }
            QWidget& widget = *guarded;
            // The order a person's input comes in; the dispatch maps each to its common event.
            sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
            // Handling one event can destroy the widget, so the pointer is checked again before
            // each later event.
            if (guarded != nullptr) {
                sendMouse(widget, QEvent::MouseButtonRelease, Qt::NoButton);
            }
            // A double click is sent as press, release, double-click, release.
            if (press == Press::doubleClick && guarded != nullptr) {
                sendMouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton);
                if (guarded != nullptr) {
                    sendMouse(widget, QEvent::MouseButtonRelease, Qt::NoButton);
                }
            }
        },
        Qt::QueuedConnection);
}

ControlAccessible::ControlAccessible(Control& control, QAccessible::Role role) : QAccessibleWidget(&control, role) {}

// The widget is the Control that was handed to the constructor, which is what this cast relies on.
Control& ControlAccessible::control() const { return static_cast<Control&>(*widget()); }

// Only Name and Description are redirected; every other text kind comes from QAccessibleWidget.
QString ControlAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
        case QAccessible::Name:
            return name();
        case QAccessible::Description:
            return description();
        default:
            return QAccessibleWidget::text(kind);
    }
}

QStringList ControlAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (pressTarget()) {
        // The press action is listed ahead of the base's actions.
        names.prepend(pressAction());
    }
    return names;
}

void ControlAccessible::doAction(const QString& action) {
    if (action == pressAction()) {
        // The target may be a widget other than this control. A null target does nothing, and the
        // press action is never passed on to the base.
        if (const std::optional<PressTarget> pressed = pressTarget(); pressed && pressed->target != nullptr) {
            pressFromEventLoop(*pressed->target, pressed->press);
        }
        return;
    }
    QAccessibleWidget::doAction(action);
}

QStringList ControlAccessible::keyBindingsForAction(const QString& action) const {
    // The press action reports no key bindings; the base answers for every other action.
    return action == pressAction() ? QStringList() : QAccessibleWidget::keyBindingsForAction(action);
}

QString shownText(const Control& control, PropertyKey<std::string> text) { return displayText(control.property(text)); }

// The class name is ignored and the choice rests on qobject_cast. Null for any other object, so Qt
// goes on to other factories or its default handling.
QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
    if (auto* window = qobject_cast<Window*>(object)) {
        return new WindowAccessible(*window);
    }
    if (auto* label = qobject_cast<Label*>(object)) {
        return new TextAccessible(*label, QAccessible::StaticText, label::text);
    }
    if (auto* button = qobject_cast<Button*>(object)) {
        return new ButtonAccessible(*button);
    }
    if (auto* dialog = qobject_cast<CommonDlg*>(object)) {
        return new CommonDlgAccessible(*dialog);
    }
    return nullptr;
}

void announcePropertyChange(Control& control) {
    // Nothing is built or sent while no assistive tool is active.
    if (!QAccessible::isActive()) {
        return;
    }
    // Both events go out for every change, because the caller does not say which property changed.
    QAccessibleEvent named(&control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent described(&control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

}  // namespace tessvane::ui
