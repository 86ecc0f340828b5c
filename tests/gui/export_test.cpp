// The export on the program's window: the file "生成" writes (its layout, name, folder and
// pixels), names already taken, folders that cannot be written, the success message; and the
// pieces behind it: the snapshot's size rules and resampling, the BMP encoding, writeWholeFile.

#include "files/write_whole_file.h"
#include "image/decode/decode_picture.h"
#include "image/encode/bmp_writer.h"
#include "platform/colours.h"
#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "program/export_name.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/program_driver.h"
#include "ui/kinds/canvas_commands.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"
#include "ui/kinds/snapshot_canvas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <optional>
#include <variant>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using testing::encoded;
using testing::patternImage;

// Lets a std::optional<QSize> be a QTest column, so snapshotSizeRules_data can give an empty
// optional for rows that expect no snapshot size at all.
Q_DECLARE_METATYPE(std::optional<QSize>)

namespace {

// The face colour as a plain QRgb, so it compares directly with storedPixel; every pixel of a
// canvas that was never drawn is expected in this colour.
QRgb face() { return platform::faceColour().rgb(); }

// Reads the whole file into a byte buffer; a file that cannot be opened gives an empty buffer, so
// a missing export shows up as a size of 0 in the size comparisons rather than as an error.
ByteBuffer readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    return ByteBuffer(data.begin(), data.end());
}

// Little-endian, as BMP headers store numbers: for a 30054-byte file the field at offset 2 holds
// 0x66, 0x75, 0, 0, and 0x66 | 0x75 << 8 gives 102 + 29952 = 30054.
std::uint32_t readU32(const ByteBuffer& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Returns a 32-bit value so two-byte fields compare with Field::value just as four-byte ones do;
// the bytes 0x42, 0x4D give 0x4D42.
std::uint32_t readU16(const ByteBuffer& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8;
}

// The pixel stored at offset as the colour it encodes (blue, green, red bytes).
QRgb storedPixel(const ByteBuffer& bytes, std::size_t offset) {
    return qRgb(bytes[offset + 2], bytes[offset + 1], bytes[offset]);
}

// A decoded picture's pixels as an image, for comparing.
QImage decodedImage(const decode::DecodedPicture& picture) {
    // get_if gives nullptr when the decoded pixels hold any alternative other than RgbPixels; the
    // empty image returned then compares unequal to any canvas, so the comparison fails.
    const auto* rgb = std::get_if<decode::RgbPixels>(&picture.pixels);
    if (rgb == nullptr) {
        return {};
    }
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Three bytes per pixel, top row first, with no row padding: at width 100 the pixel
            // (2, 1) starts at 3 × (100 + 2) = 306.
            const std::size_t at = 3 * (static_cast<std::size_t>(y) * picture.width + x);
            image.setPixel(x, y, qRgb(rgb->rgb[at], rgb->rgb[at + 1], rgb->rgb[at + 2]));
        }
    }
    return image;
}

// Converted to RGB32 so that QCOMPARE against images built by decodedImage or read by Qt compares
// formats alike as well as pixels.
QImage canvasNow() { return ui::canvasPixels(kMainWindow, kCanvas).convertToFormat(QImage::Format_RGB32); }

// Every message box that appears while it lives, recorded and closed with its first button.
class MessageBoxWatcher {
public:
    // Counts every visible box the timer found; the other fields keep only the last box's values.
    int seen = 0;
    QString text;
    QString caption;
    int buttonCount = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    // True when the box had a parent widget; successMessage expects a box without one.
    bool hadParent = false;

    // A timer polls the active modal widget from the event loop, so boxes are only seen while that
    // loop runs, as it does inside a modal box's own exec and during handleEventsPostedSoFar.
    MessageBoxWatcher() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // After the click below the box is hidden, so a later tick that still finds it as the
            // active modal widget does not count it a second time.
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            ++seen;
            text = box->text();
            caption = box->windowTitle();
            buttonCount = static_cast<int>(box->buttons().size());
            icon = box->icon();
            modality = box->windowModality();
            hadParent = box->parentWidget() != nullptr;
            // Clicking the first button ends the box, so the code that opened it goes on; the
            // success box has exactly one button, as successMessage checks.
            box->buttons().front()->click();
        });
        m_timer.start(20);
    }

private:
    // Destroyed with the watcher, which stops the polling, so boxes that appear after the
    // watcher's scope are no longer answered or counted.
    QTimer m_timer;
};

