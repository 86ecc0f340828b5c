// The picture boxes on the program's window: the bytes they keep, what each kind of picture
// looks like in them, the three display modes, the background colour and the label's text over
// the picture.

#include "image/decode/decode_picture.h"
#include "image/render/painter/draw_picture.h"
#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/picture_box_pictures.h"
#include "tests/gui/program_driver/program_driver.h"
#include "tests/support/picture_bytes.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/pic_box.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <variant>
#include <vector>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using namespace tessvane::testing;
using ui::PicBox;

// Each test loads the program window itself, and cleanup closes it again, so no row inherits a
// picture, display mode or background colour from the one before.
class PictureBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, so every box in every test is painted under the same plain
    // style that the expected images are built for.
    void initTestCase() { platform::usePlainStyle(); }
    // Qt Test calls cleanup after every row of a data-driven test as well as after every plain
    // test, so each row starts from a newly loaded window.
    void cleanup() { testing::closeProgramWindow(); }

    void bytesKeptExactly_data();
    void bytesKeptExactly();
    void startingPictures();
    void shownInTheBox_data();
    void shownInTheBox();
    void placementRectangle_data();
    void placementRectangle();
    void modeAndColourChangesRepaint();
    void labelTextOverThePicture_data();
    void labelTextOverThePicture();
};

// Each row pairs the bytes given to a box with the kind of showing the box must report for them;
// bmp is kept so that a later row can cut it short.
void PictureBoxTest::bytesKeptExactly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PicBox::Showing>("showing");
    const ByteBuffer bmp = encoded(patternImage(100, 100, 1), "BMP");
    QTest::newRow("BMP") << asByteArray(bmp) << PicBox::Showing::picture;
    QTest::newRow("JPEG") << asByteArray(encoded(patternImage(64, 48, 2), "JPG")) << PicBox::Showing::picture;
    // These are well-formed PNG bytes, yet the row expects nothing to show: the box's decoder does
    // not read PNG.
    QTest::newRow("PNG, which is not read")
        << asByteArray(encoded(patternImage(20, 20, 3), "PNG")) << PicBox::Showing::nothing;
    // The first 5000 bytes keep the BMP header but stop partway through the pixel rows of the 100
    // × 100 image.
    QTest::newRow("BMP cut off in its pixels")
        << asByteArray(ByteBuffer(bmp.begin(), bmp.begin() + 5000)) << PicBox::Showing::nothing;
    // The length argument keeps the embedded zeros; without it QByteArray would stop at the first
    // '\0' and the row would test empty bytes instead.
    QTest::newRow("five bytes with zeros") << QByteArray("\0BM\0\xFF", 5) << PicBox::Showing::nothing;
    QTest::newRow("still GIF") << asByteArray(gifBytes(indexedPattern(10, 10))) << PicBox::Showing::stillGif;
    QTest::newRow("animated GIF") << asByteArray(redGreenBlueGif()) << PicBox::Showing::animatedGif;
    // The row expects even a comment after the only image to make the GIF count as animated, so a
    // single image alone does not decide a still showing.
    QTest::newRow("GIF with an image and a comment after it")
        << asByteArray(gifBytes(QSize(10, 10), {kRed},
                                {{.area = QRect(0, 0, 10, 10), .indices = std::vector<std::uint8_t>(100, 0)}},
                                GifEnd::commentThenTrailer))
        << PicBox::Showing::animatedGif;
    QTest::newRow("GIF without an image")
        << asByteArray(gifBytes(QSize(10, 10), {kRed}, {})) << PicBox::Showing::nothing;
    QTest::newRow("GIF whose only image does not decode")
        << asByteArray(gifBytes(QSize(10, 10), {kRed}, {brokenImage()})) << PicBox::Showing::nothing;
    // A first image that fails to decode does not stop the GIF; the decodable image after it still
    // makes it animated.
    QTest::newRow("GIF whose first image does not decode, with more after it")
        << asByteArray(
               gifBytes(QSize(10, 10), {kRed},
                        {brokenImage(), {.area = QRect(0, 0, 10, 10), .indices = std::vector<std::uint8_t>(100, 0)}}))
        << PicBox::Showing::animatedGif;
    const ByteBuffer gif = redGreenBlueGif();
    // A GIF opens with a 6-byte signature and a 7-byte logical screen descriptor, so 12 bytes end
    // inside the descriptor.
    QTest::newRow("GIF cut off in its header")
        << asByteArray(ByteBuffer(gif.begin(), gif.begin() + 12)) << PicBox::Showing::nothing;
    QTest::newRow("empty") << QByteArray() << PicBox::Showing::nothing;
}

