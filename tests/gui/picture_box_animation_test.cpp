// Still and animated GIFs in the picture boxes on the program's window: a still one needs no
// thread, an animated one plays and loops on its thread, and the thread ends when another
// picture comes, when playAnimation is turned off and when the window closes.

#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/picture_box_pictures.h"
#include "tests/gui/program_driver/program_driver.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/pic_box.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <cstdint>
#include <initializer_list>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using namespace tessvane::testing;
using ui::PicBox;

namespace {

// Threads of this process that bear its own name: the main thread, each std::jthread it
// starts, since a new thread inherits the name, and any helper thread a sanitizer runs. Qt
// names the threads it starts after their class.
int threadsOfOwnName() {
    const auto nameOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray own = nameOf(QStringLiteral("/proc/self/comm"));
    int same = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        same += nameOf(tasks.filePath(task + QStringLiteral("/comm"))) == own ? 1 : 0;
    }
    return same;
}

// Counted before any window is loaded; only the animations start more of them afterwards.
int& threadsOfOwnNameAtStart() {
    static int count = 0;
    return count;
}

int animationThreads() { return threadsOfOwnName() - threadsOfOwnNameAtStart(); }

// Whether the count of animation threads comes down to count: a joined thread is listed until
// the system has wholly released it, a moment after the join. Handles no events meanwhile, so
// no paint starts another animation; gives up after a wait far beyond that moment.
bool animationThreadsDropTo(int count) {
    const QDeadlineTimer deadline(20000);
    while (animationThreads() != count) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::yieldCurrentThread();
    }
    return true;
}

// The colours a box's corner has shown, each change noted once, looked at on every call.
class ColourTrail {
public:
    explicit ColourTrail(ControlId box) : m_box(box) {}

    ColourTrail& look() {
        const QRgb now = cornerOnScreen(m_box);
        if (m_seen.isEmpty() || m_seen.back() != now) {
            m_seen.push_back(now);
        }
        return *this;
    }

    // Whether the colours were shown in this order, other colours in between allowed.
    [[nodiscard]] bool showed(std::initializer_list<QRgb> order) const {
        auto wanted = order.begin();
        for (const QRgb seen : m_seen) {
            if (wanted != order.end() && seen == *wanted) {
                ++wanted;
            }
        }
        return wanted == order.end();
    }

    // Looks once every event already posted has been handled and what it asked for painted. An
    // animation whose thread has ended can have left nothing else behind: the frame notices it
    // posted before it ended are all among them, so no sleep is needed to see that none of its
    // frames comes back.
    ColourTrail& lookAfterWhatIsPending() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return look();
    }

    [[nodiscard]] bool everShowed(QRgb colour) const { return m_seen.contains(colour); }

    [[nodiscard]] QByteArray describe() const {
        QStringList names;
        for (const QRgb seen : m_seen) {
            names << hex(seen);
        }
        return QStringLiteral("shown: %1").arg(names.join(QStringLiteral(" "))).toUtf8();
    }

private:
    ControlId m_box;
    QList<QRgb> m_seen;
};

// Waits until the box's animation has shown its first frames, red and then green.
bool playingPastGreen(ControlId box) {
    ColourTrail trail(box);
    return QTest::qWaitFor([&] { return trail.look().showed({kRed, kGreen}); }, 20000);
}

}  // namespace

class PictureBoxAnimationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        platform::usePlainStyle();
        threadsOfOwnNameAtStart() = threadsOfOwnName();
    }
    void cleanup() { testing::closeProgramWindow(); }

    void stillGifWithoutAThread_data();
    void stillGifWithoutAThread();
    void animatedGifPlaysAndLoops();
    void animationFrameShownAsComposed_data();
    void animationFrameShownAsComposed();
    void anotherPictureStopsTheAnimation_data();
    void anotherPictureStopsTheAnimation();
    void playAnimationOffShowsTheFirstImageStill_data();
    void playAnimationOffShowsTheFirstImageStill();
    void closingTheWindowEndsTheAnimations_data();
    void closingTheWindowEndsTheAnimations();
};

void PictureBoxAnimationTest::stillGifWithoutAThread_data() {
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<QPoint>("screenAt");  // where the logical screen's top-left corner lies in the box
    // A 20 × 10 logical screen with one 8 × 4 image placed at (5, 3): shown still, the image
    // goes to the screen's top-left corner, and the screen's size is the picture's.
    QTest::newRow("mode 0: at the box's corner") << 0 << QPoint(0, 0);
    QTest::newRow("mode 2: the logical screen centred") << 2 << QPoint(40, 45);
}

