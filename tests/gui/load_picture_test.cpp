// Choosing pictures on the program's window: double-clicks on the labels over the boxes run the
// loading handlers, the open-file dialog is played as a person would, and each box then holds
// the chosen file's bytes and shows what they decode to. Cancelling rereads the file confirmed
// last; files that cannot be read or shown leave the box without a picture; the user is never
// shown a message.

#include "image/decode/decode_picture.h"
#include "platform/colours.h"
#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "tests/gui/support/dialog_driver.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/picture_folders.h"
#include "tests/gui/program_driver/program_driver.h"
#include "tests/support/fixture_file.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/pic_box.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/kinds/trans_label_kind.h"
#include "ui/runtime/shell.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <variant>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using testing::asByteArray;
using testing::asByteBuffer;
using testing::boxBytes;
using testing::dialogFileName;
using testing::encodedData;
using testing::filled;
using testing::firstDifference;
using testing::patternImage;
using testing::writeFile;
using ui::PicBox;

namespace {

// The window's face colour as a packed QRgb: the value a box with no picture is expected to show
// in every pixel, and the upper limit on brightness when checking the text drawn over an emptied
// box.
QRgb face() { return platform::faceColour().rgb(); }

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file
// compares the same as an empty one.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only for ids of PicBox controls, since qobject_cast returns null for any other kind of control.
PicBox::Showing boxShowing(ControlId box) { return qobject_cast<PicBox*>(&testing::control(box))->showing(); }

// The labels' texts away, so a box's pixels are the box's alone.
void hideLabelTexts() {
    setProperty(kMainWindow, kLargePictureLabel, translabel::text, std::string());
    setProperty(kMainWindow, kSmallPictureLabel, translabel::text, std::string());
}

// Sends the double-click to the main window's own window, at the point ten pixels right of and
// below the label's corner as mapped by testing::inWindow, so it reaches the handlers as a real
// click would.
void doubleClick(ControlId label) {
    Control& window = testing::control(kMainWindow);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, testing::inWindow(label, {10, 10}));
}

// Any label other than the large one maps to the small box, so only the two picture labels should
// be passed here.
ControlId boxUnder(ControlId label) { return label == kLargePictureLabel ? kLargePictureBox : kSmallPictureBox; }

// The on-screen sizes the tests expect: screenshots are compared against pictures of exactly these
// sizes.
QSize boxSize(ControlId box) { return box == kLargePictureBox ? QSize(100, 100) : QSize(30, 45); }

// The program's own decoding of a file as an image, for the kinds shown here.
QImage decodedImage(const QByteArray& data) {
    const ByteBuffer bytes = asByteBuffer(data);
    const std::optional<decode::DecodedPicture> picture = decode::decodePicture(bytes);
    if (!picture) {
        return {};
    }
    QImage image(picture->width, picture->height, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (const auto* rgb = std::get_if<decode::RgbPixels>(&picture->pixels)) {
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                // Three bytes per pixel with rows packed end to end: pixel (2, 1) of a 30-wide
                // picture starts at 3 * (1 * 30 + 2) = 96.
                const std::size_t at = 3 * (static_cast<std::size_t>(y) * picture->width + x);
                image.setPixel(x, y, qRgb(rgb->rgb[at], rgb->rgb[at + 1], rgb->rgb[at + 2]));
            }
        }
    } else if (const auto* indexed = std::get_if<decode::IndexedPixels>(&picture->pixels)) {
        // Each index in row-major order picks an entry of the colour table.
        for (int y = 0; y < indexed->height; ++y) {
            for (int x = 0; x < indexed->width; ++x) {
                const decode::Rgb colour =
                    indexed->colours[indexed->indices[static_cast<std::size_t>(y) * indexed->width + x]];
                image.setPixel(x, y, qRgb(colour.red, colour.green, colour.blue));
            }
        }
    } else {
        // Any other kind of pixels gives a null image, whose size then fails the caller's
        // comparison with the box.
        return {};
    }
    return image;
}