// The box gives back exactly the bytes it was given, whether or not they decode, and holds
// what they are.
void PictureBoxTest::bytesKeptExactly() {
    QFETCH(QByteArray, bytes);
    QFETCH(PicBox::Showing, showing);
    testing::loadProgramWindow();
    // Both boxes get the same bytes, so the large and the small box are held to the same rules.
    for (const ControlId id : {kLargePictureBox, kSmallPictureBox}) {
        setPicture(id, asByteBuffer(bytes));
        QCOMPARE(asByteArray(pictureOf(id)), bytes);
        QCOMPARE(picBox(id).showing(), showing);
        // An animation object must exist exactly when, and only when, the box reports an animated
        // GIF.
        QCOMPARE(picBox(id).gifAnimation() != nullptr, showing == PicBox::Showing::animatedGif);
    }
    // Lets the paints already posted run; a first paint is where an animation would start, so the
    // checks below cover the state after painting.
    QVERIFY(testing::handleEventsPostedSoFar());
    // Painting changes neither.
    QCOMPARE(asByteArray(pictureOf(kLargePictureBox)), bytes);
    QCOMPARE(picBox(kLargePictureBox).showing(), showing);
}

// The large box starts empty in the face colour, the small one with its built-in picture.
void PictureBoxTest::startingPictures() {
    testing::loadProgramWindow();
    QCOMPARE(picBox(kLargePictureBox).showing(), PicBox::Showing::nothing);
    // The large box's own painting must be the face colour throughout; kBackground in the expected
    // image resolves to faceColour().
    QString difference = firstDifferenceOn(boxAlone(kLargePictureBox),
                                           filled(QSize(100, 100), kBackground, QImage::Format_ARGB32), faceColour());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    QCOMPARE(picBox(kSmallPictureBox).showing(), PicBox::Showing::picture);
    const ByteBuffer builtIn = pictureOf(kSmallPictureBox);
    // The small box's built-in picture is read back from its own bytes with Qt's BMP reader, so
    // the expected image does not depend on the box's decoder.
    const QImage expected = QImage::fromData(builtIn.data(), static_cast<int>(builtIn.size()), "BMP");
    QCOMPARE(expected.size(), QSize(30, 45));
    difference = firstDifferenceOn(boxAlone(kSmallPictureBox), expected, faceColour());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void PictureBoxTest::shownInTheBox_data() {
    QTest::addColumn<ControlId>("box");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<Colour>("backColor");
    QTest::addColumn<QRgb>("background");  // what backColor shows as; kBackground: the face colour
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<int>("tolerance");
    // 0xFF000000 is the Colour that stands for the face colour; other values are 0x00BBGGRR, e.g.
    // 0x00FF8000 is red 0x00, green 0x80, blue 0xFF.
    const Colour face = 0xFF000000;
    const QSize large(100, 100);
    const QSize small(30, 45);

    // Each kind at the box's own size, pixel for pixel.
    const IndexedPicture largeIndexed = indexedPattern(100, 100);
    const IndexedPicture smallIndexed = indexedPattern(30, 45);
    const QImage largeRgb = patternImage(100, 100, 4);
    const QImage smallRgb = patternImage(30, 45, 5);
    const ByteBuffer largeJpeg = encoded(largeRgb, "JPG");
    const ByteBuffer smallJpeg = encoded(smallRgb, "JPG");
    // A JPEG's pixels are what libjpeg makes of it; the box must show those unchanged.
    const auto decoded = [](const ByteBuffer& bytes) {
        // value() assumes the JPEG decodes to RGB pixels; the expected image then holds exactly
        // what the decoder made, not the pattern before JPEG's losses.
        const decode::DecodedPicture picture = decode::decodePicture(bytes).value();
        const auto& rgb = std::get<decode::RgbPixels>(picture.pixels).rgb;
        QImage image(picture.width, picture.height, QImage::Format_RGB32);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                // The pixels are packed RGB triples row after row: at width 100, pixel (2, 1)
                // starts at 3 × (1 × 100 + 2) = 306.
                const std::size_t at = 3 * static_cast<std::size_t>(y * picture.width + x);
                image.setPixel(x, y, qRgb(rgb[at], rgb[at + 1], rgb[at + 2]));
            }
        }
        return image;
    };
    QTest::newRow("100 × 100 BMP in 图片框1")
        << kLargePictureBox << 1 << face << kBackground << asByteArray(encoded(largeRgb, "BMP")) << largeRgb << 0;
    QTest::newRow("100 × 100 JPEG in 图片框1")
        << kLargePictureBox << 1 << face << kBackground << asByteArray(largeJpeg) << decoded(largeJpeg) << 0;
    QTest::newRow("100 × 100 GIF in 图片框1") << kLargePictureBox << 1 << face << kBackground
                                              << asByteArray(gifBytes(largeIndexed)) << largeIndexed.image() << 0;
    QTest::newRow("100 × 100 PCX of 256 colours in 图片框1")
        << kLargePictureBox << 1 << face << kBackground << asByteArray(pcx8Bytes(largeIndexed)) << largeIndexed.image()
        << 0;
    QTest::newRow("30 × 45 BMP in 图片框2")
        << kSmallPictureBox << 1 << face << kBackground << asByteArray(encoded(smallRgb, "BMP")) << smallRgb << 0;
    QTest::newRow("30 × 45 JPEG in 图片框2")
        << kSmallPictureBox << 1 << face << kBackground << asByteArray(smallJpeg) << decoded(smallJpeg) << 0;
    QTest::newRow("30 × 45 GIF in 图片框2") << kSmallPictureBox << 1 << face << kBackground
                                            << asByteArray(gifBytes(smallIndexed)) << smallIndexed.image() << 0;
    QTest::newRow("30 × 45 PCX of 256 colours in 图片框2")
        << kSmallPictureBox << 1 << face << kBackground << asByteArray(pcx8Bytes(smallIndexed)) << smallIndexed.image()
        << 0;

    // Monochrome PCX: black ink for 0 bits on white paper for 1 bits, whatever the background.
    QImage checker(large, QImage::Format_ARGB32);
    // Zero bits show as black ink and one bits as white paper, whatever backColor is; the row
    // below sets red to show that the background never enters.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            checker.setPixel(x, y, checkerBit(x, y) ? kWhite : kBlack);
        }
    }
    QTest::newRow("monochrome PCX black on white")
        << kLargePictureBox << 1 << Colour{0x000000FF} << kRed << asByteArray(checkerPcx1(100, 100)) << checker << 0;

    // Other sizes fill the box, their proportions not kept. Blocks as large as the shrink
    // factor keep their colour through smooth scaling.
    const QImage wide = blockImage(200, 100, 2, 1, 6);
    // Halving 200 columns with 2 × 1 blocks gives one whole block per target pixel, so fast and
    // smooth scaling agree; the tolerance of 1 absorbs rounding.
    QTest::newRow("200 × 100 BMP squeezed to 图片框1's width")
        << kLargePictureBox << 1 << face << kBackground << asByteArray(encoded(wide, "BMP"))
        << wide.scaled(large, Qt::IgnoreAspectRatio, Qt::FastTransformation) << 1;
    const IndexedPicture tall = indexedPattern(60, 90, 2);
    // 60 × 90 into 30 × 45 is a shrink by exactly 2 in both directions.
    QTest::newRow("60 × 90 PCX shrunk into 图片框2")
        << kSmallPictureBox << 1 << face << kBackground << asByteArray(pcx8Bytes(tall))
        << tall.image().scaled(small, Qt::IgnoreAspectRatio, Qt::FastTransformation) << 1;
    // A large picture at a ratio that splits source pixels between target pixels: each target
    // pixel is the mean of the area it covers, as smooth scaling makes it.
    const QImage photo = patternImage(1003, 707, 12);
    // 1003 / 100 and 707 / 100 are not whole, so target pixels straddle source pixels; the
    // expected image is Qt's smooth scaling of the same picture.
    QTest::newRow("1003 × 707 BMP shrunk smoothly over 图片框1")
        << kLargePictureBox << 1 << face << kBackground << asByteArray(encoded(photo, "BMP"))
        << photo.scaled(large, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) << 1;
    const QImage photoSmall = patternImage(301, 451, 13);
    QTest::newRow("301 × 451 BMP shrunk smoothly into 图片框2")
        << kSmallPictureBox << 1 << face << kBackground << asByteArray(encoded(photoSmall, "BMP"))
        << photoSmall.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) << 1;
    // Two pixels, red and blue, over 100 × 100: each keeps its own quarter, the middle blends.
    QImage twoPixels(2, 1, QImage::Format_RGB32);
    twoPixels.setPixel(0, 0, kRed);
    twoPixels.setPixel(1, 0, kBlue);
    // Each source pixel covers 50 target columns; only columns 0–19 and 80–99 are held to pure red
    // and blue, while 20–79 are kAnyColour and go unchecked.
    QImage halves = filled(large, kAnyColour, QImage::Format_ARGB32);
    fillArea(halves, QRect(0, 0, 20, 100), kRed);
    fillArea(halves, QRect(80, 0, 20, 100), kBlue);
    QTest::newRow("2 × 1 BMP stretched over 图片框1")
        << kLargePictureBox << 1 << face << kBackground << asByteArray(encoded(twoPixels, "BMP")) << halves << 1;

    // Icons and cursors blend through their mask: the transparent left half shows the
    // background colour. Columns where scaling smooths the mask are not checked.
    QImage iconLarge = filled(large, kAnyColour, QImage::Format_ARGB32);
    fillArea(iconLarge, QRect(0, 0, 40, 100), kBackground);
    fillArea(iconLarge, QRect(60, 0, 40, 100), kRed);
    QImage iconSmall = filled(small, kAnyColour, QImage::Format_ARGB32);
    fillArea(iconSmall, QRect(0, 0, 12, 45), kBackground);
    fillArea(iconSmall, QRect(18, 0, 12, 45), kRed);
    QTest::newRow("icon over the face colour")
        << kLargePictureBox << 1 << face << kBackground << asByteArray(test::halfTransparentIcon(test::kIconType))
        << iconLarge << 0;
    QTest::newRow("icon over green") << kLargePictureBox << 1 << Colour{0x0000FF00} << kGreen
                                     << asByteArray(test::halfTransparentIcon(test::kIconType)) << iconLarge << 0;
    QTest::newRow("cursor over blue in 图片框2")
        << kSmallPictureBox << 1 << Colour{0x00FF0000} << kBlue
        << asByteArray(test::halfTransparentIcon(test::kCursorType)) << iconSmall << 0;

    // Display modes 0 and 2 with the background around the picture.
    const QImage little = patternImage(40, 20, 7);
    // In mode 0 the picture keeps its natural size at (0, 0), and the rest of the box stays the
    // background colour.
    QImage topLeft = filled(large, kBackground, QImage::Format_ARGB32);
    QPainter(&topLeft).drawImage(0, 0, little);
    QTest::newRow("mode 0: natural size at the top-left corner")
        << kLargePictureBox << 0 << face << kBackground << asByteArray(encoded(little, "BMP")) << topLeft << 0;
    const QImage big = patternImage(150, 120, 8);
    QTest::newRow("mode 0: a larger picture cut at the box's edges")
        << kLargePictureBox << 0 << face << kBackground << asByteArray(encoded(big, "BMP")) << big.copy(0, 0, 100, 100)
        << 0;
    const QImage odd = patternImage(41, 21, 9);
    QImage centred = filled(large, kBackground, QImage::Format_ARGB32);
    QPainter(&centred).drawImage(29, 39, odd);  // (100 - 41) / 2 and (100 - 21) / 2, rounded down
    QTest::newRow("mode 2: a smaller picture centred at its size")
        << kLargePictureBox << 2 << Colour{0x00FF8000} << qRgb(0x00, 0x80, 0xFF) << asByteArray(encoded(odd, "BMP"))
        << centred << 0;
    const QImage broad = blockImage(200, 100, 2, 2, 10);
    QImage shrunk = filled(large, kBackground, QImage::Format_ARGB32);
    // Mode 2 scales 200 × 100 by 100 / 200 to 100 × 50, centred at a top of (100 − 50) / 2 = 25.
    QPainter(&shrunk).drawImage(0, 25, broad.scaled(100, 50, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QTest::newRow("mode 2: a larger picture shrunk proportionally and centred")
        << kLargePictureBox << 2 << face << kBackground << asByteArray(encoded(broad, "BMP")) << shrunk << 1;
    QTest::newRow("mode 1: a small picture over the whole box")
        << kLargePictureBox << 1 << face << kBackground
        << asByteArray(encoded(filled(QSize(50, 25), kCyan, QImage::Format_ARGB32), "BMP"))
        << filled(large, kCyan, QImage::Format_ARGB32) << 0;

    // No picture: the background colour alone, the face colour for 0xFF000000, otherwise the
    // colour 0x00BBGGRR.
    const ByteBuffer bmp = encoded(largeRgb, "BMP");
    QTest::newRow("no picture, face colour") << kLargePictureBox << 1 << face << kBackground << QByteArray()
                                             << filled(large, kBackground, QImage::Format_ARGB32) << 0;
    QTest::newRow("no picture, red") << kLargePictureBox << 1 << Colour{0x000000FF} << kRed << QByteArray()
                                     << filled(large, kRed, QImage::Format_ARGB32) << 0;
    QTest::newRow("no picture, 0x00FF8000")
        << kSmallPictureBox << 1 << Colour{0x00FF8000} << qRgb(0x00, 0x80, 0xFF) << QByteArray()
        << filled(small, qRgb(0x00, 0x80, 0xFF), QImage::Format_ARGB32) << 0;
    QTest::newRow("PNG") << kLargePictureBox << 1 << face << kBackground << asByteArray(encoded(largeRgb, "PNG"))
                         << filled(large, kBackground, QImage::Format_ARGB32) << 0;
    // Cutting 300 bytes off the end loses part of the last pixel rows, and the row expects a box
    // that shows nothing rather than a partial picture.
    QTest::newRow("BMP cut off in its pixels")
        << kLargePictureBox << 1 << face << kBackground << asByteArray(ByteBuffer(bmp.begin(), bmp.end() - 300))
        << filled(large, kBackground, QImage::Format_ARGB32) << 0;
    QTest::newRow("GIF without an image")
        << kSmallPictureBox << 1 << face << kBackground << asByteArray(gifBytes(QSize(10, 10), {kRed}, {}))
        << filled(small, kBackground, QImage::Format_ARGB32) << 0;
}

// What the box paints for its picture, display mode and background colour. The picture is set
// over an earlier one, so a box that keeps showing the old picture fails.
void PictureBoxTest::shownInTheBox() {
    QFETCH(ControlId, box);
    QFETCH(int, displayMode);
    QFETCH(Colour, backColor);
    QFETCH(QRgb, background);
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, expected);
    QFETCH(int, tolerance);
    testing::loadProgramWindow();
    // A 20 × 20 BMP is shown and painted first, so a row expecting only the background fails if
    // the box keeps the earlier picture.
    setPicture(box, encoded(patternImage(20, 20, 11), "BMP"));
    QVERIFY(testing::handleEventsPostedSoFar());
    ui::setProperty(kMainWindow, box, picbox::displayMode, std::int32_t{displayMode});
    ui::setProperty(kMainWindow, box, picbox::backColor, backColor);
    setPicture(box, asByteBuffer(bytes));
    // kBackground marks the face colour, which is only known at run time.
    const QRgb resolved = background == kBackground ? faceColour() : background;
    // boxAlone is the box's own painting; the tolerance allows each channel to differ by that much
    // for the scaled rows.
    const QString painted = firstDifferenceOn(boxAlone(box), expected, resolved, tolerance);
    QVERIFY2(painted.isEmpty(), qPrintable(painted));
    // The screen shows the same once the box has repainted; its corners are clear of the text.
    const QImage paintedNow = boxAlone(box);
    for (const QPoint corner : {QPoint(1, 1), QPoint(paintedNow.width() - 2, paintedNow.height() - 2)}) {
        // QTRY_COMPARE retries until the screen has caught up with the repaint; the two corners
        // are chosen because the label's text never reaches them.
        QTRY_COMPARE(hex(testing::controlOnScreen(box).pixel(corner)), hex(paintedNow.pixel(corner)));
    }
}

