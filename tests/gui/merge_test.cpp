// The merge on the program's window: what "合并" leaves on the canvas for each kind of picture,
// pictures that do not decode, the canvas clearing on a repaint and keeping its pixels
// otherwise, the picture registry, and drawOnCanvas at the edges of the canvas.

#include "platform/colours.h"
#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "program/handler_table.h"
#include "program/main_window_template.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/program_driver.h"
#include "tests/support/picture_bytes.h"
#include "ui/kinds/canvas_commands.h"
#include "ui/kinds/draw_panel_kind.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/repaint_keeping_contents.h"
#include "ui/kinds/picture_registry.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/runtime.h"
#include "ui/runtime/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <climits>
#include <cstdint>
#include <variant>
#include <vector>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using testing::blockImage;
using testing::encoded;
using testing::firstDifference;
using testing::patternImage;

namespace {

// Where the small picture lands on the canvas: columns 68 to 97, rows 55 to 99.
constexpr QRect kSmallArea(68, 55, 30, 45);

// QRgb with full alpha, so it can be compared directly with QImage::pixel on RGB32 images.
QRgb face() { return platform::faceColour().rgb(); }

// A 100 × 100 monochrome PCX: 10 × 10 squares of 1 bits where (x / 10 + y / 10) is odd, 0 bits
// elsewhere.
bool pcxBitAt(int x, int y) { return (x / 10 + y / 10) % 2 == 1; }

// Converted to RGB32 so comparisons do not depend on the format the canvas holds its pixels in.
QImage canvasNow() { return ui::canvasPixels(kMainWindow, kCanvas).convertToFormat(QImage::Format_RGB32); }

// The canvas after a merge: the large picture over all of it, the small one in its place.
QImage expectedCanvas(const QImage& large, const QImage& small) {
    // The large image is drawn at its own size from (0, 0), so callers pass already-scaled
    // expectations. A null image draws nothing, which leaves the face colour.
    QImage expected = testing::filled(QSize(100, 100), face());
    QPainter painter(&expected);
    painter.drawImage(0, 0, large);
    painter.drawImage(kSmallArea.topLeft(), small);
    return expected;
}

// The bytes are moved into the property, so the caller's buffer is consumed.
void setPicture(ControlId box, ByteBuffer bytes) { setProperty(kMainWindow, box, picbox::picture, std::move(bytes)); }

// Reads whatever the small box holds now. That is the built-in bitmap only until a test sets
// another picture.
QImage builtInPicture() {
    const PropertyValue value = getProperty(kMainWindow, kSmallPictureBox, picbox::picture);
    const ByteBuffer& bytes = std::get<ByteBuffer>(value);
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP").convertToFormat(QImage::Format_RGB32);
}

// Clicks "合并" as a person would; afterwards the registry holds nothing.
void clickMerge() {
    // The check after the click shows that merge releases every picture it loads before returning.
    testing::click(kMergeButton);
    QCOMPARE(ui::pictureRegistry().size(), std::size_t{0});
}

// Closes the message box "生成" shows, from the event loop the box runs.
void closeMessageBoxWhenShown() {
    // The timer is parented to the application so it outlives this function. It polls every 20 ms
    // because the message box runs its own modal loop. Once a box is found, it clicks the first
    // button and deletes the timer.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->buttons().front()->click();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// The one picture a click on "生成" writes into folder, decoded by Qt's own reader.
QImage clickGenerateAndRead(const QDir& folder) {
    // The closer must be armed before the click, because the click does not return until the box
    // closes.
    closeMessageBoxWhenShown();
    Control& window = testing::control(kMainWindow);
    // (50, 20) is inside the 112 × 40 generate button.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, testing::inWindow(kGenerateButton, {50, 20}));
    const QStringList files = folder.entryList({QStringLiteral("*.jpg")}, QDir::Files);
    // Anything other than exactly one .jpg gives a null image, which the caller's isNull check
    // catches.
    if (files.size() != 1) {
        return {};
    }
    QFile file(folder.filePath(files.front()));
    file.open(QIODevice::ReadOnly);
    // The file is decoded as BMP, whatever its extension says.
    return QImage::fromData(file.readAll(), "BMP").convertToFormat(QImage::Format_RGB32);
}

// The program's handlers, with the canvas's repaint event bound to a recorder in place of
// the small label's double-click handler, which these tests never trigger.
struct RepaintRecorder {
    // Counts repaint events that reach the recorder. Tests reset it to zero after setup.
    int calls = 0;
    // Arguments of the most recent repaint event; tests read its x and y.
    EventArgs last;
    // Optional work run inside the repaint handler before it returns.
    std::function<void()> onRepaint;
    // A copy of the program's records, of which only the canvas record is changed.
    std::vector<ControlRecord> records;
    // The canvas's new bindings. This is a member so the vector lives as long as the recorder.
    std::vector<EventBinding> events;
    WindowTemplate windowTemplate;

    // Replaces the canvas record's events with one binding: the repaint event to the
    // loadSmallPicture handler name, which table() routes to the recorder.
    RepaintRecorder() {
        const auto& original = mainWindowTemplate().records;
        records.assign(original.begin(), original.end());
        for (ControlRecord& record : records) {
            if (record.id == kCanvas) {
                events.push_back({drawpanel::kRepaint, handler::loadSmallPicture});
                record.events = events;
            }
        }
        windowTemplate.records = records;
    }

    // The returned table captures this, so the recorder must outlive the window loaded with it.
    HandlerTable table() {
        return [this](HandlerName name) -> EventHandler {
            // Every other name resolves to the program's real handler.
            if (name != handler::loadSmallPicture) {
                return program::programHandler(name);
            }
            return [this](const EventArgs& args) {
                ++calls;
                last = args;
                if (onRepaint) {
                    onRepaint();
                }
                // Delivers the event to the canvas like any other handler result.
                return EventResult::deliver;
            };
        };
    }
};

}  // namespace

class MergeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::usePlainStyle(); }
    // There is no init slot: each test loads its own window, some with the recorder's table and
    // template.
    void cleanup() { testing::closeProgramWindow(); }

    void mergeStraightAfterStart();
    void composite_data();
    void composite();
    void iconDrawnThroughItsMask_data();
    void iconDrawnThroughItsMask();
    void monochromePcxInBrushAndBackgroundColours();
    void undecodableLargePictureKeepsTheEarlierOne_data();
    void undecodableLargePictureKeepsTheEarlierOne();
    void repaintClearsTheMerge_data();
    void repaintClearsTheMerge();
    void repaintKeepingContentsKeepsTheMerge();
    void partialRepaintClearsOnlyItsAreaAndRaisesTheEvent();
    void drawFromTheRepaintEventStaysInTheRepaintedArea();
    void grabbingTheWindowKeepsTheCanvas();
    void drawOnCanvasAtTheEdges_data();
    void drawOnCanvasAtTheEdges();
    void registryRules();
};

