// Pictures larger than what shows them: a picture box decodes a JPEG for its placement
// rectangle at the device pixel ratio and keeps only its placed image, a change of size decodes
// it again from the kept bytes, and the merge decodes for its two rectangles. What shows is held
// against the full decode drawn by the same exact area mean: equal where the picture is not
// larger than its rectangle, within 4 levels and a mean of 0.6 where it is decoded reduced.
// Runs at a pixel ratio of 1, and of 2 under QT_SCALE_FACTOR=2.

#include "ui/kinds/canvas_commands.h"
#include "program/merge_pictures.h"
#include "image/decode/decode_picture.h"
#include "image/render/resample_picture.h"
#include "ui/kinds/pic_box.h"
#include "platform/plain_style.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/picture_box_pictures.h"
#include "tests/gui/program_driver/program_driver.h"
#include "tests/support/photo_jpeg.h"
#include "program/main_window_ids.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/common_properties.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using namespace tessvane::testing;
using test::JpegCoding;
using test::JpegLayout;
using test::PhotoJpeg;

namespace {

enum class Expect { exact, withinBound };

// The full decode drawn by the exact area mean into a target of `size` device pixels.
QImage fullDecodeDrawn(const ByteBuffer& bytes, QSize size) {
    // A picture that fails to decode or resample gives a null image. differenceBeyond always
    // reports that as a size mismatch, so a broken fixture fails the row instead of passing it.
    const auto picture = decode::decodePicture(bytes);
    if (!picture) {
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The span covers the whole buffer in 32-bit pixels: a 100 × 100 target gives 40000 bytes, so
    // 10000 words. The row stride passes as bytesPerLine / 4 in the same units.
    const std::span<std::uint32_t> out(reinterpret_cast<std::uint32_t*>(image.bits()),
                                       static_cast<std::size_t>(image.sizeInBytes() / 4));
    // The destination rectangle given here is the whole target, so the full decode fills every
    // pixel of the image instead of a part of it.
    if (!render::resamplePicture(*picture, {}, size.width(), size.height(),
                                 {.width = size.width(), .height = size.height()}, out,
                                 static_cast<std::size_t>(image.bytesPerLine() / 4))) {
        return {};
    }
    // RGB32 drops the alpha channel, so the comparison looks at colour only, as boxAtDevicePixels
    // also yields RGB32.
    return image.convertToFormat(QImage::Format_RGB32);
}

// How far `actual` lies from `expected` (same size) channel by channel, or a reason they cannot
// be compared; empty when within what `expect` allows.
QString differenceBeyond(const QImage& actual, const QImage& expected, Expect expect) {
    // Sizes are checked before any pixel is read, since pixel() on the smaller image would go out
    // of range. A null actual is refused even when the expected image is also null.
    if (actual.size() != expected.size() || actual.isNull()) {
        return QStringLiteral("sizes %1 × %2 and %3 × %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    // most keeps the largest single-channel difference. total sums every channel's difference, for
    // the mean below.
    int most = 0;
    double total = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            for (const int levels :
                 {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) {
                most = std::max(most, levels);
                total += levels;
            }
        }
    }
    // The mean runs over three channels per pixel. For a 100 × 100 image with a total of 6000, it
    // is 6000 / 30000 = 0.2.
    const double mean = total / (3.0 * actual.width() * actual.height());
    // Both limits must hold for withinBound. One channel 5 levels off fails the row even if the
    // mean is tiny, and many pixels 1 level off can fail it through a mean above 0.6.
    const bool within = expect == Expect::exact ? most == 0 : most <= 4 && mean <= 0.6;
    return within ? QString() : QStringLiteral("up to %1 levels apart, a mean of %2").arg(most).arg(mean);
}

// What the box paints, without the label over it, at the device's pixels.
QImage boxAtDevicePixels(ControlId id) {
    ui::PicBox& box = picBox(id);
    const qreal ratio = box.devicePixelRatioF();
    // The image is sized in device pixels: a 120 × 80 box at ratio 2 gives 240 × 160. The ratio
    // set on the image makes render paint at that resolution.
    QImage image((QSizeF(box.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Black first, so any pixel the box leaves unpainted shows up as a large difference instead of
    // as leftover memory.
    image.fill(Qt::black);
    // Only DrawWindowBackground is passed, not DrawChildren, so child widgets lying over the box
    // stay out of the picture.
    box.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The ratio goes back to 1 so that copy() and pixel() on the result address device pixels
    // directly.
    image.setDevicePixelRatio(1);
    return image;
}

QRect scaled(const QRect& rect, qreal ratio) {
    // Each of x, y, width and height is rounded on its own, with halves going away from zero. (3,
    // 5, 101, 7) at 1.5 becomes (5, 8, 152, 11).
    return {static_cast<int>(std::lround(rect.x() * ratio)), static_cast<int>(std::lround(rect.y() * ratio)),
            static_cast<int>(std::lround(rect.width() * ratio)), static_cast<int>(std::lround(rect.height() * ratio))};
}

QImage photoImage(int width, int height) {
    // The same test::photoSample values per channel as the generated JPEGs, here stored losslessly
    // for the BMP rows.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y,
                           qRgb(test::photoSample(x, y, 0, width), test::photoSample(x, y, 1, width),
                                test::photoSample(x, y, 2, width)));
        }
    }
    return image;
}

}  // namespace

// Registered so QTest::addColumn and QFETCH can carry the column.
Q_DECLARE_METATYPE(Expect)

class SizedPictureBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Set once, before any window loads, so every row paints with the same style.
    void initTestCase() { platform::usePlainStyle(); }
    // The window closes after each row, so the next row's loadProgramWindow starts from the
    // template again.
    void cleanup() { testing::closeProgramWindow(); }

    void shownAsTheFullDecodeDrawn_data();
    void shownAsTheFullDecodeDrawn();
    void keepsOnlyWhatShows_data();
    void keepsOnlyWhatShows();
    void anotherSizeDecodesAgain_data();
    void anotherSizeDecodesAgain();
    void mergeDecodesForItsRectangles();
};

void SizedPictureBoxTest::shownAsTheFullDecodeDrawn_data() {
    QTest::addColumn<ControlId>("box");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<PhotoJpeg>("photo");
    QTest::addColumn<Expect>("expect");
    const auto photo = [](int width, int height, JpegLayout layout, JpegCoding coding = JpegCoding::sequential) {
        return PhotoJpeg{.width = width, .height = height, .layout = layout, .coding = coding};
    };
    // The display mode column takes the numbers cast to DisplayMode below. Rows whose photo is
    // larger than its rectangle are decoded reduced and get the looser bound.
    QTest::newRow("1203 × 1001 photo stretched over 图片框1")
        << kLargePictureBox << 1 << photo(1203, 1001, JpegLayout::colour422) << Expect::withinBound;
    QTest::newRow("1000 × 800 photo shrunk and centred in 图片框1")
        << kLargePictureBox << 2 << photo(1000, 800, JpegLayout::colour420) << Expect::withinBound;
    QTest::newRow("progressive 1200 × 1000 photo over 图片框1")
        << kLargePictureBox << 1 << photo(1200, 1000, JpegLayout::colour420, JpegCoding::progressive)
        << Expect::withinBound;
    QTest::newRow("900 × 1350 photo over 图片框2")
        << kSmallPictureBox << 1 << photo(900, 1350, JpegLayout::colour444) << Expect::withinBound;
    // At its natural size only the part that shows is decoded, and exactly.
    QTest::newRow("640 × 480 photo at its natural size in 图片框1")
        << kLargePictureBox << 0 << photo(640, 480, JpegLayout::colour420) << Expect::exact;
    // A 100 × 100 photo is not larger than its rectangle, so it is held to an exact match, like
    // the enlarged 41 × 37 one.
    QTest::newRow("100 × 100 photo in 图片框1")
        << kLargePictureBox << 1 << photo(100, 100, JpegLayout::colour420) << Expect::exact;
    QTest::newRow("41 × 37 photo enlarged over 图片框1")
        << kLargePictureBox << 1 << photo(41, 37, JpegLayout::grey) << Expect::exact;
}

void SizedPictureBoxTest::shownAsTheFullDecodeDrawn() {
    QFETCH(ControlId, box);
    QFETCH(int, displayMode);
    QFETCH(PhotoJpeg, photo);
    QFETCH(Expect, expect);
    testing::loadProgramWindow();
    // The mode is set before the picture so that the first decode is already for the placement
    // rectangle under test.
    ui::setProperty(kMainWindow, box, picbox::displayMode, std::int32_t{displayMode});
    const ByteBuffer bytes = test::photoJpeg(photo);
    setPicture(box, bytes);
    // The picture's showing runs through posted events; they must be handled before the box is
    // painted.
    QVERIFY(testing::handleEventsPostedSoFar());

    ui::PicBox& shown = picBox(box);
    const qreal ratio = shown.devicePixelRatioF();
    const QRect client = shown.rect();
    // The placement rectangle is in logical pixels and may reach past the client area, as a
    // picture at its natural size can.
    const QRect at =
        ui::placementRectangle(static_cast<DisplayMode>(displayMode), client.size(), QSize(photo.width, photo.height));
    const QRect visible = scaled(at & client, ratio);
    const QRect target = scaled(at, ratio);
    // The full decode is drawn at the whole target size, then cropped to its visible part in
    // target coordinates. With target (-50, -20, 640, 480) and a 300 × 200 client at ratio 1, the
    // crop is (50, 20, 300, 200).
    const QImage expected = fullDecodeDrawn(bytes, target.size()).copy(visible.translated(-target.topLeft()));
    const QImage actual = boxAtDevicePixels(box).copy(visible);
    const QString difference = differenceBeyond(actual, expected, expect);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void SizedPictureBoxTest::keepsOnlyWhatShows_data() {
    QTest::addColumn<ByteBuffer>("bytes");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<ui::PicBox::Showing>("showing");
    const auto picture = ui::PicBox::Showing::picture;
    QTest::newRow("1600 × 1200 JPEG") << test::photoJpeg({.width = 1600, .height = 1200}) << QSize(1600, 1200)
                                      << picture;
    QTest::newRow("progressive 1600 × 1200 JPEG")
        << test::photoJpeg({.width = 1600, .height = 1200, .coding = JpegCoding::progressive}) << QSize(1600, 1200)
        << picture;
    QTest::newRow("1000 × 800 BMP") << encoded(photoImage(1000, 800), "BMP") << QSize(1000, 800) << picture;
    QTest::newRow("600 × 400 PCX of 256 colours")
        << pcx8Bytes(indexedPattern(600, 400, 3)) << QSize(600, 400) << picture;
    QTest::newRow("600 × 400 still GIF") << gifBytes(indexedPattern(600, 400, 3)) << QSize(600, 400)
                                         << ui::PicBox::Showing::stillGif;
}

// Once shown, a box holds the pixels of its placed image, at most the client area's at the
// device pixel ratio, and no decoded picture; the natural size is still known.
void SizedPictureBoxTest::keepsOnlyWhatShows() {
    QFETCH(ByteBuffer, bytes);
    QFETCH(QSize, natural);
    QFETCH(ui::PicBox::Showing, showing);
    testing::loadProgramWindow();
    setPicture(kLargePictureBox, bytes);
    const ui::PicBox& box = picBox(kLargePictureBox);
    // This polls, because the box may not yet hold pixels when setPicture returns.
    QTRY_VERIFY(box.heldPixelBytes() > 0);
    QVERIFY(testing::handleEventsPostedSoFar());
    QCOMPARE(box.showing(), showing);
    // The natural size is still read from shownPicture, though only the placed image's pixels are
    // kept.
    QCOMPARE(QSize(box.shownPicture()->width, box.shownPicture()->height), natural);
    const qreal ratio = box.devicePixelRatioF();
    // This is the limit on held bytes: four bytes for each device pixel of the client area. A 200
    // × 150 box at ratio 2 allows 400 × 300 × 4 = 480000.
    const auto shownBytes =
        static_cast<std::size_t>(std::ceil(box.width() * ratio) * std::ceil(box.height() * ratio) * 4);
    QVERIFY2(box.heldPixelBytes() <= shownBytes,
             qPrintable(QStringLiteral("%1 bytes held to show %2").arg(box.heldPixelBytes()).arg(shownBytes)));
    // The source bytes are kept unchanged, and they are what a later decode starts from.
    QCOMPARE(testing::boxBytes(kLargePictureBox), bytes);
}

void SizedPictureBoxTest::anotherSizeDecodesAgain_data() {
    QTest::addColumn<ByteBuffer>("bytes");
    QTest::addColumn<Expect>("expect");
    QTest::newRow("1200 × 900 JPEG") << test::photoJpeg({.width = 1200, .height = 900}) << Expect::withinBound;
    QTest::newRow("1000 × 800 BMP") << encoded(photoImage(1000, 800), "BMP") << Expect::exact;
    QTest::newRow("90 × 60 still GIF") << gifBytes(indexedPattern(90, 60, 3)) << Expect::exact;
}

// The box keeps no decoded picture, so a new size or display mode decodes the kept bytes again,
// for the new rectangle.
void SizedPictureBoxTest::anotherSizeDecodesAgain() {
    QFETCH(ByteBuffer, bytes);
    QFETCH(Expect, expect);
    testing::loadProgramWindow();
    setPicture(kLargePictureBox, bytes);
    QVERIFY(testing::handleEventsPostedSoFar());
    // The natural size is read before resizing; the placement rectangles below are computed from
    // it.
    const QSize natural(picBox(kLargePictureBox).shownPicture()->width,
                        picBox(kLargePictureBox).shownPicture()->height);
    // Shrinking to 60 × 40 forces a new decode for a rectangle the first decode was not made for.
    ui::setProperty(kMainWindow, kLargePictureBox, common::width, std::int32_t{60});
    ui::setProperty(kMainWindow, kLargePictureBox, common::height, std::int32_t{40});
    for (const int mode : {1, 2}) {
        ui::setProperty(kMainWindow, kLargePictureBox, picbox::displayMode, std::int32_t{mode});
        // Each mode change's posted work is handled before painting, or the old placed image would
        // be what is compared.
        QVERIFY(testing::handleEventsPostedSoFar());
        const ui::PicBox& box = picBox(kLargePictureBox);
        QCOMPARE(box.size(), QSize(60, 40));
        const QRect at = scaled(ui::placementRectangle(static_cast<DisplayMode>(mode), box.size(), natural),
                                box.devicePixelRatioF());
        // Only the placement rectangle is compared, against the full decode drawn at that
        // rectangle's device size.
        const QString difference =
            differenceBeyond(boxAtDevicePixels(kLargePictureBox).copy(at), fullDecodeDrawn(bytes, at.size()), expect);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("mode %1: %2").arg(mode).arg(difference)));
    }
}

