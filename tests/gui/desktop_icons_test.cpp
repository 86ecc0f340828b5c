// The icons installed for the desktop: at 16, 32 and 48 pixels they are the program icon's own
// images, and at 256 pixels the same design drawn with sharp, smooth edges rather than the
// 48-pixel image blown up.

#include "assets/assets.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace tessvane;

namespace {

QImage desktopIcon(int size) {
    const QString path = QStringLiteral(TESSVANE_ASSETS "/tessvane_%1.png").arg(size);
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// The program icon's image of the given size, as the window and the desktop shell read it.
QImage programIconImage(int size) {
    QByteArray bytes = assets::programIconBytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    for (int index = 0; index < reader.imageCount() && reader.jumpToImage(index); ++index) {
        const QImage image = reader.read();
        if (image.width() == size) {
            return image.convertToFormat(QImage::Format_ARGB32);
        }
    }
    return {};
}

int largestChannelDifference(QRgb first, QRgb second) {
    return std::max({std::abs(qRed(first) - qRed(second)), std::abs(qGreen(first) - qGreen(second)),
                     std::abs(qBlue(first) - qBlue(second)), std::abs(qAlpha(first) - qAlpha(second))});
}

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kDarkCyan = 0xFF008080;

}  // namespace

class DesktopIconsTest : public QObject {
    Q_OBJECT

private slots:
    void smallIconsAreTheProgramIconsImages_data();
    void smallIconsAreTheProgramIconsImages();
    void largeIconShowsTheSameDesign();
    void largeIconHasSharpEdges();
};

void DesktopIconsTest::smallIconsAreTheProgramIconsImages_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("16 x 16") << 16;
    QTest::newRow("32 x 32") << 32;
    QTest::newRow("48 x 48") << 48;
}

void DesktopIconsTest::smallIconsAreTheProgramIconsImages() {
    QFETCH(int, size);
    // The program's own icon loads through this reader, so without it the program has no icon.
    QVERIFY2(QImageReader::supportedImageFormats().contains("ico"), "Qt's ICO reader is not installed");
    const QImage installed = desktopIcon(size);
    const QImage own = programIconImage(size);
    QVERIFY(!own.isNull());
    QCOMPARE(installed.size(), own.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QByteArray where = QByteArray("pixel ") + QByteArray::number(x) + "," + QByteArray::number(y);
            const QRgb want = own.pixel(x, y);
            const QRgb got = installed.pixel(x, y);
            QVERIFY2(qAlpha(got) == qAlpha(want), where.constData());
            if (qAlpha(want) != 0) {
                QVERIFY2((got & 0xFFFFFFu) == (want & 0xFFFFFFu), where.constData());
            }
        }
    }
}

void DesktopIconsTest::largeIconShowsTheSameDesign() {
    const QImage large = desktopIcon(256);
    QCOMPARE(large.size(), QSize(256, 256));
    const QImage small = desktopIcon(48);
    QCOMPARE(small.size(), QSize(48, 48));
    // Shrunk to 48 pixels, the large icon shows what the 48-pixel image shows, give or take the
    // edges that the 16 colours draw a pixel this way or that.
    const QImage shrunk = large.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            differing += largestChannelDifference(shrunk.pixel(x, y), small.pixel(x, y)) > 64 ? 1 : 0;
        }
    }
    QVERIFY2(differing < 48 * 48 / 10, QByteArray::number(differing).constData());
}

void DesktopIconsTest::largeIconHasSharpEdges() {
    const QImage large = desktopIcon(256);
    QCOMPARE(large.size(), QSize(256, 256));
    // Across the middle of the square, from the white ground at the left edge into the dark cyan:
    // a drawn edge passes in a pixel or two, where the 48-pixel image blown up would take five.
    const int row = 161;
    int x = 0;
    while (x < 40 && largestChannelDifference(large.pixel(x, row), kWhite) <= 8) {
        ++x;
    }
    const int edgeStart = x;
    while (x < 40 && largestChannelDifference(large.pixel(x, row), kDarkCyan) > 8) {
        ++x;
    }
    QVERIFY2(edgeStart > 0 && x < 40, "no white ground and dark cyan square across the middle row");
    QVERIFY2(x - edgeStart <= 2, QByteArray::number(x - edgeStart).constData());
    // Smooth, not 16 colours: the edge pixel lies between the two.
    QVERIFY(largestChannelDifference(large.pixel(edgeStart, row), kWhite) > 8);
    QVERIFY(largestChannelDifference(large.pixel(edgeStart, row), kDarkCyan) > 8);
}

QTEST_MAIN(DesktopIconsTest)
#include "desktop_icons_test.moc"