// Handles the events the click posted so the export and its message box have run before the caller
// looks at the folder or the watcher.
void clickGenerate() {
    testing::click(kGenerateButton);
    QVERIFY(testing::handleEventsPostedSoFar());
}

// Unlike clickGenerate, no posted events are handled here.
void clickMerge() { testing::click(kMergeButton); }

// QDir::System also lists special entries such as FIFOs and sockets, so whatever an export leaves
// in the folder is counted.
QStringList exportedFiles(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::System); }

// The name the next export draws, from a generator restarted at seed; the generator is
// restarted again so the export draws the same.
QString nameDrawnAfterSeed(std::uint32_t seed, int draws = 1) {
    program::reseedRandom(seed);
    std::string name;
    for (int i = 0; i < draws; ++i) {
        name = program::joinTexts({program::intToText(program::randomInRange(0, 100000)), ".jpg"});
    }
    // Restarted so the export that follows draws the very numbers just computed.
    program::reseedRandom(seed);
    return QString::fromStdString(name);
}

// A limit on the size of files this process writes, lifted when it goes; writing past it
// fails as a full disk does.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard limit is kept, so the destructor may raise the
    // soft limit back to its saved value.
    explicit FileSizeLimit(rlim_t bytes) {
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, the
        // write instead fails with an error, which is what the tests want to observe.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // Both limits as they were before, restored by the destructor.
    rlimit m_saved{};
};

}  // namespace

// Each test runs in a fresh temporary folder made the current folder, with the program's window
// loaded there, so exports land where the test can list them.
class ExportTest : public QObject {
    Q_OBJECT

private slots:
    // The plain style is applied once, before any window is loaded.
    void initTestCase() { platform::usePlainStyle(); }
    void init();
    void cleanup();

    void neverDrawnCanvasGivesTheBmpOfTheTable();
    void exportNamesAreNumbersUpTo100000();
    void mergedCanvasDecodesBackToItsPixels();
    void fileLandsInTheCurrentFolder();
    void existingFileOfTheDrawnNameIsLeftAlone_data();
    void existingFileOfTheDrawnNameIsLeftAlone();
    void unwritableFolderFailsSilently_data();
    void unwritableFolderFailsSilently();
    void successMessage();

    void snapshotSizeRules_data();
    void snapshotSizeRules();
    void snapshotResampling_data();
    void snapshotResampling();
    void snapshotOfTheCanvasAtOtherSizes();
    void bmpEncodingPadsRowsAndRefusesShortPixels();
    void intToTextAndJoinTexts();
    void writeWholeFileWritesBuffersInOrder();
    void writeWholeFileRefusals();
    void writeThatComesShortRemovesThePartialFile();

private:
    // Optional so that init can create a new folder for each test and cleanup can delete it after
    // the current folder has moved away.
    std::optional<QTemporaryDir> m_folder;
    QString m_startFolder;
};

// The order matters: the start folder is saved before moving, and the window is loaded only after
// the temporary folder is current.
void ExportTest::init() {
    m_startFolder = QDir::currentPath();
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    testing::loadProgramWindow();
}

// The window is closed first, then the current folder is put back before the temporary folder is
// deleted, so the process never stays in a removed folder.
void ExportTest::cleanup() {
    testing::closeProgramWindow();
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

void ExportTest::neverDrawnCanvasGivesTheBmpOfTheTable() {
    const MessageBoxWatcher watcher;
    clickGenerate();
    QCOMPARE(watcher.seen, 1);
    const QStringList files = exportedFiles(m_folder->path());
    QCOMPARE(files.size(), 1);
    const ByteBuffer file = readFile(m_folder->filePath(files.front()));
    // 54 header bytes plus 100 rows of 100 pixels × 3 bytes; 300 is already a multiple of 4, so
    // the rows carry no padding: 54 + 30000 = 30054.
    QCOMPARE(file.size(), std::size_t{30054});

    struct Field {
        const char* name;
        std::size_t offset;
        int size;
        std::uint32_t value;
    };
    // A 14-byte file header and a 40-byte info header, so the pixels start at 14 + 40 = 54; 0x4D42
    // is "BM" read little-endian, and a positive height means rows are stored bottom-up.
    constexpr Field kFields[] = {
        {"signature", 0, 2, 0x4D42},
        {"file size", 2, 4, 30054},
        {"reserved", 6, 2, 0},
        {"reserved", 8, 2, 0},
        {"pixel offset", 10, 4, 54},
        {"header size", 14, 4, 40},
        {"width", 18, 4, 100},
        {"height", 22, 4, 100},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 24},
        {"compression", 30, 4, 0},
        {"pixel bytes", 34, 4, 30000},
        {"horizontal resolution", 38, 4, 0},
        {"vertical resolution", 42, 4, 0},
        {"colours used", 46, 4, 0},
        {"important colours", 50, 4, 0},
    };
    for (const Field& field : kFields) {
        const std::uint32_t value = field.size == 2 ? readU16(file, field.offset) : readU32(file, field.offset);
        QVERIFY2(value == field.value, qPrintable(QStringLiteral("%1 at %2 is %3, expected %4")
                                                      .arg(field.name)
                                                      .arg(field.offset)
                                                      .arg(value)
                                                      .arg(field.value)));
    }
    // With no row padding at width 100, every three bytes from offset 54 on are one pixel.
    for (std::size_t offset = 54; offset < file.size(); offset += 3) {
        if (storedPixel(file, offset) != face()) {
            QFAIL(qPrintable(QStringLiteral("pixel at offset %1 is not the face colour").arg(offset)));
        }
    }
}