void PictureBoxAnimationTest::stillGifWithoutAThread() {
    QFETCH(int, displayMode);
    QFETCH(QPoint, screenAt);
    const IndexedPicture image = indexedPattern(8, 4);
    const ByteBuffer gif =
        gifBytes(QSize(20, 10), image.colours, {{.area = QRect(5, 3, 8, 4), .indices = image.indices}});
    testing::loadProgramWindow();
    ui::setProperty(kMainWindow, kLargePictureBox, picbox::displayMode, std::int32_t{displayMode});
    setPicture(kLargePictureBox, gif);
    PicBox& box = picBox(kLargePictureBox);
    (void)box.grab();  // painted once: an animation would start here
    QCoreApplication::processEvents();
    QCOMPARE(box.showing(), PicBox::Showing::stillGif);
    QVERIFY(box.gifAnimation() == nullptr);
    QVERIFY(animationThreadsDropTo(0));

    // The rest of the logical screen shows what the format leaves open; outside it, the
    // background.
    QImage expected = filled(QSize(100, 100), kBackground, QImage::Format_ARGB32);
    fillArea(expected, QRect(screenAt, QSize(20, 10)), kAnyColour);
    QPainter(&expected).drawImage(screenAt, image.image());
    const QString difference = firstDifferenceOn(boxAlone(kLargePictureBox), expected, faceColour());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// An animated GIF holds its thread back until the box is first painted, then plays its frames
// one after another and starts again after the last.
void PictureBoxAnimationTest::animatedGifPlaysAndLoops() {
    testing::loadProgramWindow();
    QVERIFY(animationThreadsDropTo(0));
    setPicture(kLargePictureBox, redGreenBlueGif());
    PicBox& box = picBox(kLargePictureBox);
    QCOMPARE(box.showing(), PicBox::Showing::animatedGif);
    const animation::GifAnimation* playing = box.gifAnimation();
    QVERIFY(playing != nullptr);
    QVERIFY2(!playing->started(), "no thread before the box is painted");
    QCOMPARE(animationThreads(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(playing->started(), 5000);
    QCOMPARE(playing->state(), animation::GifAnimation::State::running);
    QCOMPARE(animationThreads(), 1);
    ColourTrail trail(kLargePictureBox);
    QTRY_VERIFY2_WITH_TIMEOUT(trail.look().showed({kRed, kGreen, kBlue, kRed, kGreen}), trail.describe().constData(),
                              30000);
    QVERIFY2(trail.showed({kRed, kGreen, kBlue}) && !trail.everShowed(kWhite), trail.describe().constData());

    // All the while one animation, one thread, and the bytes as they were given.
    QCOMPARE(box.gifAnimation(), playing);
    QCOMPARE(animationThreads(), 1);
    QCOMPARE(pictureOf(kLargePictureBox), redGreenBlueGif());
}

void PictureBoxAnimationTest::animationFrameShownAsComposed_data() {
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("border");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QImage>("expected");
    const QSize large(100, 100);
    const auto pattern = [](QSize screen) { return indexedPattern(screen.width(), screen.height()).image(); };
    const auto placed = [&](QPoint at, QSize screen, int border = 0) {
        QImage image = filled(large, kAnyColour, QImage::Format_ARGB32);
        fillArea(image, QRect(border, border, 100 - 2 * border, 100 - 2 * border), kBackground);
        QPainter(&image).drawImage(at, pattern(screen));
        return image;
    };

    // Shown at its own size: pixel for pixel, wherever it lies.
    QTest::newRow("mode 1, a screen of the box's size") << 1 << 0 << large << pattern(large);
    QTest::newRow("mode 0, a smaller screen at the corner") << 0 << 0 << QSize(40, 20) << placed({0, 0}, {40, 20});
    QTest::newRow("mode 2, a smaller screen centred") << 2 << 0 << QSize(41, 21) << placed({29, 39}, {41, 21});
    QTest::newRow("mode 0, a larger screen cut at the box's edges")
        << 0 << 0 << QSize(150, 120) << pattern({150, 120}).copy(0, 0, 100, 100);
    QTest::newRow("mode 0 inside a two-pixel border") << 0 << 1 << QSize(40, 20) << placed({2, 2}, {40, 20}, 2);
    QTest::newRow("mode 0 inside a two-pixel border, a larger screen cut") << 0 << 1 << QSize(150, 120) << [&] {
        QImage image = filled(large, kAnyColour, QImage::Format_ARGB32);
        QPainter(&image).drawImage(QPoint(2, 2), pattern({150, 120}).copy(0, 0, 96, 96));
        return image;
    }();
    // Stretched or shrunk (no expected image): exactly as the same pixels shown still.
    QTest::newRow("mode 1, a smaller screen stretched") << 1 << 0 << QSize(50, 50) << QImage();
    QTest::newRow("mode 2, a larger screen shrunk and centred") << 2 << 0 << QSize(200, 100) << QImage();
    QTest::newRow("mode 1 inside a two-pixel border, a larger screen shrunk") << 1 << 1 << QSize(130, 170) << QImage();
}

// The frame on show is drawn from the composed image as it is, in the placement rectangle,
// over the background colour, the box's own painting and the screen alike.
void PictureBoxAnimationTest::animationFrameShownAsComposed() {
    QFETCH(int, displayMode);
    QFETCH(int, border);
    QFETCH(QSize, screen);
    QFETCH(QImage, expected);
    const IndexedPicture first = indexedPattern(screen.width(), screen.height());
    // The first frame stays for 10 s, long enough to be looked at; the second is all index 0.
    const ByteBuffer gif =
        gifBytes(screen, first.colours,
                 {{.area = QRect(QPoint(), screen), .indices = first.indices, .delayCentiseconds = 1000},
                  {.area = QRect(QPoint(), screen),
                   .indices = std::vector<std::uint8_t>(first.indices.size(), 0),
                   .delayCentiseconds = 1000}});
    testing::loadProgramWindow();
    ui::setProperty(kMainWindow, kLargePictureBox, picbox::displayMode, std::int32_t{displayMode});
    ui::setProperty(kMainWindow, kLargePictureBox, picbox::border, std::int32_t{border});
    if (expected.isNull()) {
        setPicture(kLargePictureBox, gifBytes(first));
        QCOMPARE(picBox(kLargePictureBox).showing(), PicBox::Showing::stillGif);
        expected = boxAlone(kLargePictureBox);
    }
    setPicture(kLargePictureBox, gif);
    PicBox& box = picBox(kLargePictureBox);
    QVERIFY(box.gifAnimation() != nullptr);
    const auto framesComposed = [&box] {
        std::uint64_t composed = 0;
        box.gifAnimation()->readFrame(
            [&](const animation::ComposedImage&, std::uint64_t frames) { composed = frames; });
        return composed;
    };
    QTRY_VERIFY_WITH_TIMEOUT(framesComposed() == 1, 10000);

    const QString painted = firstDifferenceOn(boxAlone(kLargePictureBox), expected, faceColour());
    QVERIFY2(painted.isEmpty(), qPrintable(painted));
    // The screen shows the same away from the label's text, once the frame's repaint is done.
    const QImage paintedNow = boxAlone(kLargePictureBox);
    for (const QPoint at : {QPoint(3, 3), QPoint(96, 3), QPoint(3, 96), QPoint(96, 96)}) {
        QTRY_COMPARE(hex(testing::controlOnScreen(kLargePictureBox).pixel(at)), hex(paintedNow.pixel(at)));
    }
    QCOMPARE(framesComposed(), std::uint64_t{1});  // still the first frame
}

void PictureBoxAnimationTest::anotherPictureStopsTheAnimation_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PicBox::Showing>("showing");
    QTest::addColumn<QRgb>("shown");  // kBackground: the face colour
    QTest::newRow("a BMP") << asByteArray(encoded(filled({100, 100}, kYellow, QImage::Format_ARGB32), "BMP"))
                           << PicBox::Showing::picture << kYellow;
    QTest::newRow("another animated GIF")
        << asByteArray(solidFramesGif({kCyan, kMagenta}, 20)) << PicBox::Showing::animatedGif << kMagenta;
    QTest::newRow("the same GIF again") << asByteArray(redGreenBlueGif()) << PicBox::Showing::animatedGif << kRed;
    QTest::newRow("bytes that do not decode")
        << asByteArray(encoded(filled({100, 100}, kYellow, QImage::Format_ARGB32), "PNG")) << PicBox::Showing::nothing
        << kBackground;
    QTest::newRow("no picture") << QByteArray() << PicBox::Showing::nothing << kBackground;
}

// Setting a picture over a playing animation stops its thread before returning; afterwards
// the new picture shows and none of the old frames ever comes back.
void PictureBoxAnimationTest::anotherPictureStopsTheAnimation() {
    QFETCH(QByteArray, bytes);
    QFETCH(PicBox::Showing, showing);
    QFETCH(QRgb, shown);
    testing::loadProgramWindow();
    setPicture(kLargePictureBox, redGreenBlueGif());
    QVERIFY(playingPastGreen(kLargePictureBox));
    QCOMPARE(animationThreads(), 1);

    setPicture(kLargePictureBox, asByteBuffer(bytes));
    QVERIFY(animationThreadsDropTo(0));
    PicBox& box = picBox(kLargePictureBox);
    QCOMPARE(box.showing(), showing);
    if (box.gifAnimation() != nullptr) {
        QVERIFY2(!box.gifAnimation()->started(), "the new animation waits for its first paint");
    }

    const QRgb expected = shown == kBackground ? faceColour() : shown;
    QTRY_COMPARE_WITH_TIMEOUT(hex(cornerOnScreen(kLargePictureBox)), hex(expected), 10000);
    const bool sameGif = bytes == asByteArray(redGreenBlueGif());
    ColourTrail trail(kLargePictureBox);
    trail.lookAfterWhatIsPending();
    if (!sameGif) {
        QVERIFY2(!trail.everShowed(kGreen) && !trail.everShowed(kBlue), trail.describe().constData());
    }
    QCOMPARE(animationThreads(), showing == PicBox::Showing::animatedGif ? 1 : 0);
}

void PictureBoxAnimationTest::playAnimationOffShowsTheFirstImageStill_data() {
    QTest::addColumn<bool>("whilePlaying");
    QTest::newRow("turned off before the GIF is set") << false;
    QTest::newRow("turned off while it plays") << true;
}

// With playAnimation off an animated GIF is decoded as a still picture, its first image; turned
// on again, the same bytes play.
void PictureBoxAnimationTest::playAnimationOffShowsTheFirstImageStill() {
    QFETCH(bool, whilePlaying);
    testing::loadProgramWindow();
    if (whilePlaying) {
        setPicture(kLargePictureBox, redGreenBlueGif());
        QVERIFY(playingPastGreen(kLargePictureBox));
    }
    ui::setProperty(kMainWindow, kLargePictureBox, picbox::playAnimation, false);
    if (!whilePlaying) {
        setPicture(kLargePictureBox, redGreenBlueGif());
    }
    PicBox& box = picBox(kLargePictureBox);
    QCOMPARE(box.showing(), PicBox::Showing::picture);
    QVERIFY(box.gifAnimation() == nullptr);
    QVERIFY(animationThreadsDropTo(0));
    QTRY_COMPARE_WITH_TIMEOUT(hex(cornerOnScreen(kLargePictureBox)), hex(kRed), 10000);
    ColourTrail trail(kLargePictureBox);
    trail.lookAfterWhatIsPending();
    QVERIFY2(!trail.everShowed(kGreen) && !trail.everShowed(kBlue), trail.describe().constData());
    QVERIFY(
        firstDifferenceOn(boxAlone(kLargePictureBox), filled({100, 100}, kRed, QImage::Format_ARGB32), 0).isEmpty());

    ui::setProperty(kMainWindow, kLargePictureBox, picbox::playAnimation, true);
    QCOMPARE(box.showing(), PicBox::Showing::animatedGif);
    QVERIFY(playingPastGreen(kLargePictureBox));
    QCOMPARE(animationThreads(), 1);
}

void PictureBoxAnimationTest::closingTheWindowEndsTheAnimations_data() {
    QTest::addColumn<bool>("both");
    QTest::newRow("one box playing") << false;
    QTest::newRow("both boxes playing") << true;
}

// Closing the window while animations play waits for their threads; none outlives its box.
void PictureBoxAnimationTest::closingTheWindowEndsTheAnimations() {
    QFETCH(bool, both);
    testing::loadProgramWindow();
    setPicture(kLargePictureBox, redGreenBlueGif());
    if (both) {
        setPicture(kSmallPictureBox, solidFramesGif({kRed, kGreen}, 2));
    }
    QVERIFY(playingPastGreen(kLargePictureBox));
    if (both) {
        QVERIFY(playingPastGreen(kSmallPictureBox));
    }
    QCOMPARE(animationThreads(), both ? 2 : 1);
    QPointer<PicBox> large(&picBox(kLargePictureBox));
    testing::closeProgramWindow();
    QVERIFY(large.isNull());
    QVERIFY(animationThreadsDropTo(0));
    // Frame notices the threads posted before they ended find no box and do nothing.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QTEST_MAIN(PictureBoxAnimationTest)
#include "picture_box_animation_test.moc"