void PictureBoxTest::placementRectangle_data() {
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("picture");
    // Each expected rectangle follows from scaling by the smaller of the two side ratios,
    // truncating the result, and centring with offsets rounded down.
    QTest::addColumn<QRect>("expected");  // an empty QRect: nothing is placed
    const QSize box(100, 100);
    QTest::newRow("0: natural size") << 0 << box << QSize(40, 20) << QRect(0, 0, 40, 20);
    QTest::newRow("0: larger than the box, not shrunk") << 0 << box << QSize(300, 200) << QRect(0, 0, 300, 200);
    QTest::newRow("1: smaller, stretched") << 1 << box << QSize(7, 3) << QRect(0, 0, 100, 100);
    QTest::newRow("1: larger, squeezed") << 1 << QSize(30, 45) << QSize(6000, 4000) << QRect(0, 0, 30, 45);
    QTest::newRow("2: the box's own size") << 2 << box << QSize(100, 100) << QRect(0, 0, 100, 100);
    QTest::newRow("2: smaller, centred, offsets rounded down") << 2 << box << QSize(41, 21) << QRect(29, 39, 41, 21);
    // 300 × 150 by 100 / 300 gives 100 × 50, placed at (100 − 50) / 2 = 25.
    QTest::newRow("2: wider, shrunk to the width") << 2 << box << QSize(300, 150) << QRect(0, 25, 100, 50);
    // The scale is min(30 / 100, 45 / 200) = 0.225, so the width 22.5 truncates to 22, and x = (30
    // − 22) / 2 = 4.
    QTest::newRow("2: taller, height truncated") << 2 << QSize(30, 45) << QSize(100, 200) << QRect(4, 0, 22, 45);
    // The height 50 × 100 / 150 ≈ 33.3 truncates to 33, and y = (100 − 33) / 2 = 33, rounded down.
    QTest::newRow("2: wider only, height truncated") << 2 << box << QSize(150, 50) << QRect(0, 33, 100, 33);
    QTest::newRow("2: shrunk by a third fills the box") << 2 << box << QSize(300, 300) << QRect(0, 0, 100, 100);
    // 100 / 161 × 161 falls short of 100 in floating point; whole numbers give the box's side.
    QTest::newRow("2: 161 × 161 fills the box") << 2 << box << QSize(161, 161) << QRect(0, 0, 100, 100);
    // The height 101 × 100 / 333 ≈ 30.3 truncates to 30, and y = (100 − 30) / 2 = 35.
    QTest::newRow("2: 333 × 101, height truncated and centred") << 2 << box << QSize(333, 101) << QRect(0, 35, 100, 30);
    // The height 4000 × 100 / 6000 ≈ 66.7 truncates to 66, and y = (100 − 66) / 2 = 17.
    QTest::newRow("2: 24 megapixels into 图片框1") << 2 << box << QSize(6000, 4000) << QRect(0, 17, 100, 66);
    // The height 1 × 100 / 1000 = 0.1 truncates to 0, so the rectangle is empty.
    QTest::newRow("2: a sliver shrinks to nothing") << 2 << box << QSize(1000, 1) << QRect();
    QTest::newRow("unknown mode 3 as 0") << 3 << box << QSize(40, 20) << QRect(0, 0, 40, 20);
    QTest::newRow("unknown mode -1 as 0") << -1 << box << QSize(40, 20) << QRect(0, 0, 40, 20);
    QTest::newRow("no picture size") << 1 << box << QSize(0, 0) << QRect();
    // A client area of zero width leaves nothing to place into, whatever the picture's size.
    QTest::newRow("no client area") << 2 << QSize(0, 100) << QSize(40, 20) << QRect();
}

