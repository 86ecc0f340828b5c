// Dropping files from another program on the picture boxes. Drags are delivered to the window
// as the platform delivers them (enter, move, then drop or leave), so the toolkit's own routing
// decides which control gets them: the labels over the boxes pass them on to their box. A drop
// of a file that starts as a picture is accepted and acts as confirming the file in the
// open-file dialog; every other drag is refused and changes nothing.

#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "tests/gui/support/dialog_driver.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/picture_folders.h"
#include "tests/gui/program_driver/program_driver.h"
#include "tests/support/fixture_file.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/pic_box.h"
#include "ui/runtime/shell.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <optional>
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
using testing::patternImage;
using testing::writeFile;
using ui::PicBox;

namespace {

PicBox::Showing boxShowing(ControlId box) { return qobject_cast<PicBox*>(&testing::control(box))->showing(); }

// What the platform hears back from one drag: whether the window would take it when it moves
// over the point, and whether it took the drop.
struct DragOutcome {
    bool acceptedOver = false;
    Qt::DropAction actionOver = Qt::IgnoreAction;
    bool dropped = false;
    Qt::DropAction dropAction = Qt::IgnoreAction;
};

// Enters the window at a point of its client area, moves there, and drops when the window
// accepted the move (as a drag source does), or leaves. With dropAnyway the drop is made
// whatever the answer, as a source that ignores it would.
DragOutcome dragOnto(QPoint at, const QMimeData& data, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction,
                     bool dropAnyway = false) {
    QWindow* window = testing::control(kMainWindow).windowHandle();
    DragOutcome outcome;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    if (enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction) {
        move.setDropAction(enter.dropAction());
        move.accept();
    } else {
        move.ignore();
    }
    QCoreApplication::sendEvent(window, &move);
    outcome.acceptedOver = move.isAccepted();
    outcome.actionOver = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    if (outcome.acceptedOver || dropAnyway) {
        QDropEvent drop(at, offered, &data, Qt::NoButton, Qt::NoModifier);
        drop.ignore();
        QCoreApplication::sendEvent(window, &drop);
        outcome.dropped = drop.isAccepted();
        outcome.dropAction = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
    return outcome;
}

std::unique_ptr<QMimeData> urlsData(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

QPoint middleOf(ControlId id) {
    const QWidget& widget = testing::control(id);
    return testing::inWindow(id, {widget.width() / 2, widget.height() / 2});
}

// Drops one file on the middle of a control; whether it was taken.
bool dropOf(const QString& path, ControlId target = kLargePictureLabel) {
    const auto data = urlsData({QUrl::fromLocalFile(path)});
    return dragOnto(middleOf(target), *data).dropped;
}

// While it lives, the calling thread's file access follows the permission bits, as an ordinary
// user's does, the superuser's included: the capabilities that let a process read and search
// whatever it likes leave the thread's effective set and come back at the end, since they stay
// permitted. Each thread has credentials of its own and the raw system calls change only the
// caller's, so the process's other threads keep theirs.
class PermissionBitsInForce {
public:
    PermissionBitsInForce() {
        if (!exchange(m_saved, kGet)) {
            return;
        }
        Capabilities lowered = m_saved;
        for (const unsigned capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            lowered[capability / 32].effective &= ~(1U << (capability % 32));
        }
        m_inForce = exchange(lowered, kSet);
    }
    ~PermissionBitsInForce() {
        if (m_inForce) {
            (void)exchange(m_saved, kSet);
        }
    }
    PermissionBitsInForce(const PermissionBitsInForce&) = delete;
    PermissionBitsInForce& operator=(const PermissionBitsInForce&) = delete;

    [[nodiscard]] bool inForce() const noexcept { return m_inForce; }

private:
    using Capabilities = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;
    static constexpr long kGet = SYS_capget;
    static constexpr long kSet = SYS_capset;

    // Reads or writes the calling thread's capabilities (pid 0 is the caller).
    static bool exchange(Capabilities& capabilities, long call) {
        __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
        return ::syscall(call, &header, capabilities.data()) == 0;
    }

    Capabilities m_saved{};
    bool m_inForce = false;
};

// What a drag must leave alone.
struct Observed {
    ByteBuffer large;
    ByteBuffer small;
    QString fileName;
    QString current;
};

Observed observe() {
    return {boxBytes(kLargePictureBox), boxBytes(kSmallPictureBox), dialogFileName(), QDir::currentPath()};
}

// Fails the test where a refused drag changed what it must leave alone.
void expectUnchanged(const Observed& before) {
    const Observed after = observe();
    QVERIFY(after.large == before.large);
    QVERIFY(after.small == before.small);
    QCOMPARE(after.fileName, before.fileName);
    QCOMPARE(after.current, before.current);
}

// Ways a drag offers no file the boxes take.
enum class Offer {
    text,
    noData,
    folder,
    fifo,
    missingFile,
    textFile,
    pngFile,
    emptyFile,
    shortPictureStart,
    writeLockedFile,
    unreadableFile,
    textFileBeforeAPicture,
    remoteUrl,
    otherHostsFile,
    relativeUrl,
    tooLongPath,
    moveOnly,
};

}  // namespace

Q_DECLARE_METATYPE(Offer)

class DropPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::usePlainStyle(); }
    void init();
    void cleanup();