void MergeTest::mergeStraightAfterStart() {
    // Nothing is set on either box, so the merge uses the start-up pictures.
    testing::loadProgramWindow();
    QVERIFY2(firstDifference(canvasNow(), testing::filled(QSize(100, 100), face())).isEmpty(),
             "the canvas starts in the face colour");
    clickMerge();
    // Face colour everywhere, the built-in picture in columns 68 to 97 of rows 55 to 99; columns
    // 98 and 99 keep the face colour.
    const QImage expected = expectedCanvas(QImage(), builtInPicture());
    const QString held = firstDifference(canvasNow(), expected);
    QVERIFY2(held.isEmpty(), qPrintable(held));
    // The held pixels and the pixels on screen are checked separately, since one can change
    // without the other.
    const QString shown = firstDifference(testing::controlOnScreen(kCanvas), expected);
    QVERIFY2(shown.isEmpty(), qPrintable("on screen " + shown));
}

void MergeTest::composite_data() {
    QTest::addColumn<QImage>("large");
    QTest::addColumn<QImage>("small");
    QTest::addColumn<QImage>("expectedLarge");
    QTest::addColumn<QImage>("expectedSmall");
    QTest::addColumn<int>("tolerance");

    // These pictures already have the box sizes, so they are drawn pixel for pixel with tolerance
    // 0.
    const QImage large = patternImage(100, 100, 1);
    const QImage small = patternImage(30, 45, 2);
    QTest::newRow("100 × 100 and 30 × 45 pixel for pixel") << large << small << large << small << 0;

    // Each pair of columns holds one colour, so halving the width keeps that colour.
    const QImage wide = blockImage(200, 100, 2, 1, 3);
    QTest::newRow("200 × 100 squeezed to half its width")
        << wide << small << wide.scaled(100, 100, Qt::IgnoreAspectRatio, Qt::FastTransformation) << small << 1;

    // The 60 × 90 picture is halved in both directions to fit the 30 × 45 area.
    const QImage bigSmall = blockImage(60, 90, 2, 2, 4);
    QTest::newRow("60 × 90 small picture squeezed into 30 × 45")
        << large << bigSmall << large << bigSmall.scaled(30, 45, Qt::IgnoreAspectRatio, Qt::FastTransformation) << 1;
}