void ExportTest::exportNamesAreNumbersUpTo100000() {
    const MessageBoxWatcher watcher;
    for (int i = 0; i < 5; ++i) {
        clickGenerate();
    }
    QCOMPARE(watcher.seen, 5);
    const QStringList files = exportedFiles(m_folder->path());
    QCOMPARE(files.size(), 5);
    // 0 or a number without leading zeros of up to six digits; six digits would allow 999999, so
    // the upper bound is checked separately by value after chopped(4) drops ".jpg".
    const QRegularExpression name(QStringLiteral("^(0|[1-9][0-9]{0,5})\\.jpg$"));
    for (const QString& file : files) {
        QVERIFY2(name.match(file).hasMatch(), qPrintable(file));
        QVERIFY2(file.chopped(4).toInt() <= 100000, qPrintable(file));
    }
    // The numbers over many draws: within the range, both ends reachable in principle, and
    // spread (a generator stuck on one value would show here).
    int lowest = INT_MAX;
    int highest = INT_MIN;
    // For numbers spread evenly over 100001 values, the chance that none of 20000 draws falls
    // below 1000 is about e^-200, and likewise above 99000, so these bounds fail only for a skewed
    // or stuck generator.
    for (int i = 0; i < 20000; ++i) {
        const int n = program::randomInRange(0, 100000);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    QVERIFY(lowest >= 0 && lowest < 1000);
    QVERIFY(highest <= 100000 && highest > 99000);
    // Equal bounds give that value; reversed bounds still give a number between them.
    QCOMPARE(program::randomInRange(7, 7), 7);
    const int swapped = program::randomInRange(10, 5);
    QVERIFY(swapped >= 5 && swapped <= 10);
}

void ExportTest::mergedCanvasDecodesBackToItsPixels() {
    ui::setProperty(kMainWindow, kLargePictureBox, picbox::picture, encoded(patternImage(100, 100, 3), "BMP"));
    clickMerge();
    // Captured after the merge and before the export, as the pixels the exported file must hold.
    const QImage canvas = canvasNow();
    const MessageBoxWatcher watcher;
    clickGenerate();
    const QStringList files = exportedFiles(m_folder->path());
    QCOMPARE(files.size(), 1);
    const ByteBuffer file = readFile(m_folder->filePath(files.front()));
    QCOMPARE(file.size(), std::size_t{30054});
    // Rows run bottom-up: the top-left pixel is in the last row, the bottom-left in the first.
    QCOMPARE(storedPixel(file, 29754), canvas.pixel(0, 0));
    QCOMPARE(storedPixel(file, 54), canvas.pixel(0, 99));
    // 54 + 99 × 3 = 351 is the last pixel of the first stored row, the bottom-right of the
    // picture.
    QCOMPARE(storedPixel(file, 54 + 99 * 3), canvas.pixel(99, 99));

    // The program's own decoder reads the file back to the canvas's pixels; so does Qt's.
    const std::optional<decode::DecodedPicture> decoded = decode::decodePicture(file);
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->kind, decode::PictureKind::bmp);
    QCOMPARE(decodedImage(*decoded), canvas);
    // Qt's BMP reader serves as a second decoder, apart from the program's own.
    QCOMPARE(QImage::fromData(file.data(), static_cast<int>(file.size()), "BMP").convertToFormat(QImage::Format_RGB32),
             canvas);
}

