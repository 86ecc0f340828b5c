// Pictures decoded from their files' bytes and drawn on a surface: an icon whose image is
// stored as PNG blends through its alpha, a 24-bit PCX is copied pixel for pixel.

#include "image/decode/decode_picture.h"
#include "image/render/painter/draw_picture.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/support/fixture_file.h"
#include "tests/support/picture_bytes.h"

#include <QTest>

#include <cmath>
#include <optional>
#include <utility>

using tessvane::ByteBuffer;
using tessvane::StretchQuality;
using tessvane::decode::DecodedPicture;
using tessvane::decode::decodePicture;
using tessvane::decode::PictureKind;
using tessvane::render::drawPicture;
using tessvane::render::DrawSurface;

namespace {

constexpr QRgb kSurfaceColour = qRgb(0, 128, 128);

// A 4 × 3 picture whose alpha runs from fully transparent to opaque along each row, in a
// different colour on each row.
QImage partlyTransparentImage() {
    QImage image(4, 3, QImage::Format_ARGB32);
    const int alphas[4] = {0, 64, 128, 255};
    const QRgb colours[3] = {qRgb(255, 0, 0), qRgb(250, 240, 10), qRgb(20, 30, 200)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.setPixel(x, y, qRgba(qRed(colours[y]), qGreen(colours[y]), qBlue(colours[y]), alphas[x]));
        }
    }
    return image;
}

// An icon file of one entry whose image is the PNG given, as icon tools store large images:
// width and height bytes 0 (256 or more), 32 bits per pixel.
ByteBuffer iconHoldingPng(ByteBuffer png) {
    return tessvane::test::makeIconFile(tessvane::test::kIconType,
                                        {{.width = 0, .height = 0, .bitCount = 32, .image = std::move(png)}});
}

// What a pixel of the given colour and alpha over the surface colour shows.
QRgb blendedOverSurface(QRgb pixel) {
    const double alpha = qAlpha(pixel) / 255.0;
    const auto mix = [alpha](int over, int under) {
        return static_cast<int>(std::lround(over * alpha + under * (1 - alpha)));
    };
    return qRgb(mix(qRed(pixel), qRed(kSurfaceColour)), mix(qGreen(pixel), qGreen(kSurfaceColour)),
                mix(qBlue(pixel), qBlue(kSurfaceColour)));
}

// The picture drawn into rect on a target of the given size that showed the surface colour.
QImage drawnOnSurface(const DecodedPicture& picture, QSize size, QRect rect, StretchQuality quality) {
    QImage target(size, QImage::Format_RGB32);
    target.fill(kSurfaceColour);
    QPainter painter(&target);
    DrawSurface surface{.painter = painter, .quality = quality};
    drawPicture(picture, surface, rect);
    painter.end();
    return target;
}

}  // namespace

class DrawDecodedFilesTest : public QObject {
    Q_OBJECT

private slots:
    // Each pixel of the PNG image covers the surface as much as its alpha says: the transparent
    // column leaves the surface, the opaque one replaces it, the others mix the two; the
    // surface around the rectangle is left as it was.
    void pngIconBlendsThroughItsAlpha_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("scale");
        QTest::newRow("natural size") << QRect(2, 1, -1, -1) << 1;
        QTest::newRow("stretched three times") << QRect(2, 1, 12, 9) << 3;
    }

    void pngIconBlendsThroughItsAlpha() {
        QFETCH(QRect, rect);
        QFETCH(int, scale);
        const QImage source = partlyTransparentImage();
        const std::optional<DecodedPicture> picture =
            decodePicture(iconHoldingPng(tessvane::testing::encoded(source, "PNG")));
        QVERIFY(picture.has_value());
        QCOMPARE(picture->kind, PictureKind::icon);
        QCOMPARE(picture->width, 4);
        QCOMPARE(picture->height, 3);

        const QImage target = drawnOnSurface(*picture, QSize(20, 12), rect, StretchQuality::dropPixels);
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const int px = (x - rect.x()) / scale;
                const int py = (y - rect.y()) / scale;
                const bool inside = x >= rect.x() && y >= rect.y() && px < 4 && py < 3;
                const QRgb expected = inside ? blendedOverSurface(source.pixel(px, py)) : kSurfaceColour;
                const QRgb got = target.pixel(x, y);
                const bool close = std::abs(qRed(got) - qRed(expected)) <= 1 &&
                                   std::abs(qGreen(got) - qGreen(expected)) <= 1 &&
                                   std::abs(qBlue(got) - qBlue(expected)) <= 1;
                QVERIFY2(
                    close,
                    qPrintable(
                        QStringLiteral("(%1, %2) is %3, not %4").arg(x).arg(y).arg(got, 8, 16).arg(expected, 8, 16)));
            }
        }
    }

    // A 24-bit PCX (ImageMagick's) is drawn with exactly ImageMagick's colours.
    void pcx24IsCopiedPixelForPixel() {
        const std::optional<DecodedPicture> picture = decodePicture(tessvane::test::readFixture("pcx/rgb_13x5.pcx"));
        QVERIFY(picture.has_value());
        QCOMPARE(picture->kind, PictureKind::pcx24);
        const ByteBuffer rgb = tessvane::test::readFixture("pcx/rgb_13x5.rgb");
        QCOMPARE(rgb.size(), std::size_t{13 * 5 * 3});
        QImage expected(13, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 13; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * 13 + x) * 3;
                expected.setPixel(x, y, qRgb(rgb[at], rgb[at + 1], rgb[at + 2]));
            }
        }
        const QImage target = drawnOnSurface(*picture, QSize(13, 5), QRect(0, 0, -1, -1), StretchQuality::smooth);
        const QString difference = tessvane::testing::firstDifference(target, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(DrawDecodedFilesTest)
#include "draw_decoded_files_test.moc"
