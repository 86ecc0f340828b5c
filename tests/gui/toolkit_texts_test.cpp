// The toolkit's own texts in the program's dialogs follow the user's language: the open-file
// dialog's title, labels, type list and buttons, and the OK of the message box after an export,
// in Chinese under a Chinese locale and in English under the C locale, while the program's own
// texts stay as they are. Run once per locale; TESSVANE_EXPECTED_LANGUAGE names the one set.

#include "platform/plain_style.h"
#include "platform/toolkit_translations.h"
#include "tests/gui/support/dialog_driver.h"
#include "tests/gui/program_driver/program_driver.h"
#include "program/main_window_ids.h"
#include "ui/runtime/identifiers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;

namespace {

// What the toolkit says in one language.
struct ToolkitTexts {
    QString dialogTitle;
    QString lookIn;
    QString allFiles;
    QString cancel;
    QString ok;
};

ToolkitTexts expectedTexts() {
    if (qEnvironmentVariable("TESSVANE_EXPECTED_LANGUAGE") == QLatin1String("zh_CN")) {
        return {QStringLiteral("打开"), QStringLiteral("查找范围："), QStringLiteral("所有文件 (*)"),
                QStringLiteral("取消"), QStringLiteral("确定")};
    }
    return {QStringLiteral("Open"), QStringLiteral("Look in:"), QStringLiteral("All Files (*)"),
            QStringLiteral("Cancel"), QStringLiteral("OK")};
}

// What the open-file dialog showed of the toolkit's texts.
struct DialogTexts {
    QString title;
    QString lookIn;
    QString firstType;
    QString cancel;
};

}  // namespace

class ToolkitTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { testing::closeProgramWindow(); }

    void fileDialogSpeaksTheUsersLanguage();
    void messageBoxSpeaksTheUsersLanguage();

private:
    QTemporaryDir m_folder;
};

void ToolkitTextsTest::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("TESSVANE_EXPECTED_LANGUAGE"), "run with TESSVANE_EXPECTED_LANGUAGE set");
    platform::usePlainStyle();
    // As start-up does, before any window is built.
    platform::useToolkitTranslations();
    QVERIFY(m_folder.isValid());
}

void ToolkitTextsTest::init() {
    // The export writes into the current folder.
    QVERIFY(QDir::setCurrent(m_folder.path()));
    testing::loadProgramWindow();
}

void ToolkitTextsTest::fileDialogSpeaksTheUsersLanguage() {
    DialogTexts seen;
    testing::FileDialogDriver driver;
    driver
        .whileOpen([&](QFileDialog& dialog) {
            seen.title = dialog.windowTitle();
            if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))) {
                seen.lookIn = label->text();
            }
            if (const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                seen.firstType = types->itemText(0);
            }
            if (const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
                if (const QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
                    seen.cancel = cancel->text();
                }
            }
        })
        .cancel();
    QTest::mouseDClick(testing::control(kMainWindow).windowHandle(), Qt::LeftButton, {},
                       testing::inWindow(kLargePictureLabel, {50, 50}));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));

    const ToolkitTexts expected = expectedTexts();
    QCOMPARE(seen.title, expected.dialogTitle);
    QCOMPARE(seen.lookIn, expected.lookIn);
    QCOMPARE(seen.firstType, expected.allFiles);
    QCOMPARE(seen.cancel, expected.cancel);
}

void ToolkitTextsTest::messageBoxSpeaksTheUsersLanguage() {
    QString text;
    QString caption;
    QString button;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->buttons().isEmpty()) {
            return;
        }
        text = box->text();
        caption = box->windowTitle();
        button = box->buttons().constFirst()->text();
        box->buttons().constFirst()->click();
    });
    watcher.start(20);
    QTest::mouseClick(testing::control(kMainWindow).windowHandle(), Qt::LeftButton, {},
                      testing::inWindow(kGenerateButton, {50, 20}));
    QTRY_VERIFY_WITH_TIMEOUT(!button.isEmpty(), 10000);

    QCOMPARE(button, expectedTexts().ok);
    // The program's own texts, whatever the language.
    QCOMPARE(text, QStringLiteral("生成图片成功"));
    QCOMPARE(caption, QStringLiteral("信息："));
}

QTEST_MAIN(ToolkitTextsTest)
#include "toolkit_texts_test.moc"
