#pragma once

// What assistive tools (through the desktop's accessibility bus) learn of the controls: each
// control's role, a name and a description from what it shows, and the press action where a
// person would click. Each kind says how its controls are seen (kinds_in_use.h); the application
// installs the one factory below, which asks the kinds.

#include "ui/runtime/control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessvane::ui {

// How a press asked for by an assistive tool reaches a control: as the input a person gives.
enum class Press { click, doubleClick };

// Delivers a left click, or a double click with its press and release around it, at the middle
// of target as mouse input through the application's event dispatch, from the event loop: the
// tool's request returns at once, and a dialog the press opens runs its loop outside it.
// Nothing happens when by then the target is gone, hidden or disabled, or a modal window it is
// not part of is up: real input would not reach it either.
void pressFromEventLoop(QWidget& target, Press press);

// A control as assistive tools see it: a fixed role, the name and description its kind gives
// (unless the kind says more, the name the template gives the control), and the press action
// when the kind offers one.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(Control& control, QAccessible::Role role);

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& action) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& action) const override;

protected:
    [[nodiscard]] Control& control() const;

    [[nodiscard]] virtual QString name() const;
    [[nodiscard]] virtual QString description() const { return {}; }

    // What the press action presses, and how; none: the control has no press action.
    struct PressTarget {
        QWidget* target = nullptr;
        Press press = Press::click;
    };
    [[nodiscard]] virtual std::optional<PressTarget> pressTarget() const { return std::nullopt; }
};

// A control as its kind's entry says assistive tools see it; null for anything else, and for a
// kind that leaves it to the toolkit.
[[nodiscard]] QAccessibleInterface* accessibleControl(const QString& className, QObject* object);

// Tells assistive tools that what a control is called or shows may have changed.
void announcePropertyChange(Control& control);

}  // namespace tessvane::ui
