#include "platform/message_box.h"

#include "platform/owner_window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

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

// Room a title bar takes on each side of a centred caption: the window's icon on one side, and
// as many as three buttons (minimise, maximise, close) on the other, each some 30 pixels wide.
constexpr int kTitleBarSideRoom = 96;

// Widens the box so that a title bar can show the whole caption, centred between its icon and
// its buttons; the toolkit sizes a box by its text alone, which leaves a short message a title bar
// too narrow for even a short caption.
void makeRoomForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 2 * kTitleBarSideRoom;
    // The layout owns the item.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

MessageAnswer showModalMessage(const QString& text, const QString& caption, MessageIcon icon, MessageButtons buttons) {
    // Application-modal with no parent: every window of the program is blocked until it closes.
    QMessageBox box(icon == MessageIcon::error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    standardButtons(buttons));
    box.setEscapeButton(cancellingButton(buttons));
    box.setWindowModality(Qt::ApplicationModal);
    makeRoomForCaption(box);
    tieToOwnerWindow(box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return answerOf(clicked != nullptr ? box.standardButton(clicked) : cancellingButton(buttons));
}

}  // namespace tessvane::platform