    void droppedFileLoadsAsAConfirmedOne_data();
    void droppedFileLoadsAsAConfirmedOne();
    void firstDroppableFileOfSeveralIsTaken();
    void refusedDragsChangeNothing_data();
    void refusedDragsChangeNothing();
    void dropsOutsideTheBoxesAreRefused_data();
    void dropsOutsideTheBoxesAreRefused();
    void fileThatChangedBeforeTheDropIsRefused_data();
    void fileThatChangedBeforeTheDropIsRefused();
    void nothingIsDroppedWhileTheDialogIsUp();
    void eachKindIsTakenByItsFirstBytes_data();
    void eachKindIsTakenByItsFirstBytes();

private:
    [[nodiscard]] QString inPictures(const QString& name) const { return m_folders.inPictures(name); }

    testing::PictureFolders m_folders;
};

void DropPictureTest::init() { m_folders.start(); }

void DropPictureTest::cleanup() {
    const QStringList messages = m_folders.finish();
    QVERIFY2(messages.isEmpty(), qPrintable("shown: " + messages.join(QStringLiteral(", "))));
}

void DropPictureTest::droppedFileLoadsAsAConfirmedOne_data() {
    QTest::addColumn<quint32>("target");  // the control the drop lands on
    QTest::addColumn<quint32>("box");
    QTest::addColumn<quint32>("otherLabel");
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::newRow("on the label over the large box")
        << kLargePictureLabel << kLargePictureBox << kSmallPictureLabel << (Qt::CopyAction | Qt::MoveAction);
    QTest::newRow("on the label over the small box") << kSmallPictureLabel << kSmallPictureBox << kLargePictureLabel
                                                     << (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    // A source that only links is taken too: linking leaves its file where it is.
    QTest::newRow("a source that only links")
        << kLargePictureLabel << kLargePictureBox << kSmallPictureLabel << Qt::DropActions(Qt::LinkAction);
}

void DropPictureTest::droppedFileLoadsAsAConfirmedOne() {
    QFETCH(quint32, target);
    QFETCH(quint32, box);
    QFETCH(quint32, otherLabel);
    QFETCH(Qt::DropActions, offered);
    const QByteArray bmp = encodedData(patternImage(100, 100, 3), "BMP");
    const QString path = inPictures(QStringLiteral("拖来的.bmp"));
    writeFile(path, bmp);
    const ByteBuffer smallBefore = boxBytes(kSmallPictureBox);

    // The drop lands on the label; the toolkit finds the box under it.
    QCOMPARE(testing::control(kMainWindow).childAt(middleOf(target)), &testing::control(target));
    const auto data = urlsData({QUrl::fromLocalFile(path)});
    const DragOutcome outcome = dragOnto(middleOf(target), *data, offered);
    QVERIFY(outcome.acceptedOver);
    QVERIFY(outcome.dropped);
    // Never a move: the file stays where it is.
    const Qt::DropAction expected = offered.testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::LinkAction;
    QCOMPARE(outcome.actionOver, expected);
    QCOMPARE(outcome.dropAction, expected);
    QVERIFY(QFile::exists(path));

    QVERIFY(boxBytes(box) == asByteBuffer(bmp));
    QCOMPARE(boxShowing(box), PicBox::Showing::picture);
    QCOMPARE(dialogFileName(), path);
    QCOMPARE(QDir::currentPath(), QDir(inPictures({})).canonicalPath());
    if (box == kLargePictureBox) {
        QVERIFY2(boxBytes(kSmallPictureBox) == smallBefore, "the other box keeps its picture");
    }

    // The dialog opens next in the dropped file's folder with its name, and a cancel reads the
    // dropped file again, into whichever box was double-clicked; the file is read afresh.
    const QByteArray rewritten = encodedData(patternImage(30, 45, 4), "BMP");
    writeFile(path, rewritten);
    testing::FileDialogDriver driver;
    driver.cancel();
    QTest::mouseDClick(testing::control(kMainWindow).windowHandle(), Qt::LeftButton, {}, middleOf(otherLabel));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(driver.sight().folder, QDir(inPictures({})).canonicalPath());
    QCOMPARE(driver.sight().nameField, QStringLiteral("拖来的.bmp"));
    const ControlId otherBox = otherLabel == kLargePictureLabel ? kLargePictureBox : kSmallPictureBox;
    QVERIFY(boxBytes(otherBox) == asByteBuffer(rewritten));
    QVERIFY(boxBytes(box) == asByteBuffer(bmp));
    QCOMPARE(dialogFileName(), path);
}

void DropPictureTest::firstDroppableFileOfSeveralIsTaken() {
    const QString first = inPictures(QStringLiteral("first.bmp"));
    const QString second = inPictures(QStringLiteral("second.bmp"));
    writeFile(first, encodedData(patternImage(30, 45, 5), "BMP"));
    writeFile(second, encodedData(patternImage(30, 45, 6), "BMP"));
    // A web address and a folder before it are passed over.
    const auto data =
        urlsData({QUrl(QStringLiteral("https://example.org/picture.bmp")), QUrl::fromLocalFile(inPictures({})),
                  QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    const DragOutcome outcome = dragOnto(middleOf(kSmallPictureBox), *data);
    QVERIFY(outcome.dropped);
    QCOMPARE(dialogFileName(), first);
    QVERIFY(boxBytes(kSmallPictureBox) == asByteBuffer(encodedData(patternImage(30, 45, 5), "BMP")));
}

void DropPictureTest::refusedDragsChangeNothing_data() {
    QTest::addColumn<Offer>("offer");
    QTest::newRow("text, no file") << Offer::text;
    QTest::newRow("no data at all") << Offer::noData;
    QTest::newRow("a folder") << Offer::folder;
    QTest::newRow("a FIFO, never opened") << Offer::fifo;
    QTest::newRow("a file that does not exist") << Offer::missingFile;
    // Regular files that are no picture: the box keeps what it holds.
    QTest::newRow("a text file") << Offer::textFile;
    QTest::newRow("a PNG file, a kind the boxes do not show") << Offer::pngFile;
    QTest::newRow("an empty file") << Offer::emptyFile;
    QTest::newRow("a file shorter than a picture's signature") << Offer::shortPictureStart;
    QTest::newRow("a picture a writer holds locked") << Offer::writeLockedFile;
    QTest::newRow("a picture without read permission") << Offer::unreadableFile;
    // The first file decides: a picture after it is not looked for.
    QTest::newRow("a text file, then a picture") << Offer::textFileBeforeAPicture;
    QTest::newRow("a remote URL") << Offer::remoteUrl;
    QTest::newRow("a file URL of another host") << Offer::otherHostsFile;
    QTest::newRow("a relative file URL") << Offer::relativeUrl;
    QTest::newRow("a path longer than the dialog's name") << Offer::tooLongPath;
    QTest::newRow("a source that only moves") << Offer::moveOnly;
}

void DropPictureTest::refusedDragsChangeNothing() {
    QFETCH(Offer, offer);
    // Something confirmed first, so a change of name or folder would show.
    const QString confirmed = inPictures(QStringLiteral("confirmed.bmp"));
    writeFile(confirmed, encodedData(patternImage(100, 100, 7), "BMP"));
    QVERIFY(dropOf(confirmed));
    QVERIFY(QDir::setCurrent(m_folders.path(QStringLiteral("work"))));
    const Observed before = observe();

    const QString regular = inPictures(QStringLiteral("regular.bmp"));
    writeFile(regular, encodedData(patternImage(30, 45, 8), "BMP"));
    auto data = std::make_unique<QMimeData>();
    Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    const QString notes = inPictures(QStringLiteral("notes.txt"));
    writeFile(notes, "双击我加入\n");
    // Closed when the test ends, and with it the lock it holds.
    struct Descriptor {
        int value = -1;
        ~Descriptor() {
            if (value >= 0) {
                ::close(value);
            }
        }
    } locked;
    std::optional<PermissionBitsInForce> permissionBits;
    switch (offer) {
        case Offer::text:
            data->setText(regular);
            break;
        case Offer::noData:
            break;
        case Offer::folder:
            data = urlsData({QUrl::fromLocalFile(inPictures({}))});
            break;
        case Offer::fifo: {
            const QString fifo = inPictures(QStringLiteral("fifo.bmp"));
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            data = urlsData({QUrl::fromLocalFile(fifo)});
            break;
        }
        case Offer::missingFile:
            data = urlsData({QUrl::fromLocalFile(inPictures(QStringLiteral("missing.bmp")))});
            break;
        case Offer::textFile:
            data = urlsData({QUrl::fromLocalFile(notes)});
            break;
        case Offer::pngFile: {
            const QString png = inPictures(QStringLiteral("picture.png"));
            writeFile(png, encodedData(patternImage(30, 45, 8), "PNG"));
            data = urlsData({QUrl::fromLocalFile(png)});
            break;
        }
        case Offer::emptyFile: {
            const QString empty = inPictures(QStringLiteral("empty.bmp"));
            writeFile(empty, QByteArray());
            data = urlsData({QUrl::fromLocalFile(empty)});
            break;
        }
        case Offer::shortPictureStart: {
            // "GIF89" is one byte short of what tells a GIF.
            const QString cut = inPictures(QStringLiteral("cut.gif"));
            writeFile(cut, "GIF89");
            data = urlsData({QUrl::fromLocalFile(cut)});
            break;
        }
        case Offer::writeLockedFile:
            // Another program writing the file holds it: the load could not read it either.
            locked.value = ::open(QFile::encodeName(regular).constData(), O_RDWR | O_CLOEXEC);
            QVERIFY(locked.value >= 0);
            QCOMPARE(::flock(locked.value, LOCK_EX | LOCK_NB), 0);
            data = urlsData({QUrl::fromLocalFile(regular)});
            break;
        case Offer::unreadableFile: {
            QVERIFY(QFile::setPermissions(regular, QFileDevice::WriteOwner));
            // The drop is handled on this thread, which reads as any user would.
            permissionBits.emplace();
            QVERIFY(permissionBits->inForce());
            const int opened = ::open(QFile::encodeName(regular).constData(), O_RDONLY | O_CLOEXEC);
            const int error = errno;
            if (opened >= 0) {
                ::close(opened);
            }
            QVERIFY2(opened < 0 && error == EACCES, "the file is still readable");
            data = urlsData({QUrl::fromLocalFile(regular)});
            break;
        }
        case Offer::textFileBeforeAPicture:
            data = urlsData({QUrl::fromLocalFile(notes), QUrl::fromLocalFile(regular)});
            break;
        case Offer::remoteUrl:
            data = urlsData({QUrl(QStringLiteral("https://example.org/regular.bmp")),
                             QUrl(QStringLiteral("sftp://example.org") + regular)});
            break;
        case Offer::otherHostsFile: {
            QUrl url = QUrl::fromLocalFile(regular);
            url.setHost(QStringLiteral("elsewhere.example.org"));
            data = urlsData({url});
            break;
        }
        case Offer::relativeUrl:
            data = urlsData({QUrl(QStringLiteral("file:regular.bmp"))});
            break;
        case Offer::tooLongPath: {
            // 2 × 150 characters of folders: the full path is over the 259 a name may have.
            const QString deep = inPictures(QString(150, QLatin1Char('a')) + "/" + QString(150, QLatin1Char('b')));
            QVERIFY(QDir().mkpath(deep));
            writeFile(deep + "/long.bmp", encodedData(patternImage(30, 45, 9), "BMP"));
            data = urlsData({QUrl::fromLocalFile(deep + "/long.bmp")});
            break;
        }
        case Offer::moveOnly:
            data = urlsData({QUrl::fromLocalFile(regular)});
            offered = Qt::MoveAction;
            break;
    }

    for (const ControlId target : {kLargePictureLabel, kSmallPictureLabel}) {
        // Refused when it comes over the box, and a drop made anyway is refused too.
        const DragOutcome outcome = dragOnto(middleOf(target), *data, offered, true);
        QVERIFY(!outcome.acceptedOver);
        QVERIFY(!outcome.dropped);
    }
    expectUnchanged(before);
    QVERIFY(QFile::exists(regular));
}

void DropPictureTest::dropsOutsideTheBoxesAreRefused_data() {
    QTest::addColumn<QPoint>("at");  // in the window's client area
    // 透明标签2 reaches 2 pixels right of 图片框2 and 3 below it; that part is clipped away.
    QTest::newRow("on the small label's clipped right edge") << QPoint(240 + 31, 48 + 20);
    QTest::newRow("on the small label's clipped bottom edge") << QPoint(240 + 10, 48 + 46);
    QTest::newRow("on the canvas") << QPoint(376 + 50, 24 + 50);
    QTest::newRow("on the window's white area") << QPoint(200, 100);
    QTest::newRow("on the instructions") << QPoint(100, 300);
    QTest::newRow("on a button") << QPoint(90, 188);
}

void DropPictureTest::dropsOutsideTheBoxesAreRefused() {
    QFETCH(QPoint, at);
    const QString path = inPictures(QStringLiteral("picture.bmp"));
    writeFile(path, encodedData(patternImage(30, 45, 10), "BMP"));
    const Observed before = observe();
    const auto data = urlsData({QUrl::fromLocalFile(path)});
    const DragOutcome outcome = dragOnto(at, *data, Qt::CopyAction);
    QVERIFY(!outcome.acceptedOver);
    QVERIFY(!outcome.dropped);
    expectUnchanged(before);
}

void DropPictureTest::fileThatChangedBeforeTheDropIsRefused_data() {
    QTest::addColumn<bool>("removed");  // else rewritten as text
    QTest::newRow("removed") << true;
    QTest::newRow("rewritten as text") << false;
}

void DropPictureTest::fileThatChangedBeforeTheDropIsRefused() {
    QFETCH(bool, removed);
    const QString path = inPictures(QStringLiteral("going.bmp"));
    writeFile(path, encodedData(patternImage(100, 100, 11), "BMP"));
    const Observed before = observe();
    const auto data = urlsData({QUrl::fromLocalFile(path)});
    QWindow* window = testing::control(kMainWindow).windowHandle();
    const QPoint at = middleOf(kLargePictureBox);

    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    if (removed) {
        QVERIFY(QFile::remove(path));
    } else {
        writeFile(path, "双击我加入\n");
    }
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(window, &drop);
    QVERIFY(!drop.isAccepted());
    expectUnchanged(before);
}

void DropPictureTest::nothingIsDroppedWhileTheDialogIsUp() {
    const QString path = inPictures(QStringLiteral("picture.bmp"));
    writeFile(path, encodedData(patternImage(100, 100, 12), "BMP"));
    const auto data = urlsData({QUrl::fromLocalFile(path)});
    DragOutcome whileOpen;
    testing::FileDialogDriver driver;
    driver
        .whileOpen(
            [&](QFileDialog&) { whileOpen = dragOnto(middleOf(kSmallPictureLabel), *data, Qt::CopyAction, true); })
        .cancel();
    QTest::mouseDClick(testing::control(kMainWindow).windowHandle(), Qt::LeftButton, {}, middleOf(kLargePictureLabel));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QVERIFY(!whileOpen.acceptedOver);
    QVERIFY(!whileOpen.dropped);
    QCOMPARE(dialogFileName(), QString());
    QCOMPARE(boxBytes(kSmallPictureBox).size(), std::size_t{4194});
}

void DropPictureTest::eachKindIsTakenByItsFirstBytes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("shown");  // else the box keeps the bytes and shows nothing
    QTest::newRow("JPEG") << encodedData(patternImage(30, 45, 13), "JPEG", 90) << true;
    QTest::newRow("GIF") << asByteArray(test::readFixture("gif/plasma_30x45.gif")) << true;
    QTest::newRow("ICO") << asByteArray(test::readFixture("ico/sizes_16_32_4.ico")) << true;
    QByteArray cursor = asByteArray(test::readFixture("ico/sizes_16_32_4.ico"));
    cursor[2] = 2;  // the directory's type word: 2 for a cursor
    QTest::newRow("CUR") << cursor << true;
    QTest::newRow("PCX") << asByteArray(test::readFixture("pcx/gradient_13x3_8.pcx")) << true;
    // Only the first bytes are judged: a file that starts as a BMP and breaks off later is taken
    // as the dialog takes it, and the box keeps its bytes and shows nothing.
    QTest::newRow("a BMP cut short after its signature")
        << QByteArray("BM\x36\x75\x00\x00", 6) + " and then text" << false;
}

void DropPictureTest::eachKindIsTakenByItsFirstBytes() {
    QFETCH(QByteArray, file);
    QFETCH(bool, shown);
    // A name that says nothing of the kind: the content alone decides.
    const QString path = inPictures(QStringLiteral("dropped.txt"));
    writeFile(path, file);
    const auto data = urlsData({QUrl::fromLocalFile(path)});
    const DragOutcome outcome = dragOnto(middleOf(kSmallPictureLabel), *data);
    QVERIFY(outcome.acceptedOver);
    QVERIFY(outcome.dropped);
    QVERIFY(boxBytes(kSmallPictureBox) == asByteBuffer(file));
    QCOMPARE(boxShowing(kSmallPictureBox) != PicBox::Showing::nothing, shown);
    QCOMPARE(dialogFileName(), path);
}

QTEST_MAIN(DropPictureTest)
#include "drop_picture_test.moc"