void ExportTest::fileLandsInTheCurrentFolder() {
    // As after choosing a picture in another folder: the export follows the current folder.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("pictures")));
    const QString pictures = m_folder->filePath(QStringLiteral("pictures"));
    // The current folder changes after the window has loaded; the export must still follow it.
    QVERIFY(QDir::setCurrent(pictures));
    const MessageBoxWatcher watcher;
    clickGenerate();
    QCOMPARE(exportedFiles(pictures).size(), 1);
    QCOMPARE(exportedFiles(m_folder->path()).size(), 0);
}

void ExportTest::existingFileOfTheDrawnNameIsLeftAlone_data() {
    QTest::addColumn<bool>("symbolicLink");
    QTest::newRow("a file of the user's") << false;
    QTest::newRow("a symbolic link planted under the name") << true;
}

void ExportTest::existingFileOfTheDrawnNameIsLeftAlone() {
    QFETCH(bool, symbolicLink);
    // The first name drawn after seed 42 is occupied before the export; the second draw is where
    // the picture is expected instead.
    const QString taken = nameDrawnAfterSeed(42);
    const QString next = nameDrawnAfterSeed(42, 2);
    // Were both draws the same, the second name would be taken as well and the check would prove
    // nothing.
    QVERIFY(taken != next);
    const QByteArray keep("the user's own file");
    // With a link, the user's bytes lie in elsewhere.txt and the drawn name points to it, so
    // writing through the link would change elsewhere.txt.
    const QString target = symbolicLink ? QStringLiteral("elsewhere.txt") : taken;
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(keep);
    }
    if (symbolicLink) {
        // QFile::link(target, taken) creates a link named taken that points to target.
        QVERIFY(QFile::link(target, taken));
    }
    const MessageBoxWatcher watcher;
    clickGenerate();
    QCOMPARE(watcher.seen, 1);
    // The taken name is untouched; the picture went under the next number drawn.
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), keep);
    // The name is still a link (in the link case) and still a plain file otherwise; nothing has
    // replaced it.
    QCOMPARE(QFileInfo(taken).isSymLink(), symbolicLink);
    // The full 30054-byte export, under the second number drawn.
    QCOMPARE(readFile(next).size(), std::size_t{30054});
}

void ExportTest::unwritableFolderFailsSilently_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("a folder nobody can create files in") << QStringLiteral("/proc");
    QTest::newRow("a current folder that was removed") << QStringLiteral("removed");
}

void ExportTest::unwritableFolderFailsSilently() {
    QFETCH(QString, folder);
    // ::rmdir removes the folder while it is the process's current folder, leaving a current
    // folder that no longer exists, so files created relative to it cannot be made.
    if (folder == QLatin1String("removed")) {
        QVERIFY(QDir(m_folder->path()).mkdir(folder));
        QVERIFY(QDir::setCurrent(m_folder->filePath(folder)));
        QVERIFY(::rmdir(QFile::encodeName(m_folder->filePath(folder)).constData()) == 0);
    } else {
        QVERIFY(QDir::setCurrent(folder));
    }
    const MessageBoxWatcher watcher;
    clickGenerate();
    // No box of any kind: neither the success message nor an error.
    QCOMPARE(watcher.seen, 0);
    // Nor is a box left showing for the watcher to find later.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (const auto* box = qobject_cast<const QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            QFAIL(qPrintable("a message box shows: " + box->text()));
        }
    }
}

void ExportTest::successMessage() {
    const MessageBoxWatcher watcher;
    clickGenerate();
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.text, QStringLiteral("生成图片成功"));
    QCOMPARE(watcher.caption, QStringLiteral("信息："));
    QCOMPARE(watcher.buttonCount, 1);
    QCOMPARE(watcher.icon, QMessageBox::NoIcon);
    // Application modal: while it shows, no other window takes input.
    QCOMPARE(watcher.modality, Qt::ApplicationModal);
    // The box has no parent widget.
    QVERIFY(!watcher.hadParent);
}