// A picture of four colours split at a quarter of its width and a third of its height; where
// the splits land in the box shows how it was stretched.
constexpr QRgb kQuarters[2][2] = {{qRgb(200, 30, 30), qRgb(30, 160, 40)}, {qRgb(40, 40, 210), qRgb(230, 200, 20)}};

// The splits use integer division: for 25 × 25 the top colours cover y < 8 (25 / 3) and the left
// ones x < 6 (25 / 4), so the split is not always at an exact fraction.
QImage quartersImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, kQuarters[y < size.height() / 3 ? 0 : 1][x < size.width() / 4 ? 0 : 1]);
        }
    }
    return image;
}

// An exclusive flock held by another program, the util-linux flock command, until let go.
class FlockInAnotherProgram {
public:
    // Runs flock with an exclusive lock on the path; under it a shell prints "locked" and becomes
    // cat, which waits on its standard input, so the lock lasts until that input is closed.
    // holding() is true only if the output starting with "locked" arrives within 20 seconds.
    explicit FlockInAnotherProgram(const QString& path) {
        // -o: the command run under the lock does not inherit it, so the lock ends with flock.
        m_process.start(QStringLiteral("flock"),
                        {QStringLiteral("-x"), QStringLiteral("-o"), path, QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("echo locked; exec cat")});
        m_holding = m_process.waitForReadyRead(20000) && m_process.readAll().startsWith("locked");
    }
    // Releasing in the destructor means an early return from a failed check still lets the lock
    // go.
    ~FlockInAnotherProgram() { letGo(); }
    FlockInAnotherProgram(const FlockInAnotherProgram&) = delete;
    FlockInAnotherProgram& operator=(const FlockInAnotherProgram&) = delete;

    [[nodiscard]] bool holding() const noexcept { return m_holding; }

    // Can be called more than once: after the first call the process is no longer running, so the
    // later calls only clear m_holding again.
    void letGo() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();  // cat ends, and flock with it
            // If the process has not ended after 20 seconds it is killed, which also ends the
            // lock.
            if (!m_process.waitForFinished(20000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
        m_holding = false;
    }

private:
    QProcess m_process;
    bool m_holding = false;
};

// Ways a chosen file fails to give a picture.
enum class Failure {
    png,
    notAPicture,
    truncatedBmp,
    emptyFile,
    // The two "Here" failures lock the file from this test process through a separate open of the
    // file, while the last one locks it from a separate process.
    writeLockHere,
    exclusiveFlockHere,
    exclusiveFlockInAnotherProgram
};

}  // namespace

// Lets Failure be the type of a QTest data column.
Q_DECLARE_METATYPE(Failure)

class LoadPictureTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test function.
    void initTestCase() { platform::usePlainStyle(); }
    void init();
    void cleanup();

    void firstCancelEverEmptiesTheSmallBox();
    void cancelRereadsTheFileConfirmedLast_data();
    void cancelRereadsTheFileConfirmedLast();
    void failedLoadsLeaveNoPictureAndSayNothing_data();
    void failedLoadsLeaveNoPictureAndSayNothing();
    void boxSizedPicturesShownPixelForPixel_data();
    void boxSizedPicturesShownPixelForPixel();
    void otherSizesStretchedOverTheBox_data();
    void otherSizesStretchedOverTheBox();
    void currentFolderFollowsTheChosenFile();

private:
    // The path of a file with this name in the pictures folder set up by m_folders.
    [[nodiscard]] QString inPictures(const QString& name) const { return m_folders.inPictures(name); }

    // Double-clicks the label and plays the dialog the handler opens with the driver's script.
    void load(ControlId label, testing::FileDialogDriver& driver) {
        // The driver's failure text is checked only after the double-click returns; a non-empty
        // text fails the test and is printed as the reason.
        doubleClick(label);
        QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    }
    // Scripts the dialog to confirm this path.
    void choose(ControlId label, const QString& path) {
        testing::FileDialogDriver driver;
        driver.choose(path);
        load(label, driver);
    }
    // Scripts the dialog to be dismissed without a choice.
    void cancel(ControlId label) {
        testing::FileDialogDriver driver;
        driver.cancel();
        load(label, driver);
    }

    testing::PictureFolders m_folders;
};

