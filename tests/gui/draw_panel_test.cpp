// The canvas's own copy of what is drawn (autoRedraw) and its background picture with each
// placement mode. The program's canvas uses neither, so each canvas here is built alone from a
// record of its own and shown as a window of its own.

#include "base/byte_buffer.h"
#include "image/decode/decode_picture.h"
#include "tests/gui/support/gui_test_support.h"
#include "ui/kinds/draw_panel.h"
#include "ui/kinds/draw_panel_kind.h"
#include "ui/runtime/template_format.h"

#include <QTest>

#include <memory>

using namespace tessvane;
using ui::DrawPanel;

namespace {

constexpr int kSide = 20;
constexpr ui::ControlRecord kCanvasRecord{.id = 0x16019003,
                                          .kind = ui::drawpanel::kind,
                                          .name = "画板9",
                                          .width = kSide,
                                          .height = kSide,
                                          .flags = ui::control_flag::visible};

const QRgb kRed = qRgb(255, 0, 0);

// A picture of one colour, as the merge would register it.
decode::DecodedPicture solidPicture(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return *decode::decodePicture(testing::encoded(image, "BMP"));
}

std::unique_ptr<DrawPanel> shownCanvas() {
    auto panel = std::make_unique<DrawPanel>(kCanvasRecord, 0, nullptr);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get())) {
        return nullptr;
    }
    return panel;
}

QRgb shownAt(const DrawPanel& panel, int x, int y) { return panel.shownPixels().pixel(x, y) | 0xFF000000u; }

}  // namespace

class DrawPanelTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAutoRedrawARepaintClearsTheDrawing();
    void autoRedrawKeepsTheDrawingThroughRepaints();
    void backgroundPictureModes_data();
    void backgroundPictureModes();
};

void DrawPanelTest::withoutAutoRedrawARepaintClearsTheDrawing() {
    const auto panel = shownCanvas();
    QVERIFY(panel != nullptr);
    const QRgb background = shownAt(*panel, 0, 0);
    panel->paintPicture(solidPicture(4, 4, kRed), 2, 2, 4, 4);
    QCOMPARE(shownAt(*panel, 3, 3), kRed);
    QCOMPARE(panel->content().pixel(3, 3) | 0xFF000000u, kRed);
    panel->repaint();
    QCOMPARE(shownAt(*panel, 3, 3), background);
    QVERIFY(panel->showsOnlyBackground());
}

void DrawPanelTest::autoRedrawKeepsTheDrawingThroughRepaints() {
    const auto panel = shownCanvas();
    QVERIFY(panel != nullptr);
    const QRgb background = shownAt(*panel, 0, 0);
    QVERIFY(panel->setControlProperty(ui::drawpanel::autoRedraw, true));
    panel->paintPicture(solidPicture(4, 4, kRed), 2, 2, 4, 4);
    panel->repaint();
    QCOMPARE(shownAt(*panel, 3, 3), kRed);
    QCOMPARE(shownAt(*panel, 10, 10), background);
    // A snapshot reads the kept copy.
    QCOMPARE(panel->content().pixel(3, 3) | 0xFF000000u, kRed);
    // Turned off, the copy is gone: the next repaint clears the drawing.
    QVERIFY(panel->setControlProperty(ui::drawpanel::autoRedraw, false));
    panel->repaint();
    QCOMPARE(shownAt(*panel, 3, 3), background);
}

void DrawPanelTest::backgroundPictureModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("insidePicture");
    QTest::addColumn<QPoint>("outsidePicture");
    // The picture is 4 × 4 on a 20 × 20 canvas.
    QTest::newRow("0: natural size, top-left") << 0 << QPoint(3, 3) << QPoint(10, 10);
    QTest::newRow("1: stretched") << 1 << QPoint(19, 19) << QPoint(-1, -1);
    QTest::newRow("2: natural size, centred") << 2 << QPoint(9, 9) << QPoint(3, 3);
    // A mode that names no placement counts as the default, stretched.
    QTest::newRow("7 counts as stretched") << 7 << QPoint(19, 19) << QPoint(-1, -1);
}

void DrawPanelTest::backgroundPictureModes() {
    QFETCH(int, mode);
    QFETCH(QPoint, insidePicture);
    QFETCH(QPoint, outsidePicture);
    const auto panel = shownCanvas();
    QVERIFY(panel != nullptr);
    const QRgb background = shownAt(*panel, 0, 0);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(kRed);
    QVERIFY(panel->setControlProperty(ui::drawpanel::backgroundPictureMode, mode));
    QVERIFY(panel->setControlProperty(ui::drawpanel::backgroundPicture, testing::encoded(picture, "BMP")));
    panel->repaint();
    QCOMPARE(shownAt(*panel, insidePicture.x(), insidePicture.y()), kRed);
    if (outsidePicture.x() >= 0) {
        QCOMPARE(shownAt(*panel, outsidePicture.x(), outsidePicture.y()), background);
    }
    // The background picture is background: nothing drawn shows.
    QVERIFY(panel->showsOnlyBackground());
}

QTEST_MAIN(DrawPanelTest)
#include "draw_panel_test.moc"