void ExportTest::snapshotSizeRules_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<std::optional<QSize>>("expected");
    // An empty optional: the row expects no size.
    const std::optional<QSize> none;
    QTest::newRow("the size asked for") << QSize(100, 100) << 100 << 100 << std::optional(QSize(100, 100));
    QTest::newRow("other sizes asked for") << QSize(100, 100) << 37 << 250 << std::optional(QSize(37, 250));
    QTest::newRow("0 is the source's size") << QSize(100, 80) << 0 << 0 << std::optional(QSize(100, 80));
    // -50 is 50 percent of each side: 100 × 80 gives 50 × 40.
    QTest::newRow("-50 is half") << QSize(100, 80) << -50 << -50 << std::optional(QSize(50, 40));
    QTest::newRow("-200 is double") << QSize(100, 80) << -200 << 0 << std::optional(QSize(200, 80));
    // -1 and -9 are below 10 percent and both count as 10: 100 × 80 gives 10 × 8.
    QTest::newRow("below 10 percent is 10") << QSize(100, 80) << -1 << -9 << std::optional(QSize(10, 8));
    // 50 percent of 25 is 12.5, which rounds up to 13.
    QTest::newRow("12.5 rounds to 13") << QSize(25, 25) << -50 << -50 << std::optional(QSize(13, 13));
    QTest::newRow("12.4 rounds to 12") << QSize(31, 31) << -40 << -40 << std::optional(QSize(12, 12));
    // 10 percent of 3 is 0.3, which rounds to 0 pixels, so there is no size.
    QTest::newRow("0.3 rounds to nothing") << QSize(3, 100) << -10 << 0 << none;
    QTest::newRow("an empty source") << QSize(0, 0) << 0 << 0 << none;
    // INT_MIN as a percent: its negation does not fit in an int, and the row expects no size.
    QTest::newRow("the largest percent") << QSize(100, 100) << INT_MIN << 0 << none;
}

void ExportTest::snapshotSizeRules() {
    QFETCH(QSize, source);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(std::optional<QSize>, expected);
    const std::optional<QSize> size = ui::snapshotSize(source, width, height);
    // Presence is compared first, so *size is read only when a size is expected and one was given.
    QCOMPARE(size.has_value(), expected.has_value());
    if (expected) {
        QCOMPARE(*size, *expected);
    }
}

void ExportTest::snapshotResampling_data() {
    QTest::addColumn<QImage>("source");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QImage>("expected");

    QImage corners(2, 2, QImage::Format_RGB32);
    corners.setPixel(0, 0, qRgb(255, 0, 0));
    corners.setPixel(1, 0, qRgb(0, 255, 0));
    corners.setPixel(0, 1, qRgb(0, 0, 255));
    corners.setPixel(1, 1, qRgb(255, 255, 255));
    // QImage::scaled defaults to nearest-neighbour sampling, which is what makes each pixel a
    // whole block.
    const QImage repeated = corners.scaled(4, 4);  // each pixel a 2 × 2 block
    QImage average(1, 1, QImage::Format_RGB32);
    // Each channel of the four corners averages to 127.5: red (255 + 0 + 0 + 255) / 4, and green
    // and blue alike; 128 is allowed to come out as 127 by the check below.
    average.setPixel(0, 0, qRgb(128, 128, 128));

    // The quality is kept as an int so the data column needs no metatype for StretchQuality.
    const auto smooth = static_cast<int>(StretchQuality::smooth);
    const auto drop = static_cast<int>(StretchQuality::dropPixels);
    QTest::newRow("same size: one to one") << corners << QSize(2, 2) << smooth << corners;
    QTest::newRow("repeating whole pixels") << corners << QSize(4, 4) << drop << repeated;
    // Keeping one pixel of each 2 × 2 block gives the corners back.
    QTest::newRow("dropping whole pixels") << repeated << QSize(2, 2) << drop << corners;
    // Blocks of one colour average to that colour.
    QTest::newRow("averaging blocks") << repeated << QSize(2, 2) << smooth << corners;
    QTest::newRow("averaging four colours") << corners << QSize(1, 1) << smooth << average;
}

void ExportTest::snapshotResampling() {
    QFETCH(QImage, source);
    QFETCH(QSize, size);
    QFETCH(int, quality);
    QFETCH(QImage, expected);
    const QImage pixels = ui::snapshotPixels(source, size, static_cast<StretchQuality>(quality));
    // The snapshot is 24-bit RGB whatever the source's format.
    QCOMPARE(pixels.format(), QImage::Format_RGB888);
    QCOMPARE(pixels.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            // The snapshot's pixel, compared with the expected one below.
            const QRgb a = pixels.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            // Averaging may round either way.
            QVERIFY2(std::abs(qRed(a) - qRed(e)) <= 1 && std::abs(qGreen(a) - qGreen(e)) <= 1 &&
                         std::abs(qBlue(a) - qBlue(e)) <= 1,
                     qPrintable(QStringLiteral("at (%1, %2): #%3").arg(x).arg(y).arg(a, 0, 16)));
        }
    }
}