void MergeTest::composite() {
    QFETCH(QImage, large);
    QFETCH(QImage, small);
    QFETCH(QImage, expectedLarge);
    QFETCH(QImage, expectedSmall);
    QFETCH(int, tolerance);
    // Each row loads its own window, so earlier rows leave nothing behind.
    testing::loadProgramWindow();
    setPicture(kLargePictureBox, encoded(large, "BMP"));
    setPicture(kSmallPictureBox, encoded(small, "BMP"));
    clickMerge();
    const QImage expected = expectedCanvas(expectedLarge, expectedSmall);
    const QString held = firstDifference(canvasNow(), expected, tolerance);
    QVERIFY2(held.isEmpty(), qPrintable(held));
    // The screen is compared with the held pixels, not with the expectation, so a mismatch there
    // points at painting rather than merging.
    const QString shown = firstDifference(testing::controlOnScreen(kCanvas), canvasNow());
    QVERIFY2(shown.isEmpty(), qPrintable("the screen differs from the held pixels " + shown));
    // A second merge with the same pictures shows the same.
    clickMerge();
    QVERIFY(firstDifference(canvasNow(), expected, tolerance).isEmpty());
}

void MergeTest::iconDrawnThroughItsMask_data() {
    QTest::addColumn<bool>("earlierMerge");
    QTest::newRow("over the background") << false;
    QTest::newRow("over an earlier merge") << true;
}

void MergeTest::iconDrawnThroughItsMask() {
    QFETCH(bool, earlierMerge);
    testing::loadProgramWindow();
    // The earlier picture is only drawn in the row that merges twice.
    const QImage earlier = patternImage(100, 100, 5);
    if (earlierMerge) {
        setPicture(kLargePictureBox, encoded(earlier, "BMP"));
        clickMerge();
    }
    setPicture(kLargePictureBox, test::halfTransparentIcon(test::kIconType));
    clickMerge();
    const QImage canvas = canvasNow();
    // The icon is enlarged to 100 × 100: its transparent left half covers columns 0 to 49.
    // Columns near the edge between the halves blend as the scaling smooths the mask.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Skips the small picture's area and columns 41 to 59, where the scaled mask blends.
            if (kSmallArea.contains(x, y) || (x > 40 && x < 60)) {
                continue;
            }
            // Right of the band the icon is opaque red. Left of it the canvas keeps what lay
            // beneath: at (10, 10) that is earlier.pixel(10, 10) after an earlier merge, and
            // otherwise the face colour.
            const QRgb expected = x >= 60 ? qRgb(255, 0, 0) : (earlierMerge ? earlier.pixel(x, y) : face());
            if (canvas.pixel(x, y) != expected) {
                // The test fails at the first wrong pixel, reporting its coordinates and its value
                // in hex.
                QFAIL(qPrintable(QStringLiteral("at (%1, %2): #%3").arg(x).arg(y).arg(canvas.pixel(x, y), 0, 16)));
            }
        }
    }
    // The icon's transparency does not affect the small picture drawn after it.
    QVERIFY(firstDifference(canvas.copy(kSmallArea), builtInPicture()).isEmpty());
}

