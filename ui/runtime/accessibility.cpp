/*
 * Shows controls to assistive tools. The factory looks up a control's kind entry and lets it build
 * a ControlAccessible. That object answers name and description through virtual functions and
 * offers a press action when pressTarget gives a target. The press is carried out later as mouse
 * events sent through the event loop. Each property change is announced as a possible change of
 * both name and description.
 */
#include "ui/runtime/accessibility.h"

#include "ui/runtime/kinds_in_use.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <string_view>

namespace tessvane::ui {
namespace {

// Blocked as real input is: a modal window is up and the target is not inside it.
[[nodiscard]] bool blockedByModal(const QWidget& target) {
    // A window counts as not blocked when it is the modal window itself or lies inside it.
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != target.window() && !modal->isAncestorOf(&target);
}

void sendMouse(QWidget& target, QEvent::Type type, Qt::MouseButtons held) {
    // The point is in the target's own coordinates; the global point is derived from it.
    const QPointF at = QRectF(target.rect()).center();
    // The held buttons include the left one on a press but not on a release, as with real input.
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

}  // namespace

void pressFromEventLoop(QWidget& target, Press press) {
    // Queued, so the tool's request returns before any event is sent.
    QMetaObject::invokeMethod(
        &target,
        [guarded = QPointer<QWidget>(&target), press] {
            // The QPointer reads as null if the widget was destroyed while the call waited in the
            // queue.
            if (guarded == nullptr || !guarded->isVisible() || !guarded->isEnabled() || blockedByModal(*guarded)) {
                return;
            }
            QWidget& widget = *guarded;
            // The order a person's input comes in; the dispatch maps each to its common event.
            sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
            // A handler of the press, for example one that closes the window, may destroy the
            // widget. So guarded is checked again before each later event, because widget would
            // then dangle.
            if (guarded != nullptr) {
                sendMouse(widget, QEvent::MouseButtonRelease, Qt::NoButton);
            }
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

Control& ControlAccessible::control() const { return static_cast<Control&>(*widget()); }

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
    // Put first so tools that take the first action as the default one use the press.
    if (pressTarget()) {
        names.prepend(pressAction());
    }
    return names;
}

void ControlAccessible::doAction(const QString& action) {
    if (action == pressAction()) {
        // A kind may name a press but give no target widget; the action then does nothing.
        if (const std::optional<PressTarget> pressed = pressTarget(); pressed && pressed->target != nullptr) {
            pressFromEventLoop(*pressed->target, pressed->press);
        }
        return;
    }
    QAccessibleWidget::doAction(action);
}

QStringList ControlAccessible::keyBindingsForAction(const QString& action) const {
    // The press has no keyboard shortcut to report.
    return action == pressAction() ? QStringList() : QAccessibleWidget::keyBindingsForAction(action);
}

QString ControlAccessible::name() const {
    const std::string_view templateName = control().record().name;
    // The size is passed explicitly because a string_view need not end in a terminating null.
    return QString::fromUtf8(templateName.data(), static_cast<qsizetype>(templateName.size()));
}

QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
    auto* control = qobject_cast<Control*>(object);
    if (control == nullptr) {
        return nullptr;
    }
    const KindEntry* entry = findKind(control->kind());
    // A null result leaves the object to the toolkit's own accessibility.
    return entry != nullptr && entry->accessible != nullptr ? entry->accessible(*control) : nullptr;
}

void announcePropertyChange(Control& control) {
    // When no tool is listening, no events are built.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent named(&control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent described(&control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

}  // namespace tessvane::ui