void ExportTest::snapshotOfTheCanvasAtOtherSizes() {
    struct Case {
        const char* name;
        int width;
        int height;
        std::size_t fileBytes;
    };
    // Rows of 24-bit pixels are padded to 4 bytes: 50 pixels take 152 bytes, 13 take 40, 10 take 32.
    constexpr Case kCases[] = {
        {"its own size", 100, 100, 54 + 300 * 100},
        {"0: its own size", 0, 0, 54 + 300 * 100},
        {"half", -50, -50, 54 + 152 * 50},
        {"13 × 7", 13, 7, 54 + 40 * 7},
        {"at least 10 percent", -1, -5, 54 + 32 * 10},
        {"beyond the pixel limits", 100000, 100000, 0},
    };
    for (const Case& c : kCases) {
        // The whole BMP file of the canvas at the size asked for; an empty buffer means no
        // snapshot.
        const ByteBuffer file = ui::snapshotCanvas(kMainWindow, kCanvas, c.width, c.height);
        QVERIFY2(file.size() == c.fileBytes, c.name);
    }
    // A control that is no canvas gives no snapshot.
    QVERIFY(ui::snapshotCanvas(kMainWindow, kLargePictureBox, 100, 100).empty());
}

// Rows of 3 pixels × 3 bytes are 9 bytes, padded to 12 in the file; in the input each 12-byte
// stride holds 9 bytes of pixels and 3 of slack.
void ExportTest::bmpEncodingPadsRowsAndRefusesShortPixels() {
    // 3 × 2 pixels, top row first, in rows of 12 bytes (9 used, 3 bytes of stride slack).
    const std::uint8_t pixels[] = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  0xEE, 0xEE, 0xEE,  // top row: slack is not copied
        10, 11, 12, 13, 14, 15, 16, 17, 18, 0xEE, 0xEE, 0xEE,
    };
    const ByteBuffer file = encode::encodeBmp24(3, 2, pixels, 12);
    // Rows of 9 bytes are padded to 12 with zeros.
    QCOMPARE(file.size(), std::size_t{54 + 12 * 2});
    // The file size field: 54 + 24 = 78.
    QCOMPARE(readU32(file, 2), 54u + 24u);
    // The pixel size field counts the padded rows: 12 × 2 = 24.
    QCOMPARE(readU32(file, 34), 24u);
    const ByteBuffer rows(file.begin() + 54, file.end());
    // Each pixel's bytes are reversed: the input 1, 2, 3 is stored as 3, 2, 1, and Qt reads it
    // back as red 1, green 2, blue 3.
    const ByteBuffer expectedRows = {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,  // the bottom row first
                                     3,  2,  1,  6,  5,  4,  9,  8,  7,  0, 0, 0};
    QCOMPARE(rows, expectedRows);
    // Qt's reader and the program's decoder agree on the pixels.
    const QImage qt = QImage::fromData(file.data(), static_cast<int>(file.size()), "BMP");
    // The first input pixel is the top-left, though stored in the file's last row.
    QCOMPARE(qt.pixel(0, 0), qRgb(1, 2, 3));
    QCOMPARE(qt.pixel(2, 1), qRgb(16, 17, 18));
    const std::optional<decode::DecodedPicture> decoded = decode::decodePicture(file);
    QVERIFY(decoded.has_value());
    QCOMPARE(decodedImage(*decoded), qt.convertToFormat(QImage::Format_RGB32));

    // Pixels that do not fill the size, or a stride shorter than a row, give nothing.
    QVERIFY(encode::encodeBmp24(3, 2, std::span(pixels).first(12 + 8), 12).empty());
    // A stride of 8 is shorter than a row's 9 bytes.
    QVERIFY(encode::encodeBmp24(3, 2, pixels, 8).empty());
    // A zero width and, next, a negative one give nothing.
    QVERIFY(encode::encodeBmp24(0, 2, pixels, 12).empty());
    QVERIFY(encode::encodeBmp24(-3, 2, pixels, 12).empty());
    // Beyond the pixel limits nothing is allocated.
    QVERIFY(encode::encodeBmp24(INT_MAX, INT_MAX, pixels, 12).empty());
}