void PictureBoxTest::placementRectangle() {
    QFETCH(int, displayMode);
    QFETCH(QSize, area);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    // A stored mode outside the three reads as the default, 0.
    const QRect placed =
        ui::placementRectangle(ui::fromStored<ui::DisplayMode>(displayMode, ui::DisplayMode::topLeft), area, picture);
    // For an empty result only its emptiness is checked, since its position carries no meaning; a
    // failure prints the size that came out.
    if (expected.isEmpty()) {
        QVERIFY2(placed.isEmpty(), qPrintable(QStringLiteral("%1 × %2").arg(placed.width()).arg(placed.height())));
    } else {
        QCOMPARE(placed, expected);
    }
}

// A picture already shown follows a change of display mode or background colour at the next
// repaint, on the screen.
void PictureBoxTest::modeAndColourChangesRepaint() {
    testing::loadProgramWindow();
    // Sizing the block like the whole picture gives it one colour, so any pixel the picture covers
    // shows that colour.
    const QImage little = blockImage(40, 20, 40, 20, 12);  // one colour
    const QRgb colour = little.pixel(0, 0);
    setPicture(kLargePictureBox, encoded(little, "BMP"));
    // (90, 90) lies outside the picture's own 40 × 20, so it shows the picture's colour only while
    // the box, as loaded, stretches the picture over itself.
    QTRY_COMPARE(hex(testing::controlOnScreen(kLargePictureBox).pixel(90, 90)), hex(colour));

    ui::setProperty(kMainWindow, kLargePictureBox, picbox::displayMode, std::int32_t{0});
    // In mode 0 the picture keeps its size at the corner, so (90, 90) turns to the background
    // colour while (3, 3) keeps the picture.
    QTRY_COMPARE_WITH_TIMEOUT(hex(testing::controlOnScreen(kLargePictureBox).pixel(90, 90)), hex(faceColour()), 5000);
    QCOMPARE(hex(testing::controlOnScreen(kLargePictureBox).pixel(3, 3)), hex(colour));

    ui::setProperty(kMainWindow, kLargePictureBox, picbox::backColor, Colour{0x0000FF00});
    // 0x0000FF00 reads as 0x00BBGGRR with only green set.
    QTRY_COMPARE_WITH_TIMEOUT(hex(testing::controlOnScreen(kLargePictureBox).pixel(90, 90)), hex(kGreen), 5000);

    ui::setProperty(kMainWindow, kLargePictureBox, picbox::displayMode, std::int32_t{2});
    // Mode 2 centres 40 × 20 at (30, 40), so (35, 45) lies inside it and (3, 3) shows the green
    // background.
    QTRY_COMPARE_WITH_TIMEOUT(hex(testing::controlOnScreen(kLargePictureBox).pixel(35, 45)), hex(colour), 5000);
    QCOMPARE(hex(testing::controlOnScreen(kLargePictureBox).pixel(3, 3)), hex(kGreen));
}

