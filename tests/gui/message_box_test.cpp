// The shell's message box: the buttons each numbered set offers, the answer given by the button
// pressed and by closing the box without one, the caption it gets without one of its own.

#include "platform/message_box.h"
#include "ui/runtime/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string_view>

using namespace tessvane;
using platform::MessageAnswer;

namespace {

using Buttons = QList<QMessageBox::StandardButton>;

struct SeenBox {
    Buttons buttons;
    QString caption;
    bool hasIcon = true;
};

// Shows the box for a button set; once it is up, notes what it offers and presses press, or
// closes it with Esc when press is NoButton.
MessageAnswer showAndAnswer(int buttonSet, QMessageBox::StandardButton press, SeenBox& seen,
                            std::optional<std::string_view> caption = std::nullopt) {
    // The box's own loop runs this, so the box is up by then.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.append(box->standardButton(button));
        }
        std::sort(seen.buttons.begin(), seen.buttons.end());
        seen.caption = box->windowTitle();
        seen.hasIcon = box->icon() != QMessageBox::NoIcon;
        if (press == QMessageBox::NoButton) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->button(press)->click();
        }
    });
    return ui::showMessageBox("生成图片成功", buttonSet, caption);
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void buttonSets_data();
    void buttonSets();
    void captionAndIcon();
};

void MessageBoxTest::buttonSets_data() {
    QTest::addColumn<int>("buttonSet");
    QTest::addColumn<Buttons>("offered");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<MessageAnswer>("answer");
    using B = QMessageBox;
    QTest::newRow("0: OK") << 0 << Buttons{B::Ok} << B::Ok << MessageAnswer::ok;
    QTest::newRow("0: Esc answers OK") << 0 << Buttons{B::Ok} << B::NoButton << MessageAnswer::ok;
    QTest::newRow("1: Cancel") << 1 << Buttons{B::Ok, B::Cancel} << B::Cancel << MessageAnswer::cancel;
    QTest::newRow("1: Esc answers Cancel") << 1 << Buttons{B::Ok, B::Cancel} << B::NoButton << MessageAnswer::cancel;
    QTest::newRow("2: Retry") << 2 << Buttons{B::Abort, B::Retry, B::Ignore} << B::Retry << MessageAnswer::retry;
    QTest::newRow("2: Esc answers Abort")
        << 2 << Buttons{B::Abort, B::Retry, B::Ignore} << B::NoButton << MessageAnswer::abort;
    QTest::newRow("3: No") << 3 << Buttons{B::Yes, B::No, B::Cancel} << B::No << MessageAnswer::no;
    QTest::newRow("4: Yes") << 4 << Buttons{B::Yes, B::No} << B::Yes << MessageAnswer::yes;
    QTest::newRow("4: Esc answers No") << 4 << Buttons{B::Yes, B::No} << B::NoButton << MessageAnswer::no;
    QTest::newRow("5: Retry") << 5 << Buttons{B::Retry, B::Cancel} << B::Retry << MessageAnswer::retry;
    // A number that names no set gives the single OK button rather than nothing to close the box with.
    QTest::newRow("6 is OK") << 6 << Buttons{B::Ok} << B::Ok << MessageAnswer::ok;
    QTest::newRow("-1 is OK") << -1 << Buttons{B::Ok} << B::Ok << MessageAnswer::ok;
}

void MessageBoxTest::buttonSets() {
    QFETCH(int, buttonSet);
    QFETCH(Buttons, offered);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(MessageAnswer, answer);
    SeenBox seen;
    QCOMPARE(showAndAnswer(buttonSet, press, seen), answer);
    std::sort(offered.begin(), offered.end());
    QCOMPARE(seen.buttons, offered);
}

void MessageBoxTest::captionAndIcon() {
    SeenBox seen;
    (void)showAndAnswer(0, QMessageBox::Ok, seen);
    QCOMPARE(seen.caption, QStringLiteral("信息："));
    QVERIFY(!seen.hasIcon);
    (void)showAndAnswer(0, QMessageBox::Ok, seen, "Tessvane");
    QCOMPARE(seen.caption, QStringLiteral("Tessvane"));
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