// Runs before each test function and sets up its folders afresh; cleanup runs after each one.
void LoadPictureTest::init() { m_folders.start(); }

void LoadPictureTest::cleanup() {
    // finish() returns the texts of any messages shown during the test.
    const QStringList messages = m_folders.finish();
    // Whatever happened, the user was never shown a message.
    QVERIFY2(messages.isEmpty(), qPrintable("shown: " + messages.join(QStringLiteral(", "))));
}

void LoadPictureTest::firstCancelEverEmptiesTheSmallBox() {
    // At the start the small box holds the built-in picture of 4194 bytes and shows it, while the
    // large box holds nothing, as the last check confirms.
    QCOMPARE(boxBytes(kSmallPictureBox).size(), std::size_t{4194});
    QCOMPARE(boxShowing(kSmallPictureBox), PicBox::Showing::picture);

    cancel(kSmallPictureLabel);
    // With no file ever confirmed the dialog opens with no name, and cancelling it empties the
    // box.
    QCOMPARE(dialogFileName(), QString());
    QVERIFY(boxBytes(kSmallPictureBox).empty());
    QCOMPARE(boxShowing(kSmallPictureBox), PicBox::Showing::nothing);

    // The background colour under the black "双击": every pixel the face colour or a grey
    // between it and black, some of them dark. The built-in picture's red and orange are gone.
    const auto backgroundAndText = [](const QImage& shown, QString& why) {
        // A spread above 12 between channels means a coloured pixel, and a grey more than 4 above
        // the face's means something lighter than the background; either fails at once. With a
        // face grey of 200, a pixel counts as dark text below 100 and fails above 204.
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                const int spread = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                                   std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                if (spread > 12 || qGray(pixel) > qGray(face()) + 4) {
                    why = QStringLiteral("#%1 at (%2, %3)").arg(pixel & 0xFFFFFF, 6, 16, QChar('0')).arg(x).arg(y);
                    return false;
                }
                dark += qGray(pixel) < qGray(face()) / 2 ? 1 : 0;
            }
        }
        why = QStringLiteral("no text");
        return dark > 0;
    };
    QString why;
    // QTRY retries until the box has been repainted; why holds the reason from the last try.
    QTRY_VERIFY2(backgroundAndText(testing::controlOnScreen(kSmallPictureBox), why), qPrintable(why));
    // With the label texts gone the box must be nothing but the face colour.
    hideLabelTexts();
    QTRY_VERIFY2(firstDifference(testing::controlOnScreen(kSmallPictureBox), filled({30, 45}, face())).isEmpty(),
                 qPrintable(firstDifference(testing::controlOnScreen(kSmallPictureBox), filled({30, 45}, face()))));

    // Still no name: a second cancel leaves it empty, and the large box stays as it was.
    cancel(kSmallPictureLabel);
    QVERIFY(boxBytes(kSmallPictureBox).empty());
    QVERIFY(boxBytes(kLargePictureBox).empty());
}

// Each row confirms a file on one label, then changes it and cancels on a label.
void LoadPictureTest::cancelRereadsTheFileConfirmedLast_data() {
    QTest::addColumn<quint32>("confirmedOn");
    QTest::addColumn<quint32>("cancelledOn");
    QTest::addColumn<int>("change");  // 0 none, 1 the file rewritten, 2 the file deleted, 3 its folder too
    QTest::newRow("confirmed for the large box, cancelled on the small")
        << kLargePictureLabel << kSmallPictureLabel << 0;
    QTest::newRow("confirmed for the small box, cancelled on the large")
        << kSmallPictureLabel << kLargePictureLabel << 0;
    QTest::newRow("the file rewritten since: its new bytes") << kLargePictureLabel << kLargePictureLabel << 1;
    QTest::newRow("the file deleted since: the box ends empty") << kSmallPictureLabel << kSmallPictureLabel << 2;
    QTest::newRow("the file deleted since, cancelled on the other box")
        << kLargePictureLabel << kSmallPictureLabel << 2;
    // The dialog then opens with a name in a folder that is gone, the current folder among it.
    QTest::newRow("the file's folder deleted since: the box ends empty")
        << kLargePictureLabel << kLargePictureLabel << 3;
}