// "合并" decodes each box's JPEG for its rectangle on the canvas: 100 × 100 and 30 × 45.
void SizedPictureBoxTest::mergeDecodesForItsRectangles() {
    testing::loadProgramWindow();
    const ByteBuffer large = test::photoJpeg({.width = 1203, .height = 1001, .layout = JpegLayout::colour422});
    const ByteBuffer small = test::photoJpeg({.width = 300, .height = 450, .layout = JpegLayout::colour444});
    setPicture(kLargePictureBox, large);
    setPicture(kSmallPictureBox, small);
    program::mergePictures();
    // The canvas must be 100 × 100 for the comparison to run; differenceBeyond reports any other
    // size.
    const QImage shown = ui::canvasPixels(kMainWindow, kCanvas).convertToFormat(QImage::Format_RGB32);
    QImage expected = fullDecodeDrawn(large, {100, 100});
    // The small picture is painted over the large one at (68, 55), covering 30 × 45 pixels, as the
    // merge lays them out.
    QPainter(&expected).drawImage(68, 55, fullDecodeDrawn(small, {30, 45}));
    const QString difference = differenceBeyond(shown, expected, Expect::withinBound);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A QApplication is needed for widgets, since the test builds the program's window and renders
// picture boxes.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SizedPictureBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sized_picture_box_test.moc"