void ExportTest::intToTextAndJoinTexts() {
    struct Case {
        std::int32_t n;
        const char* text;
    };
    constexpr Case kCases[] = {
        {0, "0"}, {7, "7"}, {100000, "100000"}, {-42, "-42"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const Case& c : kCases) {
        QCOMPARE(program::intToText(c.n), std::string(c.text));
    }
    QCOMPARE(program::joinTexts({"123", ".jpg"}), std::string("123.jpg"));
    // Empty parts add nothing, and the UTF-8 bytes of the last part are copied as they are.
    QCOMPARE(program::joinTexts({{}, "a", {}, "生成"}), std::string("a生成"));
    // An empty list joins to an empty string.
    QCOMPARE(program::joinTexts({}), std::string());
}

void ExportTest::writeWholeFileWritesBuffersInOrder() {
    const ByteBuffer first = {'a', 'b'};
    const ByteBuffer empty;
    const ByteBuffer second = {'c'};
    // The empty buffer in the middle adds no bytes; the result is the other two in order.
    QVERIFY(files::writeWholeFile("parts.bin", {first, empty, second}));
    QCOMPARE(readFile(QStringLiteral("parts.bin")), (ByteBuffer{'a', 'b', 'c'}));
    // The file is created with the usual permissions, not locked once written.
    QVERIFY(QFileInfo(QStringLiteral("parts.bin")).isWritable());
    // A list holding only an empty buffer still creates a file of zero bytes and counts as
    // success.
    QVERIFY(files::writeWholeFile("nothing.bin", {empty}));
    QCOMPARE(QFileInfo(QStringLiteral("nothing.bin")).size(), 0);
}

void ExportTest::writeWholeFileRefusals() {
    const ByteBuffer bytes = {'x'};
    // An empty name is refused.
    QVERIFY(!files::writeWholeFile("", {bytes}));
    // A name holding a NUL byte is refused, and nothing is created under the name cut short at it,
    // "a".
    QVERIFY(!files::writeWholeFile(std::string_view("a\0b", 3), {bytes}));
    QVERIFY(!QFileInfo::exists(QStringLiteral("a")));
    // Missing folders are not created.
    QVERIFY(!files::writeWholeFile("no/such/folder/file.bin", {bytes}));
    // An existing file is neither emptied nor written.
    QVERIFY(files::writeWholeFile("mine.bin", {bytes}));
    const ByteBuffer other = {'y', 'z'};
    QVERIFY(!files::writeWholeFile("mine.bin", {other}));
    // The name stays taken by the first file.
    QVERIFY(files::nameTaken("mine.bin"));
    QCOMPARE(readFile(QStringLiteral("mine.bin")), bytes);
    // The folder holds only mine.bin: none of the refused writes left anything behind.
    QCOMPARE(exportedFiles(m_folder->path()), QStringList{QStringLiteral("mine.bin")});
}

void ExportTest::writeThatComesShortRemovesThePartialFile() {
    // The same sizes as the header and pixels of a 100 × 100 export.
    const ByteBuffer header(54, 'h');
    const ByteBuffer pixels(30000, 'p');
    {
        // Room for the header and part of the pixels only, as on a nearly full disk.
        const FileSizeLimit limit(1000);
        // With a limit of 1000 bytes the 54 header bytes fit and the pixels are cut off at 946
        // bytes, so the write comes back short and fails.
        QVERIFY(!files::writeWholeFile("short.jpg", {header, pixels}));
    }
    // The partial file is gone, and the name is free again.
    QVERIFY(!QFileInfo::exists(QStringLiteral("short.jpg")));
    QVERIFY(!files::nameTaken("short.jpg"));
    // The export fails as silently.
    const MessageBoxWatcher watcher;
    {
        const FileSizeLimit limit(1000);
        // A full export is 30054 bytes, far past the 1000-byte limit.
        clickGenerate();
    }
    QCOMPARE(watcher.seen, 0);
    // No file at all, not even a partial one.
    QCOMPARE(exportedFiles(m_folder->path()), QStringList());
}

// Creates the QApplication the widgets need and runs the slots in the order they are declared.
QTEST_MAIN(ExportTest)
#include "export_test.moc"