void LoadPictureTest::cancelRereadsTheFileConfirmedLast() {
    QFETCH(quint32, confirmedOn);
    QFETCH(quint32, cancelledOn);
    QFETCH(int, change);
    // Every row uses the same file name, so the path the cancelled dialog shows can be compared
    // directly.
    const QString path = inPictures(QStringLiteral("chosen.bmp"));
    const QByteArray first = encodedData(patternImage(100, 100, 1), "BMP");
    writeFile(path, first);
    choose(confirmedOn, path);
    QVERIFY(boxBytes(boxUnder(confirmedOn)) == asByteBuffer(first));

    // now holds the bytes the box under the cancelled label should end with: the first bytes, the
    // rewritten ones, or none once the file is gone.
    QByteArray now = first;
    if (change == 1) {
        // A different size and pattern, so the rewritten bytes cannot be mistaken for the first
        // ones.
        now = encodedData(patternImage(30, 45, 2), "BMP");
        writeFile(path, now);
    } else if (change == 2) {
        QVERIFY(QFile::remove(path));
        now.clear();
    } else if (change == 3) {
        // Removes the whole folder of the file, which is also the current folder after the
        // confirmation.
        QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());
        now.clear();
    }
    cancel(cancelledOn);
    // Even from the other box, and even once the file or its folder is gone, the dialog shows the
    // path confirmed last; the box then gets whatever that path reads now.
    QCOMPARE(dialogFileName(), path);
    QVERIFY(boxBytes(boxUnder(cancelledOn)) == asByteBuffer(now));
    QCOMPARE(boxShowing(boxUnder(cancelledOn)), now.isEmpty() ? PicBox::Showing::nothing : PicBox::Showing::picture);
    // The cancel touches only the box under the cancelled label.
    if (confirmedOn != cancelledOn) {
        QVERIFY2(boxBytes(boxUnder(confirmedOn)) == asByteBuffer(first), "the box confirmed for keeps its picture");
    }

    // A file elsewhere can still be chosen.
    const QString elsewhere = m_folders.path(QStringLiteral("work/again.bmp"));
    writeFile(elsewhere, first);
    choose(cancelledOn, elsewhere);
    QVERIFY(boxBytes(boxUnder(cancelledOn)) == asByteBuffer(first));
    // Confirming a file in another folder moves the current folder there, even after the previous
    // current folder was deleted.
    QCOMPARE(QDir::currentPath(), QDir(m_folders.path(QStringLiteral("work"))).canonicalPath());
}

void LoadPictureTest::failedLoadsLeaveNoPictureAndSayNothing_data() {
    QTest::addColumn<quint32>("label");
    QTest::addColumn<Failure>("failure");
    // True when the box should keep the file's bytes though it shows nothing; false when the file
    // reads as no bytes at all.
    QTest::addColumn<bool>("bytesKept");
    QTest::newRow("a PNG file: its bytes kept, nothing shown") << kLargePictureLabel << Failure::png << true;
    QTest::newRow("a PNG file in the small box") << kSmallPictureLabel << Failure::png << true;
    QTest::newRow("text, not a picture: kept, nothing shown") << kSmallPictureLabel << Failure::notAPicture << true;
    QTest::newRow("a BMP cut short: kept, nothing shown") << kLargePictureLabel << Failure::truncatedBmp << true;
    QTest::newRow("an empty file") << kLargePictureLabel << Failure::emptyFile << false;
    QTest::newRow("a write lock of another description: read as empty")
        << kLargePictureLabel << Failure::writeLockHere << false;
    QTest::newRow("an exclusive flock of another description: read as empty")
        << kSmallPictureLabel << Failure::exclusiveFlockHere << false;
    QTest::newRow("an exclusive flock of another program: read as empty")
        << kSmallPictureLabel << Failure::exclusiveFlockInAnotherProgram << false;
}

