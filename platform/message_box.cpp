#include "platform/message_box.h"

#include <QMessageBox>

namespace tessvane::platform {
namespace {

[[nodiscard]] QMessageBox::StandardButtons standardButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::ok:
            return QMessageBox::Ok;
        case MessageButtons::okCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::abortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case MessageButtons::yesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::yesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::retryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The button that answers for a box closed without one.
[[nodiscard]] QMessageBox::StandardButton cancellingButton(MessageButtons buttons) {
    const QMessageBox::StandardButtons offered = standardButtons(buttons);
    for (const QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort}) {
        if (offered.testFlag(button)) {
            return button;
        }
    }
    return QMessageBox::Ok;
}

[[nodiscard]] MessageAnswer answerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MessageAnswer::cancel;
        case QMessageBox::Abort:
            return MessageAnswer::abort;
        case QMessageBox::Retry:
            return MessageAnswer::retry;
        case QMessageBox::Ignore:
            return MessageAnswer::ignore;
        case QMessageBox::Yes:
            return MessageAnswer::yes;
        case QMessageBox::No:
            return MessageAnswer::no;
        default:
            return MessageAnswer::ok;
    }
}

}  // namespace

MessageAnswer showModalMessage(const QString& text, const QString& caption, MessageIcon icon, MessageButtons buttons) {
    // Application-modal with no parent: every window of the program is blocked until it closes.
    QMessageBox box(icon == MessageIcon::error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    standardButtons(buttons));
    box.setEscapeButton(cancellingButton(buttons));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return answerOf(clicked != nullptr ? box.standardButton(clicked) : cancellingButton(buttons));
}

}  // namespace tessvane::platform
