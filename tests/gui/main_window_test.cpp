// The main window as the template builds it: every control in its place, the texts and
// colours on screen, the property values handlers rely on, and the style in force from the
// first paint.

#include "platform/colours.h"
#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "program/main_window_template.h"
#include "tests/gui/program_driver/program_driver.h"
#include "tests/gui/support/gui_test_support.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/button_kind.h"
#include "ui/runtime/common_properties.h"
#include "ui/kinds/common_dlg_kind.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"
#include "ui/kinds/window.h"
#include "ui/runtime/template_format.h"

#include <QApplication>
#include <QProcess>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QTest>

#include <string>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;

namespace {

// Colours within a small distance, for pixels the font's antialiasing touches.
bool near(QRgb a, QColor b, int tolerance) {
    // Alpha is ignored and each channel is checked on its own, so one channel far off fails the
    // match. For example, (150, 10, 240) against the violet (144, 0, 255) with tolerance 30 gives
    // differences of 6, 10 and 15, which is a match.
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// QRect's right() and bottom() are inclusive, so QRect(376, 24, 100, 100) visits columns 376 to
// 475 and rows 24 to 123, which is 10 000 pixels. The area must lie inside the image for the
// counts to mean anything.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

// One QtTest object whose private slots run in declaration order. Each slot with a matching _data
// slot runs once per data row.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any window exists, so the plain style is in force from the first paint.
    void initTestCase() { platform::usePlainStyle(); }
    // init and cleanup wrap every test function and every data row, so each one sees a freshly
    // loaded window.
    void init() { testing::loadProgramWindow(); }
    void cleanup() { testing::closeProgramWindow(); }

    void controlGeometry_data();
    void controlGeometry();
    void creationOrderAndSiblingOrder();
    void windowFrameAndPlacement();
    void maximisedOrFullScreenIsHandedBack_data();
    void maximisedOrFullScreenIsHandedBack();
    void propertiesBeforeAnythingIsChosen();
    void textsAndColoursOnScreen();
    void instructionsTextIs256BytesInCodePage936();
    void buttonsAreTabStopsAndNothingElse();
};

// One row per control. Geometry is relative to the parent, so the two transparent labels are
// placed at (0, 0) inside their picture boxes rather than inside the window.
void MainWindowTest::controlGeometry_data() {
    QTest::addColumn<quint32>("id");
    QTest::addColumn<quint32>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::newRow("画板1") << kCanvas << kMainWindow << QRect(376, 24, 100, 100) << true;
    QTest::newRow("图片框1") << kLargePictureBox << kMainWindow << QRect(40, 24, 100, 100) << true;
    QTest::newRow("图片框2") << kSmallPictureBox << kMainWindow << QRect(240, 48, 30, 45) << true;
    QTest::newRow("按钮1") << kMergeButton << kMainWindow << QRect(40, 168, 104, 40) << true;
    QTest::newRow("按钮2") << kGenerateButton << kMainWindow << QRect(376, 168, 112, 40) << true;
    QTest::newRow("标签1") << kInstructionsLabel << kMainWindow << QRect(8, 216, 496, 136) << true;
    QTest::newRow("通用对话框1") << kFileDialog << kMainWindow << QRect(232, 136, 24, 24) << false;
    QTest::newRow("透明标签1") << kLargePictureLabel << kLargePictureBox << QRect(0, 0, 100, 100) << true;
    QTest::newRow("透明标签2") << kSmallPictureLabel << kSmallPictureBox << QRect(0, 0, 32, 48) << true;
}

// Checks both the widget and the property layer: the width and height read through getProperty
// must equal the widget's geometry. std::get fails the test with an exception if the property
// holds another type.
void MainWindowTest::controlGeometry() {
    QFETCH(quint32, id);
    QFETCH(quint32, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    Control& item = testing::control(id);
    QCOMPARE(item.geometry(), geometry);
    QCOMPARE(item.parentWidget(), &testing::control(parent));
    QCOMPARE(item.isVisible(), visible);
    QCOMPARE(std::get<std::int32_t>(getProperty(kMainWindow, id, common::width.number)), geometry.width());
    QCOMPARE(std::get<std::int32_t>(getProperty(kMainWindow, id, common::height.number)), geometry.height());
}

// The platform child ids are compared first, then the stacking order of the window's direct
// children.
void MainWindowTest::creationOrderAndSiblingOrder() {
    // Controls are made from the last record back, 10 apart from 100.
    const std::pair<ControlId, int> created[] = {
        {kCanvas, 100},      {kLargePictureBox, 110},   {kSmallPictureBox, 120},
        {kMergeButton, 130}, {kGenerateButton, 140},    {kInstructionsLabel, 150},
        {kFileDialog, 160},  {kLargePictureLabel, 170}, {kSmallPictureLabel, 180}};
    for (const auto& [id, childId] : created) {
        QCOMPARE(testing::control(id).platformChildId(), childId);
    }

    // The toolkit lists children bottom to top.
    QList<ControlId> bottomToTop;
    // children() holds only direct children, and qobject_cast drops anything that is not a
    // Control. As a result, the two labels parented to the picture boxes are absent, and the
    // expected list holds seven ids.
    for (QObject* child : testing::control(kMainWindow).children()) {
        if (auto* item = qobject_cast<Control*>(child)) {
            bottomToTop.append(item->controlId());
        }
    }
    const QList<ControlId> expected = {kCanvas,         kLargePictureBox,   kSmallPictureBox, kMergeButton,
                                       kGenerateButton, kInstructionsLabel, kFileDialog};
    QCOMPARE(bottomToTop, expected);
}

void MainWindowTest::windowFrameAndPlacement() {
    // The static_cast assumes the main window control is a Window, which placementFor needs.
    auto& window = static_cast<Window&>(testing::control(kMainWindow));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tessvane"));
    // The frame geometry includes the title bar and borders, not just the client area.
    QCOMPARE(window.frameGeometry().size(), QSize(512, 393));
    QCOMPARE(window.minimumSize(), window.maximumSize());  // not resizable
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The big icon is the 32 × 32 image, the small one the 16 × 16 image.
    QList<QSize> iconSizes = window.windowIcon().availableSizes();
    // availableSizes gives no guaranteed order, so it is sorted by width before comparing.
    std::sort(iconSizes.begin(), iconSizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(iconSizes, (QList<QSize>{QSize(16, 16), QSize(32, 32)}));

    // Both pairs fit halving the spare room and dropping the fraction. For 1024 × 768: (1024 −
    // 512) / 2 = 256 and (768 − 393) / 2 = 187.5, giving 187. For 1920 × 1080: 704 and 343.5,
    // giving 343.
    QCOMPARE(window.placementFor(QSize(1024, 768)), QPoint(256, 187));
    QCOMPARE(window.placementFor(QSize(1920, 1080)), QPoint(704, 343));
    const QSize screen = QApplication::primaryScreen()->size();
    // The live window must sit where placementFor puts it for the actual primary screen, whatever
    // its size.
    QCOMPARE(window.frameGeometry().topLeft(), window.placementFor(screen));
}

// The "both" row sets the maximised and full-screen flags together in one state value.
void MainWindowTest::maximisedOrFullScreenIsHandedBack_data() {
    QTest::addColumn<Qt::WindowStates>("state");
    QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen);
    QTest::newRow("both") << (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void MainWindowTest::maximisedOrFullScreenIsHandedBack() {
    QFETCH(Qt::WindowStates, state);
    auto& window = static_cast<Window&>(testing::control(kMainWindow));
    const QRect before = window.frameGeometry();
    // As a desktop does it: the window is given the state, and the platform tells it so.
    window.windowHandle()->setWindowStates(state);
    // The constructor argument is the old state. Marking the event spontaneous makes the window
    // handle it as one from the platform, not one raised by the program itself.
    QWindowStateChangeEvent told(Qt::WindowNoState);
    QSpontaneKeyEvent::setSpontaneous(&told);
    QCoreApplication::sendEvent(window.windowHandle(), &told);
    // QTRY_COMPARE keeps processing events until the state returns to none or the timeout expires.
    QTRY_COMPARE(window.windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowNoState));
    QVERIFY(testing::handleEventsPostedSoFar());
    // WindowActive is masked off because focus may set it independently of maximising.
    QCOMPARE(window.windowState() & ~Qt::WindowActive, Qt::WindowStates(Qt::WindowNoState));
    // The window must come back with its frame unchanged and its updates re-enabled after being
    // handed back.
    QCOMPARE(window.frameGeometry(), before);
    QVERIFY(window.updatesEnabled());
}

void MainWindowTest::propertiesBeforeAnythingIsChosen() {
    // Before any choice the large box holds an empty buffer, while the small box already holds a
    // built-in bitmap.
    QVERIFY(std::get<ByteBuffer>(getProperty(kMainWindow, kLargePictureBox, picbox::picture.number)).empty());
    const auto builtIn = std::get<ByteBuffer>(getProperty(kMainWindow, kSmallPictureBox, picbox::picture.number));
    // The first two bytes "BM" are the BMP file signature.
    QCOMPARE(builtIn.size(), std::size_t{4194});
    QCOMPARE(builtIn[0], std::uint8_t{'B'});
    QCOMPARE(builtIn[1], std::uint8_t{'M'});
    QVERIFY(std::get<std::string>(getProperty(kMainWindow, kFileDialog, commondlg::fileName.number)).empty());
    QCOMPARE(std::get<std::int32_t>(getProperty(kMainWindow, kLargePictureBox, common::width.number)), 100);
    QCOMPARE(std::get<std::int32_t>(getProperty(kMainWindow, kLargePictureBox, common::height.number)), 100);
    // The button captions are compared as UTF-8 byte strings.
    QCOMPARE(std::get<std::string>(getProperty(kMainWindow, kMergeButton, button::text.number)), std::string("合并"));
    QCOMPARE(std::get<std::string>(getProperty(kMainWindow, kGenerateButton, button::text.number)),
             std::string("生成"));
}

void MainWindowTest::textsAndColoursOnScreen() {
    // A single screenshot of the whole window serves all the pixel checks below.
    const QImage shot = testing::grabProgramWindow();
    const QColor face = platform::faceColour();
    const QColor violet(144, 0, 255);

    // The client area is white where no control covers it.
    QCOMPARE(QColor(shot.pixel(4, 4)), QColor(Qt::white));
    // (200, 150) lies between controls: right of the large box (which ends at column 139), left of
    // the canvas, and below the boxes (which end at row 123).
    QCOMPARE(QColor(shot.pixel(200, 150)), QColor(Qt::white));

    // The canvas shows only the face colour.
    const QRect canvas(376, 24, 100, 100);
    // Every one of the 10 000 canvas pixels must equal the face colour exactly.
    QCOMPARE(countPixels(shot, canvas, [&](QRgb p) { return QColor(p) == face; }), 100 * 100);

    // The large box is face colour with black text centred over it.
    const QRect largeBox(40, 24, 100, 100);
    // A gray level under 80 counts as text. More than 30 such pixels show that some text was
    // drawn.
    const int dark = countPixels(shot, largeBox, [](QRgb p) { return qGray(p) < 80; });
    QVERIFY2(dark > 30, "no text on the large picture box");
    // A pixel near the top-left corner must be the face colour, not white.
    QCOMPARE(QColor(shot.pixel(42, 26)), face);
    // The top 30 rows of the box carry no dark pixels, which fits text centred vertically rather
    // than placed at the top.
    QVERIFY(countPixels(shot, QRect(40, 24, 100, 30), [](QRgb p) { return qGray(p) < 80; }) == 0);

    // The instructions: violet text on the face colour, from the top, wrapped within the label.
    const QRect label(8, 216, 496, 136);
    // The inner bottom-right pixel shows that the label fills its area with the face colour.
    QCOMPARE(QColor(shot.pixel(label.right() - 1, label.bottom() - 1)), face);
    // A tolerance of 30 accepts antialiased violet. The absence checks below use 60, so faint
    // edges also count as text there.
    const int violetPixels = countPixels(shot, label, [&](QRgb p) { return near(p, violet, 30); });
    QVERIFY2(violetPixels > 500, qPrintable(QString("only %1 violet pixels").arg(violetPixels)));
    // The text starts with an empty line, so the very top row band of the label holds no text.
    QCOMPARE(countPixels(shot, QRect(8, 216, 496, 6), [&](QRgb p) { return near(p, violet, 60); }), 0);
    // Wrapped within the label, and all of it fits: the last paragraph shows in its lowest band.
    QVERIFY(countPixels(shot, QRect(8, 320, 496, 32), [&](QRgb p) { return near(p, violet, 60); }) > 50);
    // Columns 504 to 511 lie just right of the label, whose last column is 503. No violet there
    // means the text wrapped inside the label.
    QCOMPARE(countPixels(shot, QRect(504, 216, 8, 136), [&](QRgb p) { return near(p, violet, 60); }), 0);
}

void MainWindowTest::instructionsTextIs256BytesInCodePage936() {
    // The UTF-8 constant is piped through the external iconv program, so this test needs iconv on
    // the PATH and its CP936 table.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"),
                {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("CP936")});
    QVERIFY(iconv.waitForStarted());
    // The whole text is written, and then the write channel is closed so iconv sees end of input
    // and finishes.
    iconv.write(kInstructionsText.data(), static_cast<qint64>(kInstructionsText.size()));
    iconv.closeWriteChannel();
    QVERIFY(iconv.waitForFinished());
    QCOMPARE(iconv.exitCode(), 0);
    // CP936 uses 1 byte for ASCII and 2 for each Chinese character, so 256 is the encoded length,
    // not the character count.
    QCOMPARE(iconv.readAllStandardOutput().size(), 256);
}

// Tab from merge reaches generate, and Tab again wraps back to merge, so no other control takes
// focus in between. Backtab from merge goes to generate.
void MainWindowTest::buttonsAreTabStopsAndNothingElse() {
    Control& merge = testing::control(kMergeButton);
    Control& generate = testing::control(kGenerateButton);
    // QTRY_VERIFY waits because focus may only arrive once the window is activated.
    merge.setFocus();
    QTRY_VERIFY(merge.hasFocus());
    QTest::keyClick(&merge, Qt::Key_Tab);
    QTRY_VERIFY(generate.hasFocus());
    QTest::keyClick(&generate, Qt::Key_Tab);
    QTRY_VERIFY(merge.hasFocus());
    QTest::keyClick(&merge, Qt::Key_Backtab);
    QTRY_VERIFY(generate.hasFocus());
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