void LoadPictureTest::failedLoadsLeaveNoPictureAndSayNothing() {
    QFETCH(quint32, label);
    QFETCH(Failure, failure);
    QFETCH(bool, bytesKept);
    const ControlId box = boxUnder(label);
    // The picture has the box's size, so the box can first be shown holding it pixel for pixel.
    const QImage picture = patternImage(boxSize(box).width(), boxSize(box).height(), 4);
    const QByteArray bmp = encodedData(picture, "BMP");

    QByteArray content = bmp;
    QString name = QStringLiteral("picture.bmp");
    if (failure == Failure::png) {
        content = encodedData(picture, "PNG");
        name = QStringLiteral("picture.png");
    } else if (failure == Failure::notAPicture) {
        content = "双击我加入\n";
        name = QStringLiteral("notes.txt");
    } else if (failure == Failure::truncatedBmp) {
        // Keeps only the first half of the BMP's bytes.
        content = bmp.left(bmp.size() / 2);
    } else if (failure == Failure::emptyFile) {
        content.clear();
    }
    const QString path = inPictures(name);
    writeFile(path, content);

    // The lock, when there is one, is held by a description of its own while the box loads.
    int lockedDescriptor = -1;
    std::unique_ptr<FlockInAnotherProgram> otherProgram;
    if (failure == Failure::writeLockHere || failure == Failure::exclusiveFlockHere) {
        // Read-write, because a write lock needs a descriptor open for writing; O_CLOEXEC keeps
        // the descriptor out of child processes this test starts.
        lockedDescriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(lockedDescriptor >= 0);
        if (failure == Failure::writeLockHere) {
            // Value-initialisation sets l_start and l_len to zero, and also l_pid, which must be
            // zero for locks on open file descriptions.
            struct flock range {};
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;  // from 0 to the end of the file
            // A lock on an open file description conflicts even with another open of the file in
            // this same process, which a classic per-process record lock would not.
            QCOMPARE(::fcntl(lockedDescriptor, F_OFD_SETLK, &range), 0);
        } else {
            // flock locks also belong to the open file description; LOCK_NB makes the call fail
            // rather than wait if the lock is taken.
            QCOMPARE(::flock(lockedDescriptor, LOCK_EX | LOCK_NB), 0);
        }
    } else if (failure == Failure::exclusiveFlockInAnotherProgram) {
        otherProgram = std::make_unique<FlockInAnotherProgram>(path);
        QVERIFY(otherProgram->holding());
    }

    // The box starts with a picture, so its going shows.
    ui::setProperty(kMainWindow, box, picbox::picture, asByteBuffer(bmp));
    hideLabelTexts();
    QTRY_VERIFY(firstDifference(testing::controlOnScreen(box), picture).isEmpty());

    choose(label, path);
    QCOMPARE(dialogFileName(), path);
    // Locked and empty files leave the box with no bytes; the others leave it holding exactly what
    // was read.
    QVERIFY(boxBytes(box) == (bytesKept ? asByteBuffer(content) : ByteBuffer()));
    QCOMPARE(boxShowing(box), PicBox::Showing::nothing);
    // Compared against a plain face-coloured image of the box's size; the difference text is
    // printed on failure.
    QTRY_VERIFY2(firstDifference(testing::controlOnScreen(box), filled(boxSize(box), face())).isEmpty(),
                 qPrintable(firstDifference(testing::controlOnScreen(box), filled(boxSize(box), face()))));

    // Once the lock is gone the same file loads: it was the lock that kept it out.
    if (lockedDescriptor >= 0 || otherProgram) {
        if (lockedDescriptor >= 0) {
            ::close(lockedDescriptor);
        }
        if (otherProgram) {
            otherProgram->letGo();
        }
        // Cancelling rereads the path confirmed just before, now unlocked, and its bytes are the
        // full BMP written earlier.
        cancel(label);
        QVERIFY(boxBytes(box) == asByteBuffer(bmp));
        QTRY_VERIFY(firstDifference(testing::controlOnScreen(box), picture).isEmpty());
    }
}