void MergeTest::monochromePcxInBrushAndBackgroundColours() {
    testing::loadProgramWindow();
    // For example, (5, 5) gives 0 + 0, even, so bit 0 and white; (15, 5) gives 1 + 0, odd, so bit
    // 1 and the face colour.
    setPicture(kLargePictureBox, test::makeMonochromePcx(100, 100, pcxBitAt));
    clickMerge();
    // 0 bits take the brush colour, white; 1 bits the background colour, the face colour.
    QImage expected(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            expected.setPixel(x, y, pcxBitAt(x, y) ? face() : qRgb(255, 255, 255));
        }
    }
    const QString difference = firstDifference(canvasNow(), expectedCanvas(expected, builtInPicture()));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Three inputs that do not decode: a PNG, a BMP holding only its first half, and no bytes at all.
void MergeTest::undecodableLargePictureKeepsTheEarlierOne_data() {
    QTest::addColumn<QByteArray>("bytes");
    const ByteBuffer png = encoded(patternImage(100, 100, 6), "PNG");
    const ByteBuffer bmp = encoded(patternImage(100, 100, 6), "BMP");
    QTest::newRow("PNG") << QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<int>(png.size()));
    QTest::newRow("BMP cut off in its pixels")
        << QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<int>(bmp.size() / 2));
    QTest::newRow("no picture") << QByteArray();
}

