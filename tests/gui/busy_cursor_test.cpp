// The busy cursor shows while a picture box decodes and while a merge runs, and is gone
// afterwards, however the work ended; it never shows while the user works in the dialog. The
// guard's observer looks at the work from inside: what the box or the canvas shows just after
// the cursor went up and just before it comes down.

#include "platform/busy_cursor.h"
#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "tests/gui/support/dialog_driver.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/program_driver.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/draw_panel.h"
#include "ui/kinds/pic_box.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>
#include <vector>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using testing::asByteBuffer;
using testing::encodedData;
using testing::patternImage;
using ui::PicBox;

namespace {

// The shape of the cursor the application puts over every window now; ArrowCursor for none.
Qt::CursorShape overrideShape() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}

// What the observer saw: each time the cursor went up or down, and what the work had done then.
struct Sighting {
    bool shown = false;
    Qt::CursorShape shape = Qt::ArrowCursor;
    bool done = false;
};

class Watch {
public:
    explicit Watch(std::function<bool()> done) : m_done(std::move(done)) {
        platform::setBusyCursorObserver(
            [this](bool shown) { m_seen.push_back({.shown = shown, .shape = overrideShape(), .done = m_done()}); });
    }
    ~Watch() { platform::setBusyCursorObserver({}); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    [[nodiscard]] const std::vector<Sighting>& seen() const { return m_seen; }

private:
    std::function<bool()> m_done;
    std::vector<Sighting> m_seen;
};

PicBox& box(ControlId id) { return *qobject_cast<PicBox*>(&testing::control(id)); }

}  // namespace

class BusyCursorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::usePlainStyle(); }
    void cleanup();

    void guardPutsTheCursorBackHoweverItEnds();
    void showsWhileABoxDecodes_data();
    void showsWhileABoxDecodes();
    void showsWhileTheMergeRuns();
    void neverShowsWhileTheDialogIsUp();
};

void BusyCursorTest::cleanup() {
    testing::closeProgramWindow();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void BusyCursorTest::guardPutsTheCursorBackHoweverItEnds() {
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    {
        const platform::BusyCursor outer;
        QCOMPARE(overrideShape(), Qt::WaitCursor);
        {
            const platform::BusyCursor inner;
            QCOMPARE(overrideShape(), Qt::WaitCursor);
        }
        QCOMPARE(overrideShape(), Qt::WaitCursor);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // Work that fails with an exception takes the cursor down on its way out.
    try {
        const platform::BusyCursor busy;
        throw std::runtime_error("the work failed");
    } catch (const std::runtime_error&) {
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
}

void BusyCursorTest::showsWhileABoxDecodes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("decodes");
    // Big enough that decoding and shrinking take a while.
    const QByteArray photo = encodedData(patternImage(3000, 2000, 1), "JPEG", 95);
    QTest::newRow("a 3000 × 2000 JPEG") << photo << true;
    QTest::newRow("the same JPEG cut in half") << photo.left(photo.size() / 2) << true;
    QTest::newRow("a JPEG whose headers run into garbage: no picture")
        << photo.left(600) + QByteArray(photo.size() - 600, '\x5a') << false;
    QTest::newRow("a BMP header claiming more than the file holds")
        << encodedData(patternImage(2000, 2000, 2), "BMP").left(4096) << false;
    QTest::newRow("a PNG, not read") << encodedData(patternImage(300, 300, 3), "PNG") << false;
    QTest::newRow("bytes that are no picture") << QByteArray(100000, '\x01') << false;
}

void BusyCursorTest::showsWhileABoxDecodes() {
    QFETCH(QByteArray, file);
    QFETCH(bool, decodes);
    testing::loadProgramWindow();
    PicBox& large = box(kLargePictureBox);
    {
        const Watch watch([&] { return large.showing() != PicBox::Showing::nothing; });
        ui::setProperty(kMainWindow, kLargePictureBox, picbox::picture, asByteBuffer(file));
        // Up once before the decode, down once after it, the busy cursor in between.
        QCOMPARE(watch.seen().size(), std::size_t{2});
        QVERIFY(watch.seen()[0].shown);
        QCOMPARE(watch.seen()[0].shape, Qt::WaitCursor);
        QVERIFY(!watch.seen()[0].done);
        QVERIFY(!watch.seen()[1].shown);
        QCOMPARE(watch.seen()[1].shape, Qt::WaitCursor);
        QCOMPARE(watch.seen()[1].done, decodes);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(large.showing(), decodes ? PicBox::Showing::picture : PicBox::Showing::nothing);

    // A box given no bytes decodes nothing and shows no busy cursor.
    const Watch watch([] { return false; });
    ui::setProperty(kMainWindow, kLargePictureBox, picbox::picture, ByteBuffer());
    QVERIFY(watch.seen().empty());
}

void BusyCursorTest::showsWhileTheMergeRuns() {
    testing::loadProgramWindow();
    ui::setProperty(kMainWindow, kLargePictureBox, picbox::picture,
                    asByteBuffer(encodedData(patternImage(2000, 2000, 4), "JPEG", 90)));
    auto& canvas = static_cast<ui::DrawPanel&>(testing::control(kCanvas));
    QVERIFY(canvas.showsOnlyBackground());
    const Watch watch([&] { return !canvas.showsOnlyBackground(); });
    Control& window = testing::control(kMainWindow);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, testing::inWindow(kMergeButton, {50, 20}));
    QTRY_COMPARE(watch.seen().size(), std::size_t{2});
    QVERIFY(watch.seen()[0].shown);
    QCOMPARE(watch.seen()[0].shape, Qt::WaitCursor);
    QVERIFY2(!watch.seen()[0].done, "the canvas was drawn on before the cursor went up");
    QVERIFY(!watch.seen()[1].shown);
    QVERIFY2(watch.seen()[1].done, "the cursor came down before the canvas was drawn on");
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void BusyCursorTest::neverShowsWhileTheDialogIsUp() {
    testing::loadProgramWindow();
    const QString path = QDir::temp().filePath(QStringLiteral("tessvane-busy-cursor-test.bmp"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encodedData(patternImage(100, 100, 5), "BMP"));
    }
    const QString savedCurrent = QDir::currentPath();
    bool busyInDialog = true;
    testing::FileDialogDriver driver;
    driver.whileOpen([&](QFileDialog&) { busyInDialog = QApplication::overrideCursor() != nullptr; }).choose(path);
    const Watch watch([&] { return box(kLargePictureBox).showing() == PicBox::Showing::picture; });
    QTest::mouseDClick(testing::control(kMainWindow).windowHandle(), Qt::LeftButton, {},
                       testing::inWindow(kLargePictureLabel, {50, 50}));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QVERIFY(!busyInDialog);
    // The decode after the dialog still shows it.
    QCOMPARE(watch.seen().size(), std::size_t{2});
    QVERIFY(watch.seen()[1].done);
    QFile::remove(path);
    QDir::setCurrent(savedCurrent);
}

QTEST_MAIN(BusyCursorTest)
#include "busy_cursor_test.moc"