void LoadPictureTest::boxSizedPicturesShownPixelForPixel_data() {
    QTest::addColumn<quint32>("label");
    QTest::addColumn<QByteArray>("file");
    // JPEG is lossy and the GIF comes from a fixture, so their expected pixels are taken from the
    // program's decoding.
    QTest::addColumn<QImage>("expected");  // null: the program's own decoding of the file
    const QImage large = patternImage(100, 100, 6);
    const QImage small = patternImage(30, 45, 7);
    QTest::newRow("100 × 100 BMP in the large box") << kLargePictureLabel << encodedData(large, "BMP") << large;
    QTest::newRow("30 × 45 BMP in the small box") << kSmallPictureLabel << encodedData(small, "BMP") << small;
    QTest::newRow("100 × 100 JPEG in the large box")
        << kLargePictureLabel << encodedData(large, "JPEG", 90) << QImage();
    QTest::newRow("30 × 45 still GIF in the small box")
        << kSmallPictureLabel << asByteArray(test::readFixture("gif/plasma_30x45.gif")) << QImage();
}

void LoadPictureTest::boxSizedPicturesShownPixelForPixel() {
    QFETCH(quint32, label);
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    // An empty file here would mean the fixture could not be read.
    QVERIFY(!file.isEmpty());
    if (expected.isNull()) {
        expected = decodedImage(file);
    }
    // Only pictures of exactly the box's size belong to this test; other sizes are covered by the
    // stretching test.
    QCOMPARE(expected.size(), boxSize(boxUnder(label)));
    // The name has no extension, so nothing in it says which kind of picture the file holds.
    const QString path = inPictures(QStringLiteral("chosen"));
    writeFile(path, file);
    hideLabelTexts();

    choose(label, path);
    QVERIFY(boxBytes(boxUnder(label)) == asByteBuffer(file));
    QTRY_VERIFY2(firstDifference(testing::controlOnScreen(boxUnder(label)), expected).isEmpty(),
                 qPrintable(firstDifference(testing::controlOnScreen(boxUnder(label)), expected)));
}

void LoadPictureTest::otherSizesStretchedOverTheBox_data() {
    QTest::addColumn<quint32>("label");
    QTest::addColumn<QSize>("size");
    QTest::newRow("25 × 25 enlarged four times") << kLargePictureLabel << QSize(25, 25);
    QTest::newRow("300 × 150 squeezed unevenly") << kLargePictureLabel << QSize(300, 150);
    QTest::newRow("40 × 160, tall, into the square box") << kLargePictureLabel << QSize(40, 160);
    QTest::newRow("60 × 90 halved into the small box") << kSmallPictureLabel << QSize(60, 90);
    QTest::newRow("90 × 30, wide, into the tall small box") << kSmallPictureLabel << QSize(90, 30);
    QTest::newRow("100 × 100 into the small box") << kSmallPictureLabel << QSize(100, 100);
    QTest::newRow("10 × 10 into the small box") << kSmallPictureLabel << QSize(10, 10);
}