void MergeTest::undecodableLargePictureKeepsTheEarlierOne() {
    QFETCH(QByteArray, bytes);
    testing::loadProgramWindow();
    const QImage first = patternImage(100, 100, 7);
    setPicture(kLargePictureBox, encoded(first, "BMP"));
    // The first merge puts a decodable large picture on the canvas.
    clickMerge();
    // The large box now holds bytes that are no picture; the small one a new picture.
    setPicture(kLargePictureBox, ByteBuffer(bytes.begin(), bytes.end()));
    const QImage small = patternImage(30, 45, 8);
    setPicture(kSmallPictureBox, encoded(small, "BMP"));
    // The second merge still draws the new small picture, but the large one stays as left by the
    // first merge.
    clickMerge();
    const QString difference = firstDifference(canvasNow(), expectedCanvas(first, small));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Each row is one way of causing a repaint, chosen by number in the switch below.
void MergeTest::repaintClearsTheMerge_data() {
    QTest::addColumn<int>("cause");
    QTest::newRow("an update of the canvas") << 0;
    QTest::newRow("hidden and shown again") << 1;
    QTest::newRow("resized and back") << 2;
    QTest::newRow("the window hidden and shown again") << 3;
    QTest::newRow("the window's updates held and let go") << 4;
}

void MergeTest::repaintClearsTheMerge() {
    QFETCH(int, cause);
    // Generate writes into the current folder, so it is pointed at a temporary folder that is
    // removed when the test ends.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir::setCurrent(folder.path()));
    testing::loadProgramWindow();
    setPicture(kLargePictureBox, encoded(patternImage(100, 100, 9), "BMP"));
    clickMerge();
    // The merge must first have changed the canvas, or clearing it would prove nothing.
    QVERIFY(!firstDifference(canvasNow(), testing::filled(QSize(100, 100), face())).isEmpty());

    Control& canvas = testing::control(kCanvas);
    Control& window = testing::control(kMainWindow);
    switch (cause) {
        case 0:
            canvas.update();
            break;
        case 1:
            canvas.hide();
            QVERIFY(testing::handleEventsPostedSoFar());
            canvas.show();
            break;
        case 2:
            canvas.resize(50, 50);
            QVERIFY(testing::handleEventsPostedSoFar());
            canvas.resize(100, 100);
            break;
        case 3:
            window.hide();
            QVERIFY(testing::handleEventsPostedSoFar());
            window.show();
            // Waits until the desktop shows the window again, so its repaint has happened.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            break;
        case 4:
            // Turning updates back on makes Qt repaint the widget and its children.
            window.setUpdatesEnabled(false);
            window.setUpdatesEnabled(true);
            break;
    }
    const QImage background = testing::filled(QSize(100, 100), face());
    // QTRY is used because repaints arrive through the event loop.
    QTRY_VERIFY2(firstDifference(canvasNow(), background).isEmpty(), "the held pixels are not the background");
    QTRY_VERIFY2(firstDifference(testing::controlOnScreen(kCanvas), background).isEmpty(),
                 "the screen does not show the background");

    // An export now holds the background only.
    const QImage exported = clickGenerateAndRead(QDir(folder.path()));
    QVERIFY(!exported.isNull());
    const QString difference = firstDifference(exported, testing::filled(QSize(100, 100), face()));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Letting a window's updates go asks each control in it to repaint. A repaint of the window
// for its frame's sake straight after, as when the desktop's maximise is handed back, shows
// the merge as it was and raises no repaint event; an update of the canvas then clears it as
// before.
void MergeTest::repaintKeepingContentsKeepsTheMerge() {
    RepaintRecorder recorder;
    // The recorder's table and template replace the program's defaults for this window.
    testing::loadProgramWindow(recorder.table(), recorder.windowTemplate);
    const QImage large = patternImage(100, 100, 13);
    setPicture(kLargePictureBox, encoded(large, "BMP"));
    clickMerge();
    QVERIFY(testing::handleEventsPostedSoFar());
    // Repaints during setup are forgotten, so only the steps below are counted.
    recorder.calls = 0;

    Control& window = testing::control(kMainWindow);
    window.setUpdatesEnabled(false);
    window.setUpdatesEnabled(true);
    // This call comes straight after updates are let go, and the test expects it to absorb their
    // repaint with no event raised.
    ui::repaintKeepingContents(window);
    QVERIFY(testing::handleEventsPostedSoFar());
    QCOMPARE(recorder.calls, 0);
    const QImage expected = expectedCanvas(large, builtInPicture());
    const QString held = firstDifference(canvasNow(), expected);
    QVERIFY2(held.isEmpty(), qPrintable(held));
    const QString shown = firstDifference(testing::controlOnScreen(kCanvas), expected);
    QVERIFY2(shown.isEmpty(), qPrintable("on screen " + shown));

    // A plain update afterwards raises exactly one repaint event and clears the canvas as usual.
    testing::control(kCanvas).update();
    QTRY_COMPARE(recorder.calls, 1);
    const QImage background = testing::filled(QSize(100, 100), face());
    QVERIFY(firstDifference(canvasNow(), background).isEmpty());
    QTRY_VERIFY(firstDifference(testing::controlOnScreen(kCanvas), background).isEmpty());
}

void MergeTest::partialRepaintClearsOnlyItsAreaAndRaisesTheEvent() {
    RepaintRecorder recorder;
    testing::loadProgramWindow(recorder.table(), recorder.windowTemplate);
    // The canvas's first showing raises the event at least once.
    QVERIFY(recorder.calls >= 1);  // the first showing
    const QImage large = patternImage(100, 100, 10);
    setPicture(kLargePictureBox, encoded(large, "BMP"));
    recorder.calls = 0;
    clickMerge();
    QVERIFY(testing::handleEventsPostedSoFar());
    QCOMPARE(recorder.calls, 0);  // drawing raises no repaint

    const QRect area(10, 20, 30, 5);
    // Only a 30 × 5 strip is invalidated: columns 10 to 39, rows 20 to 24.
    testing::control(kCanvas).update(area);
    QTRY_COMPARE(recorder.calls, 1);
    QVERIFY(testing::handleEventsPostedSoFar());
    // Checked again after draining events, so the partial update raised exactly one event.
    QCOMPARE(recorder.calls, 1);
    // The event carries the top-left of the repainted area, here (10, 20).
    QCOMPARE(recorder.last.x, area.left());
    QCOMPARE(recorder.last.y, area.top());
    QImage expected = expectedCanvas(large, builtInPicture());
    // Only the strip returns to the face colour; the rest of the merge stays.
    QPainter(&expected).fillRect(area, QColor::fromRgb(face()));
    const QString difference = firstDifference(canvasNow(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(firstDifference(testing::controlOnScreen(kCanvas), expected).isEmpty());
}

void MergeTest::drawFromTheRepaintEventStaysInTheRepaintedArea() {
    RepaintRecorder recorder;
    testing::loadProgramWindow(recorder.table(), recorder.windowTemplate);
    const QImage picture = patternImage(100, 100, 11);
    const ui::PictureHandle handle = ui::loadPicture(encoded(picture, "BMP"));
    QVERIFY(handle != ui::kNoPicture);
    // The handler draws over the whole canvas, and the test expects only the repainted area to
    // change.
    recorder.onRepaint = [handle] { ui::drawOnCanvas(kMainWindow, kCanvas, handle, 0, 0, 100, 100); };

    // Area (40, 40, 20, 10) covers columns 40 to 59 and rows 40 to 49. The rest keeps the face
    // colour, since nothing was merged.
    const QRect area(40, 40, 20, 10);
    const int callsBefore = recorder.calls;
    testing::control(kCanvas).update(area);
    QTRY_COMPARE(recorder.calls, callsBefore + 1);
    QVERIFY(testing::handleEventsPostedSoFar());
    // Released only after the event is handled, since the handler draws with this handle.
    ui::releasePicture(handle);
    QImage expected = testing::filled(QSize(100, 100), face());
    QPainter(&expected).drawImage(area.topLeft(), picture.copy(area));
    const QString held = firstDifference(canvasNow(), expected);
    QVERIFY2(held.isEmpty(), qPrintable(held));
    const QString shown = firstDifference(testing::controlOnScreen(kCanvas), expected);
    QVERIFY2(shown.isEmpty(), qPrintable("on screen " + shown));
}

void MergeTest::grabbingTheWindowKeepsTheCanvas() {
    testing::loadProgramWindow();
    const QImage large = patternImage(100, 100, 12);
    setPicture(kLargePictureBox, encoded(large, "BMP"));
    clickMerge();
    const QImage expected = expectedCanvas(large, builtInPicture());
    // Rendering the window into an image is no repaint of the screen.
    const QImage grabbed = testing::grabProgramWindow();
    // The canvas's origin in window coordinates, used to cut its 100 × 100 square from the grab.
    const QPoint at = testing::inWindow(kCanvas, {0, 0});
    QVERIFY(firstDifference(grabbed.copy(QRect(at, QSize(100, 100))), expected).isEmpty());
    QVERIFY(testing::handleEventsPostedSoFar());
    // After the grab, both the held pixels and the screen still show the merge.
    QVERIFY(firstDifference(canvasNow(), expected).isEmpty());
    QVERIFY(firstDifference(testing::controlOnScreen(kCanvas), expected).isEmpty());
}

void MergeTest::drawOnCanvasAtTheEdges_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QRect>("drawn");
    // -1 for width and height means the picture's natural 10 × 10 size.
    QTest::newRow("natural size for -1") << 5 << 6 << -1 << -1 << true << QRect(5, 6, 10, 10);
    // Clipping at the top left: x from −5 to 4 shows columns 0 to 4, and y from −3 to 6 shows rows
    // 0 to 6, giving a 5 × 7 rectangle. At the bottom right, 95 to 104 shows 5 columns and 97 to
    // 106 shows 3 rows.
    QTest::newRow("cut off at the top left") << -5 << -3 << 10 << 10 << true << QRect(0, 0, 5, 7);
    QTest::newRow("cut off at the bottom right") << 95 << 97 << 10 << 10 << true << QRect(95, 97, 5, 3);
    QTest::newRow("wholly outside") << 100 << 0 << 10 << 10 << true << QRect();
    QTest::newRow("zero width") << 10 << 10 << 0 << 10 << true << QRect();
    QTest::newRow("negative height") << 10 << 10 << 10 << -7 << true << QRect();
    // Sizes that overflow int when added to the position must draw nothing.
    QTest::newRow("largest coordinates") << INT_MAX << INT_MAX << INT_MAX << INT_MAX << true << QRect();
    QTest::newRow("smallest coordinates") << INT_MIN << INT_MIN << INT_MAX << INT_MAX << true << QRect();
    // This row passes kNoPicture instead of a loaded handle.
    QTest::newRow("handle 0") << 0 << 0 << 100 << 100 << false << QRect();
}

void MergeTest::drawOnCanvasAtTheEdges() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, registered);
    QFETCH(QRect, drawn);
    testing::loadProgramWindow();
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    // A solid red 10 × 10 picture, so drawn pixels can be checked against a filled rectangle.
    const ui::PictureHandle handle = registered ? ui::loadPicture(encoded(red, "BMP")) : ui::kNoPicture;
    ui::drawOnCanvas(kMainWindow, kCanvas, handle, x, y, width, height);
    // Releasing kNoPicture is ignored, as registryRules shows.
    ui::releasePicture(handle);
    QImage expected = testing::filled(QSize(100, 100), face());
    // A null QRect fills nothing, leaving the face colour everywhere.
    QPainter(&expected).fillRect(drawn, Qt::red);
    const QString difference = firstDifference(canvasNow(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(firstDifference(testing::controlOnScreen(kCanvas), expected).isEmpty());
}

void MergeTest::registryRules() {
    ui::PictureRegistry& registry = ui::pictureRegistry();
    QCOMPARE(registry.size(), std::size_t{0});
    const ByteBuffer bmp = encoded(patternImage(4, 4, 13), "BMP");
    // Empty bytes and a PNG both give kNoPicture and register nothing.
    QCOMPARE(ui::loadPicture({}), ui::kNoPicture);
    QCOMPARE(ui::loadPicture(encoded(patternImage(4, 4, 13), "PNG")), ui::kNoPicture);
    QCOMPARE(registry.size(), std::size_t{0});

    // The same bytes loaded twice are two pictures, each decoded afresh.
    const ui::PictureHandle first = ui::loadPicture(bmp);
    const ui::PictureHandle second = ui::loadPicture(bmp);
    // Loading the same bytes twice gives two distinct live handles.
    QVERIFY(first != ui::kNoPicture && second != ui::kNoPicture && first != second);
    QVERIFY(registry.contains(first) && registry.contains(second));
    QVERIFY(!registry.contains(ui::kNoPicture));
    QCOMPARE(registry.size(), std::size_t{2});

    ui::releasePicture(first);
    ui::releasePicture(first);  // no longer held: ignored
    // Releasing kNoPicture is also ignored and leaves the second picture held.
    ui::releasePicture(ui::kNoPicture);
    QVERIFY(!registry.contains(first));
    QVERIFY(registry.contains(second));

    // The end of the run frees what is still held, in this run and in the next.
    endRun();
    // endRun empties the registry even while a picture is still held.
    QCOMPARE(registry.size(), std::size_t{0});
    // The registry accepts pictures again after endRun, and a second endRun empties it again.
    QVERIFY(ui::loadPicture(bmp) != ui::kNoPicture);
    endRun();
    QCOMPARE(registry.size(), std::size_t{0});
}

// Same entry point as the other test: creates the application and runs every slot.
QTEST_MAIN(MergeTest)
#include "merge_test.moc"
