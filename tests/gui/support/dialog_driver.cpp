/*
 * Drives a file dialog from a repeating timer: each tick first looks for a visible file dialog,
 * records a snapshot of it once, then runs the current script step, which either finishes and
 * advances the index or asks to be retried on the next tick. Button clicks are posted to the event
 * loop and counted, so later steps can hold off until earlier clicks have returned, while a
 * message-box answer can run inside one. A message box that no step answers is closed with its
 * escape or first button and recorded as a failure. A deadline set at construction rejects
 * whatever is still open, and failure() joins the recorded reasons with one derived from how far
 * the script got. MessageBoxCounter separately watches Show events application-wide, counting each
 * message box and rejecting it through a queued call.
 */
#include "tests/gui/support/dialog_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace tessvane::testing {
namespace {

// Retries therefore come about every 20 ms, so a step that keeps waiting is tried roughly 1000
// times within the default 20-second timeout.
constexpr std::chrono::milliseconds kPollInterval(20);

// The active modal widget is checked first; the scan of top-level widgets also finds a visible
// file dialog that is not, or not yet, the active modal one.
[[nodiscard]] QFileDialog* openFileDialog() {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        return dialog;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

[[nodiscard]] QMessageBox* openMessageBox() {
    // Only the active modal widget is considered, so a message box that is shown but not active
    // modal is not found here.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

// Both lookups go by child object name and return null when no such child exists; each caller
// records that as a failure.
[[nodiscard]] QLineEdit* nameField(QFileDialog& dialog) { return dialog.findChild<QLineEdit*>("fileNameEdit"); }

[[nodiscard]] QPushButton* dialogButton(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    return buttons != nullptr ? buttons->button(which) : nullptr;
}

// Key by key; characters beyond Latin-1 (Chinese names) come as the text of a key the
// keyboard has no code for, as an input method delivers them.
void typeKeys(QLineEdit& field, const QString& text) {
    for (const QChar character : text) {
        // For example, 'a' (0x61) goes through keyClick as a key code, while 'é' (0xE9) goes as
        // the text of a Key_unknown event.
        if (character.unicode() < 0x80) {
            QTest::keyClick(&field, static_cast<char>(character.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }
}

// The completion list the name field pops up while typing would take the next mouse input;
// a person's next click elsewhere closes it.
void closeCompletionList(QFileDialog& dialog) {
    QLineEdit* field = nameField(dialog);
    if (field != nullptr && field->completer() != nullptr && field->completer()->popup() != nullptr) {
        field->completer()->popup()->hide();
    }
}

}  // namespace

// The deadline runs from construction, so time spent before the dialog opens counts against the
// timeout.
FileDialogDriver::FileDialogDriver(std::chrono::milliseconds timeout) : m_deadline(Clock::now() + timeout) {
    connect(&m_timer, &QTimer::timeout, this, &FileDialogDriver::poll);
    m_timer.start(kPollInterval);
}

FileDialogDriver::~FileDialogDriver() {
    m_timer.stop();
    // m_dialog is a QPointer, so it is null here if the dialog was already destroyed.
    if (m_dialog != nullptr && m_dialog->isVisible()) {
        m_dialog->reject();
    }
}

// Steps only ever append; m_next indexes the first one not yet done, and returning *this lets
// calls be chained.
FileDialogDriver& FileDialogDriver::addStep(QString description, StepKind kind,
                                            std::function<StepState(QFileDialog&)> act) {
    m_steps.push_back({std::move(description), kind, std::move(act)});
    return *this;
}

FileDialogDriver& FileDialogDriver::type(const QString& text) {
    return addStep(QStringLiteral("type \"%1\"").arg(text), StepKind::afterClicks, [this, text](QFileDialog& dialog) {
        QLineEdit* field = nameField(dialog);
        if (field == nullptr) {
            m_failures.append(QStringLiteral("the dialog has no name field"));
            return StepState::done;
        }
        // A person types only once the dialog is active and the field has the focus; the
        // dialog's own selection follows typed names only then. A dialog left inactive is
        // clicked into, as a person would: on a loaded machine a window manager may give the
        // focus back to the main window after it gave it to a dialog that opened meanwhile.
        if (!dialog.isActiveWindow()) {
            dialog.activateWindow();
            // Waiting makes poll() call this same step again on the next tick, until activation or
            // focus has taken effect or the deadline passes.
            return StepState::waiting;
        }
        if (!field->hasFocus()) {
            field->setFocus(Qt::OtherFocusReason);
            return StepState::waiting;
        }
        // Selecting everything first makes the typed keys replace the current text rather than add
        // to it.
        field->selectAll();
        typeKeys(*field, text);
        closeCompletionList(dialog);
        return StepState::done;
    });
}

FileDialogDriver& FileDialogDriver::pressAccept() {
    return addStep(QStringLiteral("press the accepting button"), StepKind::afterClicks, [this](QFileDialog& dialog) {
        // A save dialog carries a Save button and an open dialog an Open button, so the accept
        // mode decides which one to look up.
        const auto which =
            dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open;
        QPushButton* button = dialogButton(dialog, which);
        if (button == nullptr) {
            m_failures.append(QStringLiteral("the dialog has no accepting button"));
            return StepState::done;
        }
        closeCompletionList(dialog);
        // The step is done once the click is posted; a following afterClicks step waits until that
        // click has run and returned.
        clickLater(button);
        return StepState::done;
    });
}

FileDialogDriver& FileDialogDriver::answerMessage(QMessageBox::StandardButton answer) {
    return addStep(QStringLiteral("answer a message box"), StepKind::answer, [this, answer](QFileDialog&) {
        QMessageBox* box = openMessageBox();
        // Only posted clicks that have not yet started are waited for; the click that raised the
        // box is still inside its call while the box's own loop runs.
        if (box == nullptr || m_clicksPending > 0) {
            return StepState::waiting;
        }
        m_messages.append(box->text());
        QAbstractButton* button = box->button(answer);
        if (button == nullptr) {
            m_failures.append(QStringLiteral("the message box \"%1\" has no such button").arg(box->text()));
            // When the box has no buttons at all, value(0) yields null and the posted click does
            // nothing.
            button = box->escapeButton() != nullptr ? box->escapeButton() : box->buttons().value(0);
        }
        clickLater(button);
        return StepState::done;
    });
}

FileDialogDriver& FileDialogDriver::expectStillOpen() {
    // Reached only while the dialog is visible and every earlier click has returned.
    return addStep(QStringLiteral("find the dialog still open"), StepKind::afterClicks,
                   [](QFileDialog&) { return StepState::done; });
}

FileDialogDriver& FileDialogDriver::whileOpen(std::function<void(QFileDialog&)> step) {
    return addStep(QStringLiteral("look at the open dialog"), StepKind::afterClicks,
                   [step = std::move(step)](QFileDialog& dialog) {
                       step(dialog);
                       return StepState::done;
                   });
}

FileDialogDriver& FileDialogDriver::waitUntil(QString description, std::function<bool(QFileDialog&)> condition) {
    return addStep(QStringLiteral("wait until %1").arg(description), StepKind::afterClicks,
                   [condition = std::move(condition)](QFileDialog& dialog) {
                       return condition(dialog) ? StepState::done : StepState::waiting;
                   });
}

FileDialogDriver& FileDialogDriver::cancel() {
    return addStep(QStringLiteral("press Cancel"), StepKind::afterClicks, [this](QFileDialog& dialog) {
        QPushButton* button = dialogButton(dialog, QDialogButtonBox::Cancel);
        closeCompletionList(dialog);
        if (button == nullptr) {
            m_failures.append(QStringLiteral("the dialog has no Cancel button"));
            // Without a Cancel button the dialog is rejected directly, so the run still ends.
            dialog.reject();
            return StepState::done;
        }
        clickLater(button);
        return StepState::done;
    });
}

void FileDialogDriver::clickLater(QAbstractButton* button) {
    // The pending count covers the gap until the zero-delay timer fires; the QPointer skips a
    // button destroyed meanwhile, and the inside count spans click(), which may run a nested loop
    // during which poll() keeps firing.
    ++m_clicksPending;
    QTimer::singleShot(0, this, [this, target = QPointer<QAbstractButton>(button)] {
        --m_clicksPending;
        if (target == nullptr) {
            return;
        }
        ++m_clicksInside;
        target->click();
        --m_clicksInside;
    });
}

// Called once, on the tick the dialog is first found; nameField stays empty when the dialog has no
// name field.
void FileDialogDriver::takeSight(QFileDialog& dialog) {
    m_sight.title = dialog.windowTitle();
    m_sight.folder = dialog.directory().absolutePath();
    if (QLineEdit* field = nameField(dialog)) {
        m_sight.nameField = field->text();
    }
    m_sight.nameFilters = dialog.nameFilters();
    m_sight.selectedNameFilter = dialog.selectedNameFilter();
    m_sight.defaultSuffix = dialog.defaultSuffix();
    m_sight.options = dialog.options();
    m_sight.fileMode = dialog.fileMode();
    m_sight.acceptMode = dialog.acceptMode();
    m_sight.modality = dialog.windowModality();
    m_sight.activeModal = QApplication::activeModalWidget() == &dialog;
    m_sight.ownerWindow = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    // A dialog whose minimum and maximum sizes are equal counts as not resizable even with its
    // grip on.
    m_sight.resizable = dialog.isSizeGripEnabled() && dialog.minimumSize() != dialog.maximumSize();
}

// The timer stops before anything is rejected, so no later tick runs steps against dialogs that
// are closing; the message box goes first because it sits above the dialog.
void FileDialogDriver::giveUp(const QString& reason) {
    m_failures.append(reason);
    m_timer.stop();
    if (QMessageBox* box = openMessageBox()) {
        box->reject();
    }
    if (m_dialog != nullptr && m_dialog->isVisible()) {
        m_dialog->reject();
    } else if (QFileDialog* stray = openFileDialog()) {
        stray->reject();
    }
}

void FileDialogDriver::poll() {
    // For example, with the dialog seen and m_next 1 of 3 steps, the reason names step 1's
    // description; with m_next equal to the step count, the dialog outlived the script.
    if (Clock::now() > m_deadline) {
        giveUp(
            !m_sawDialog ? QStringLiteral("no dialog appeared")
            : m_next < m_steps.size()
                ? QStringLiteral("the script did not finish in time, at the step: %1").arg(m_steps[m_next].description)
                : QStringLiteral("the dialog stayed open after the script"));
        return;
    }
    if (!m_sawDialog) {
        m_dialog = openFileDialog();
        if (m_dialog == nullptr) {
            return;
        }
        m_sawDialog = true;
        takeSight(*m_dialog);
    }
    // Either the dialog was closed or, through the QPointer, destroyed; polling stops for good
    // either way.
    if (m_dialog == nullptr || !m_dialog->isVisible()) {
        m_timer.stop();  // closed; failure() tells whether the script had finished
        return;
    }

    const bool answering = m_next < m_steps.size() && m_steps[m_next].kind == StepKind::answer;
    // While a click is still posted, the unexpected box is left alone, because that click may be
    // what answers or dismisses it.
    if (QMessageBox* box = openMessageBox(); box != nullptr && !answering) {
        if (m_clicksPending == 0) {
            m_failures.append(QStringLiteral("an unexpected message: %1").arg(box->text()));
            QAbstractButton* button = box->escapeButton() != nullptr ? box->escapeButton() : box->buttons().value(0);
            clickLater(button);
        }
        return;
    }
    if (m_next >= m_steps.size()) {
        return;  // waiting for the dialog to close
    }
    Step& step = m_steps[m_next];
    // Answer steps skip this check, since they must run while the click that raised the box is
    // still inside its call.
    if (step.kind == StepKind::afterClicks && (m_clicksPending > 0 || m_clicksInside > 0)) {
        return;
    }
    if (step.act(*m_dialog) == StepState::done) {
        ++m_next;
    }
}

// A timeout already recorded its own reason in giveUp, and this may add a second, such as the step
// the dialog closed before.
QString FileDialogDriver::failure() const {
    QStringList all = m_failures;
    if (!m_sawDialog) {
        if (all.isEmpty()) {
            all.append(QStringLiteral("no dialog appeared"));
        }
    } else if (m_next < m_steps.size()) {
        all.append(QStringLiteral("the dialog closed before the step: %1").arg(m_steps[m_next].description));
    } else if (m_dialog != nullptr && m_dialog->isVisible()) {
        all.append(QStringLiteral("the dialog is still open after the script"));
    }
    return all.join(QStringLiteral("; "));
}

// A filter on the application sees events for every object; returning false lets each Show
// proceed, and the queued reject closes the box only after it has been shown.
MessageBoxCounter::MessageBoxCounter() { qApp->installEventFilter(this); }

MessageBoxCounter::~MessageBoxCounter() { qApp->removeEventFilter(this); }

bool MessageBoxCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            ++m_shown;
            m_texts.append(box->text());
            QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
        }
    }
    return false;
}

}  // namespace tessvane::testing