void LoadPictureTest::otherSizesStretchedOverTheBox() {
    QFETCH(quint32, label);
    QFETCH(QSize, size);
    const QSize box = boxSize(boxUnder(label));
    const QString path = inPictures(QStringLiteral("stretched.bmp"));
    writeFile(path, encodedData(quartersImage(size), "BMP"));
    hideLabelTexts();
    choose(label, path);

    // The splits fall at a quarter of the box's width and a third of its height, whatever the
    // picture's proportions; pixels near a split may blend, so they are left out.
    const double splitX = box.width() * static_cast<double>(size.width() / 4) / size.width();
    const double splitY = box.height() * static_cast<double>(size.height() / 3) / size.height();
    // The margin grows with the stretch factor, because one source pixel covers that many box
    // pixels and may blend across the split.
    const double marginX = 2.0 + static_cast<double>(box.width()) / size.width();
    const double marginY = 2.0 + static_cast<double>(box.height()) / size.height();
    const auto stretchedAsExpected = [&](QString& why) {
        const QImage shown = testing::controlOnScreen(boxUnder(label));
        if (shown.size() != box) {
            why = QStringLiteral("the box is %1 × %2").arg(shown.width()).arg(shown.height());
            return false;
        }
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                // Any pixel in exactly the face colour means the picture does not cover the whole
                // box.
                if (pixel == face()) {
                    why = QStringLiteral("the background shows at (%1, %2)").arg(x).arg(y);
                    return false;
                }
                // Distances are measured from the pixel's centre, hence the 0.5.
                if (std::abs(x + 0.5 - splitX) < marginX || std::abs(y + 0.5 - splitY) < marginY) {
                    continue;
                }
                const QRgb expected = kQuarters[y + 0.5 < splitY ? 0 : 1][x + 0.5 < splitX ? 0 : 1];
                // Each channel may be off by up to 2.
                if (std::abs(qRed(pixel) - qRed(expected)) > 2 || std::abs(qGreen(pixel) - qGreen(expected)) > 2 ||
                    std::abs(qBlue(pixel) - qBlue(expected)) > 2) {
                    why = QStringLiteral("#%1 at (%2, %3), expected #%4")
                              .arg(pixel & 0xFFFFFF, 6, 16, QChar('0'))
                              .arg(x)
                              .arg(y)
                              .arg(expected & 0xFFFFFF, 6, 16, QChar('0'));
                    return false;
                }
            }
        }
        return true;
    };
    QString why;
    QTRY_VERIFY2(stretchedAsExpected(why), qPrintable(why));
}

void LoadPictureTest::currentFolderFollowsTheChosenFile() {
    // The folder name is not plain ASCII, so its path must survive conversion to and from the file
    // system's encoding.
    const QString other = m_folders.path(QStringLiteral("另一个文件夹"));
    QVERIFY(QDir().mkpath(other));
    const QString large = inPictures(QStringLiteral("large.bmp"));
    const QString small = other + QStringLiteral("/小图.bmp");
    writeFile(large, encodedData(patternImage(100, 100, 8), "BMP"));
    writeFile(small, encodedData(patternImage(30, 45, 9), "BMP"));
    // The current folder before any file is chosen.
    const QString work = QDir::currentPath();

    // Cancelling with nothing confirmed leaves the current folder where it was.
    cancel(kLargePictureLabel);
    QCOMPARE(QDir::currentPath(), work);
    choose(kLargePictureLabel, large);
    // Compared with the canonical path, so symbolic links in the test's folders cannot make the
    // same folder look different.
    QCOMPARE(QDir::currentPath(), QDir(m_folders.path(QStringLiteral("pictures"))).canonicalPath());
    choose(kSmallPictureLabel, small);
    QCOMPARE(QDir::currentPath(), QDir(other).canonicalPath());
    // A cancelled dialog leaves it where the last confirmation put it.
    cancel(kLargePictureLabel);
    QCOMPARE(QDir::currentPath(), QDir(other).canonicalPath());
    // The cancel on the large box rereads the file confirmed last, which was chosen for the small
    // box.
    QVERIFY(boxBytes(kLargePictureBox) == asByteBuffer(fileContent(small)));
}

// Creates the QApplication and runs every private slot in turn; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LoadPictureTest)
#include "load_picture_test.moc"