void PictureBoxTest::labelTextOverThePicture_data() {
    QTest::addColumn<ControlId>("box");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("图片框1, a white BMP")
        << kLargePictureBox << asByteArray(encoded(filled({100, 100}, kWhite, QImage::Format_ARGB32), "BMP"));
    QTest::newRow("图片框2, a white BMP")
        << kSmallPictureBox << asByteArray(encoded(filled({30, 45}, kWhite, QImage::Format_ARGB32), "BMP"));
    // One frame with no delay makes a still GIF, so no animation runs in this row.
    QTest::newRow("图片框1, a white still GIF") << kLargePictureBox << asByteArray(solidFramesGif({kWhite}, 0));
    // Every frame repaints the box under the label, and the label draws its text again.
    QTest::newRow("图片框1, a white animated GIF")
        << kLargePictureBox << asByteArray(solidFramesGif({kWhite, kWhite}, 5));
}

// The label's black text lies over the picture, centred in the box; the picture alone has no
// dark pixel, so every one on the screen is the text's.
void PictureBoxTest::labelTextOverThePicture() {
    QFETCH(ControlId, box);
    QFETCH(QByteArray, bytes);
    testing::loadProgramWindow();
    setPicture(box, asByteBuffer(bytes));
    QVERIFY(testing::handleEventsPostedSoFar());
    // For an animated GIF, readFrame reports how many frames have been composed so far; the wait
    // ends once at least four have been made.
    if (const animation::GifAnimation* playing = picBox(box).gifAnimation()) {
        // Looked at after several frames have been painted.
        QVERIFY(QTest::qWaitFor(
            [playing] {
                std::uint64_t composed = 0;
                playing->readFrame([&](const animation::ComposedImage&, std::uint64_t frames) { composed = frames; });
                return composed >= 4;
            },
            10000));
        // Lets the paints that those frames posted finish before the pixels are read.
        QVERIFY(testing::handleEventsPostedSoFar());
    }
    // The white picture is far above this grey level, so only the black text falls below it.
    const auto dark = [](QRgb colour) { return qGray(colour) < 96; };
    const QImage alone = boxAlone(box);
    const QImage screen = testing::controlOnScreen(box);
    QRect text;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            // No pixel of the box's own painting may be dark, so each dark pixel on the screen
            // must belong to the label.
            QVERIFY(!dark(alone.pixel(x, y)));
            if (dark(screen.pixel(x, y))) {
                // Joining one-pixel rectangles builds the bounding box of every dark pixel.
                text |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(text.width() >= 10 && text.height() >= 6, "the label's text shows over the picture");
    // Centred in the label, which for 图片框2 reaches 2 and 3 pixels past the box.
    const QSize label = testing::control(box == kLargePictureBox ? kLargePictureLabel : kSmallPictureLabel).size();
    // The text's centre is measured against half the label's size, with 3 and 4 pixels of slack
    // for the small box's label, which reaches past the box.
    QVERIFY(std::abs(text.center().x() - label.width() / 2) <= 3);
    QVERIFY(std::abs(text.center().y() - label.height() / 2) <= 4);
    // Outside the text the picture shows through: white.
    QCOMPARE(hex(screen.pixel(1, 1)), hex(kWhite));
    QCOMPARE(hex(screen.pixel(screen.width() - 2, screen.height() - 2)), hex(kWhite));
}

// Creates the application and runs every private slot in order; the moc include is needed because
// the Q_OBJECT class is defined in this file.
QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
