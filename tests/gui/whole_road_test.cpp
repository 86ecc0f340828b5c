// The whole road of one composite on the program's window, as a person takes it: a picture
// chosen for each box in the open-file dialog, "合并", "生成", the message closed; the file
// written holds the exact 100 × 100 composite. The same test runs at other scale factors, with
// the C locale, and on a real display server, so it starts the way the program does: the
// platform is chosen for the session before the application is built.

#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "program/session_platform.h"
#include "tests/gui/support/dialog_driver.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/program_driver.h"
#include "ui/runtime/identifiers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;

namespace {

constexpr QPoint kSmallPicturePlace(68, 55);

QImage largePicture() { return testing::patternImage(100, 100, 7); }
QImage smallPicture() { return testing::patternImage(30, 45, 8); }

QImage expectedComposite() {
    QImage composite = largePicture().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&composite);
    painter.drawImage(kSmallPicturePlace, smallPicture());
    return composite;
}

void clickAt(ControlId id, QPoint local) {
    QTest::mouseClick(testing::control(kMainWindow).windowHandle(), Qt::LeftButton, {}, testing::inWindow(id, local));
}

// Double-clicks a box's label and plays the open-file dialog it opens: the path typed, Open.
QString chooseFor(ControlId label, const QString& path) {
    testing::FileDialogDriver driver;
    driver.choose(path);
    QTest::mouseDClick(testing::control(kMainWindow).windowHandle(), Qt::LeftButton, {},
                       testing::inWindow(label, {10, 10}));
    return driver.failure();
}

}  // namespace

class WholeRoadTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowScalesWithTheScreen();
    void chosenPicturesMergedAndExported();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_pictures;
    QString m_savedCurrent;
};

void WholeRoadTest::initTestCase() {
    platform::usePlainStyle();
    qInfo("platform %s, scale %g", qPrintable(QGuiApplication::platformName()), qApp->devicePixelRatio());
    if (const QByteArray expected = qgetenv("TESSVANE_EXPECTED_PLATFORM"); !expected.isEmpty()) {
        QCOMPARE(QGuiApplication::platformName(), QString::fromLatin1(expected));
    }
    m_savedCurrent = QDir::currentPath();
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // A folder name in Chinese with a space: the C locale must not garble it on the way.
    m_pictures = m_root->filePath(QStringLiteral("图片 pictures"));
    QVERIFY(QDir().mkpath(m_pictures));
    QVERIFY(largePicture().save(m_pictures + QStringLiteral("/large.bmp"), "BMP"));
    QVERIFY(smallPicture().save(m_pictures + QStringLiteral("/small.bmp"), "BMP"));
}

void WholeRoadTest::cleanup() {
    testing::closeProgramWindow();
    QDir::setCurrent(m_savedCurrent);
}

void WholeRoadTest::windowScalesWithTheScreen() {
    Control& window = testing::loadProgramWindow();
    // The layout is in the window's own pixels; the screen shows each of them as scale × scale
    // device pixels.
    const qreal scale = window.devicePixelRatioF();
    QCOMPARE(scale, qApp->devicePixelRatio());
    const QImage shown = testing::grabProgramWindow();
    QCOMPARE(shown.size(), (QSizeF(window.size()) * scale).toSize());
    QVERIFY(window.width() <= 512 && window.height() <= 393);
    QCOMPARE(testing::control(kCanvas).size(), QSize(100, 100));
}

void WholeRoadTest::chosenPicturesMergedAndExported() {
    testing::loadProgramWindow();
    QString failure = chooseFor(kLargePictureLabel, m_pictures + QStringLiteral("/large.bmp"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = chooseFor(kSmallPictureLabel, m_pictures + QStringLiteral("/small.bmp"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(QDir::currentPath(), m_pictures);

    clickAt(kMergeButton, {50, 20});
    QVERIFY(testing::handleEventsPostedSoFar());

    // "生成" shows its message from inside the click; it is read and closed from its own loop.
    QString message;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&message] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->buttons().front()->click();
        }
    });
    closer.start(20);
    clickAt(kGenerateButton, {50, 20});
    QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), 10000);
    QCOMPARE(message, QStringLiteral("生成图片成功"));

    const QStringList written = QDir(m_pictures).entryList(QStringList{QStringLiteral("*.jpg")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^(0|[1-9][0-9]{0,5})\\.jpg$")).match(written.front()).hasMatch());
    QFile file(m_pictures + QLatin1Char('/') + written.front());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 30054);
    const QImage exported = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(exported.size(), QSize(100, 100));
    const QString difference = testing::firstDifference(exported, expectedComposite());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

int main(int argc, char* argv[]) {
    tessvane::program::chooseSessionPlatform();
    QApplication application(argc, argv);
    WholeRoadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "whole_road_test.moc"
