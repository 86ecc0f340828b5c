#pragma once

// Drives the next file dialog that opens as a person would: types into its name field, presses
// its buttons, answers the message boxes it raises. The script is set up before the call that
// runs the dialog modally; a timer finds the dialog from inside its own event loop and plays
// the script there. A dialog that never appears, or one that stays open, ends in a reported
// failure, never in a hang.

#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

namespace tessvane::testing {

// What a file dialog showed when the driver first found it.
struct FileDialogSight {
    QString title;
    QString folder;     // the folder it lists, absolute
    QString nameField;  // the text in its name field
    QStringList nameFilters;
    QString selectedNameFilter;
    QString defaultSuffix;
    QFileDialog::Options options;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    Qt::WindowModality modality = Qt::NonModal;
    bool activeModal = false;  // QApplication's active modal widget
    QPointer<QWidget> ownerWindow;
    bool resizable = false;  // its size grip is on and its size is not fixed
};

class FileDialogDriver : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    explicit FileDialogDriver(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    ~FileDialogDriver() override;
    FileDialogDriver(const FileDialogDriver&) = delete;
    FileDialogDriver& operator=(const FileDialogDriver&) = delete;

    // The script, played in order once the dialog is up.
    // Replaces the text of the name field with text, typed key by key.
    FileDialogDriver& type(const QString& text);
    // Clicks the button that accepts (Open or Save); a disabled one takes no click.
    FileDialogDriver& pressAccept();
    // Waits for a message box the dialog raises, keeps its text, and presses answer in it.
    FileDialogDriver& answerMessage(QMessageBox::StandardButton answer);
    // Fails unless the dialog is still open once what came before has finished.
    FileDialogDriver& expectStillOpen();
    // Any look or action while the dialog is open.
    FileDialogDriver& whileOpen(std::function<void(QFileDialog&)> step);
    // Waits until condition holds for the open dialog, such as a listing that has loaded.
    FileDialogDriver& waitUntil(QString description, std::function<bool(QFileDialog&)> condition);
    // Clicks Cancel.
    FileDialogDriver& cancel();

    // The usual way to choose: type the path and accept.
    FileDialogDriver& choose(const QString& path) { return type(path).pressAccept(); }

    // What was seen; meaningful once the dialog has closed.
    [[nodiscard]] bool sawDialog() const noexcept { return m_sawDialog; }
    [[nodiscard]] const FileDialogSight& sight() const noexcept { return m_sight; }
    // The texts of the message boxes the script answered.
    [[nodiscard]] const QStringList& messages() const noexcept { return m_messages; }
    // Empty when the dialog appeared, the whole script ran and the dialog closed after it.
    [[nodiscard]] QString failure() const;

private:
    enum class StepState { waiting, done };
    // Most steps wait until the clicks before them have returned; answering a message box runs
    // while the click that raised it is still inside its call.
    enum class StepKind { afterClicks, answer };
    struct Step {
        QString description;
        StepKind kind = StepKind::afterClicks;
        std::function<StepState(QFileDialog&)> act;
    };

    FileDialogDriver& addStep(QString description, StepKind kind, std::function<StepState(QFileDialog&)> act);
    void poll();
    void takeSight(QFileDialog& dialog);
    // Clicks from the event loop, not from inside poll(), so a message box the click raises
    // runs its loop while the driver keeps polling.
    void clickLater(QAbstractButton* button);
    void giveUp(const QString& reason);

    QTimer m_timer;
    Clock::time_point m_deadline;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QPointer<QFileDialog> m_dialog;
    bool m_sawDialog = false;
    int m_clicksPending = 0;  // posted and not yet started
    int m_clicksInside = 0;   // started and not yet returned
    FileDialogSight m_sight;
    QStringList m_messages;
    QStringList m_failures;
};

// Counts every message box shown anywhere in the application while it lives, and closes each
// one, so a test that meets a message it did not expect fails instead of waiting on it.
class MessageBoxCounter : public QObject {
public:
    MessageBoxCounter();
    ~MessageBoxCounter() override;
    MessageBoxCounter(const MessageBoxCounter&) = delete;
    MessageBoxCounter& operator=(const MessageBoxCounter&) = delete;

    [[nodiscard]] int shown() const noexcept { return m_shown; }
    [[nodiscard]] const QStringList& texts() const noexcept { return m_texts; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_shown = 0;
    QStringList m_texts;
};

}  // namespace tessvane::testing
