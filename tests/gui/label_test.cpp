// The two label kinds' painting from their properties: effects, borders, the gradient frame,
// alignment and wrapping. Each label is built alone from a record of its own. Also the lines a
// label keeps of its text, which must draw what freshly set lines draw after any change.

#include "platform/colours.h"
#include "platform/default_font.h"
#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "ui/kinds/label.h"
#include "ui/kinds/label_text.h"
#include "ui/kinds/label_kind.h"
#include "ui/runtime/template_format.h"

#include <QApplication>
#include <QTest>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;

namespace {

// The record every test builds its Label from, sized 120×40, so the grabbed image is that size and
// the tests read pixel 119,39 as its bottom-right corner.
constexpr ControlRecord kLabelRecord{
    .id = 0x16019001, .kind = label::kind, .name = "标签9", .width = 120, .height = 40, .flags = control_flag::visible};

// Converting to RGB32 makes every pixel opaque, so pixelColor can be compared directly with
// colours such as QColor(Qt::black).
QImage paint(Label& label) { return label.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Counts the pixels of area that pass test. QRect's bottom and right are inclusive, so the loops
// cover the whole rectangle: a 60×20 area checks 1200 pixels.
int count(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            found += test(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return found;
}

// The bounding box of pixels that pass test.
QRect extent(const QImage& image, const std::function<bool(QColor)>& test) {
    // The box starts empty, and joining an empty rect to a 1×1 rect gives that rect, so the first
    // hit sets the box. If no pixel passes, the box stays empty, which the callers check with
    // isEmpty.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// One drawing of a label's text: everything drawLabelText takes.
struct DrawnText {
    std::string text;
    QFont font;
    QRect area;
    QColor colour;
    LabelTextLayout layout;
};

// The text drawn over a pattern, so that a glyph's blending with what lies under it shows.
QImage drawnOverPattern(const std::function<void(QPainter&)>& draw) {
    // At 140×90 the image covers the largest area in the data rows. The pattern changes in all
    // three channels from pixel to pixel, so antialiased edges blend differently in each place;
    // pixel 10,5, for example, is qRgb(20, 15, 15).
    QImage image(140, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 2 % 256, y * 3 % 256, (x + y) % 256));
        }
    }
    QPainter painter(&image);
    draw(painter);
    return image;
}

}  // namespace

// Needed so DrawnText can be a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(DrawnText)

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test slot, so every label in every test paints under the same style.
    void initTestCase() { platform::usePlainStyle(); }
    void effects_data();
    void effects();
    void alignment_data();
    void alignment();
    void borderFiveIsASingleBlackLine();
    void gradientFrameIsAtLeastFivePixels();
    void wrappedTextStaysInsideTheLabel();
    void keptLinesDrawWhatFreshLinesDraw_data();
    void keptLinesDrawWhatFreshLinesDraw();
};

// The white and black columns say whether white highlight pixels or near-black shadow pixels must
// appear in the painted label.
void LabelTest::effects_data() {
    QTest::addColumn<int>("effect");
    QTest::addColumn<bool>("white");
    QTest::addColumn<bool>("black");
    QTest::newRow("plain") << 0 << false << false;
    QTest::newRow("raised") << 1 << true << false;
    QTest::newRow("sunken") << 2 << true << false;
    QTest::newRow("shadowed") << 3 << false << true;
    // A stored number outside the effects reads as the default, plain.
    QTest::newRow("4 reads as plain") << 4 << false << false;
    QTest::newRow("-1 reads as plain") << -1 << false << false;
}

void LabelTest::effects() {
    QFETCH(int, effect);
    QFETCH(bool, white);
    QFETCH(bool, black);
    Label label(kLabelRecord, kMainWindow, nullptr);
    label.setControlProperty(label::text, std::string("W标签"));
    label.setControlProperty(label::textColor, Colour{0x000000FF});  // red
    label.setControlProperty(label::effect, std::int32_t{effect});
    const QImage image = paint(label);
    const QRect all = image.rect();
    // At least ten strongly red pixels show the text was drawn in its colour under every effect.
    // The loose thresholds let antialiased pixels count.
    QVERIFY(count(image, all, [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }) > 10);
    // The plain row expects no white, so the face colour under the plain style is not pure white.
    QCOMPARE(count(image, all, [](QColor c) { return c == Qt::white; }) > 5, white);
    // Red text has lightness 127, from (255 + 0) / 2, so only a dark shadow counts here.
    QCOMPARE(count(image, all, [](QColor c) { return c.lightness() < 40; }) > 5, black);
}

void LabelTest::alignment_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("vertical");
    // Each region is a 60×20 quarter of the 120×40 label. Horizontal alignment picks its column
    // and vertical alignment picks its row.
    QTest::addColumn<QRect>("region");  // where the text must lie
    QTest::newRow("left top") << 0 << 0 << QRect(0, 0, 60, 20);
    QTest::newRow("centred middle") << 1 << 1 << QRect(30, 10, 60, 20);
    QTest::newRow("right bottom") << 2 << 2 << QRect(60, 20, 60, 20);
    // Numbers outside the alignments read as the defaults: left, and middle.
    QTest::newRow("3 and 3 read as left middle") << 3 << 3 << QRect(0, 10, 60, 20);
}

void LabelTest::alignment() {
    QFETCH(int, alignment);
    QFETCH(int, vertical);
    QFETCH(QRect, region);
    Label label(kLabelRecord, kMainWindow, nullptr);
    label.setControlProperty(label::text, std::string("标签"));
    label.setControlProperty(label::alignment, std::int32_t{alignment});
    label.setControlProperty(label::verticalAlignment, std::int32_t{vertical});
    // Text in the default colour is dark, while the face is not, so lightness below 100 marks only
    // the text.
    const QRect text = extent(paint(label), [](QColor c) { return c.lightness() < 100; });
    QVERIFY(!text.isEmpty());
    QVERIFY2(
        region.contains(text),
        qPrintable(
            QStringLiteral("text at %1,%2 %3×%4").arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
}

void LabelTest::borderFiveIsASingleBlackLine() {
    Label label(kLabelRecord, kMainWindow, nullptr);
    label.setControlProperty(label::text, std::string());
    label.setControlProperty(label::border, std::int32_t{5});
    const QImage image = paint(label);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(119, 39), QColor(Qt::black));
    // Both corners and the middle of the top edge are black, yet pixel 1,1 is already face colour,
    // so the line is one pixel wide.
    QCOMPARE(image.pixelColor(60, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(1, 1), platform::faceColour());
}

void LabelTest::gradientFrameIsAtLeastFivePixels() {
    Label label(kLabelRecord, kMainWindow, nullptr);
    label.setControlProperty(label::text, std::string());
    label.setControlProperty(label::border, std::int32_t{6});
    label.setControlProperty(label::gradientFrameWidth, std::int32_t{2});  // below 5 counts as 5
    // Colour stores its red in the low byte: 0x000000FF paints as 255,0,0 in the outer ring, and
    // 0x00FF0000 as 0,0,255 in the inner ring.
    label.setControlProperty(label::gradientFrameColor1, Colour{0x000000FF});
    label.setControlProperty(label::gradientFrameColor2, Colour{0x0000FF00});
    label.setControlProperty(label::gradientFrameColor3, Colour{0x00FF0000});
    const QImage image = paint(label);
    QCOMPARE(image.pixelColor(0, 20), QColor(255, 0, 0));  // outer ring
    QCOMPARE(image.pixelColor(4, 20), QColor(0, 0, 255));  // inner ring, the fifth pixel
    // The face starts at x = 5, so the two-pixel width was drawn as five pixels, x = 0 to 4.
    QCOMPARE(image.pixelColor(5, 20), platform::faceColour());
}

void LabelTest::wrappedTextStaysInsideTheLabel() {
    Label label(kLabelRecord, kMainWindow, nullptr);
    // This makes the label taller than the record's 40 pixels, so a second wrapped line has room
    // to show.
    label.resize(120, 80);
    label.setControlProperty(label::text, std::string("一二三四五六七八九十一二三四五六七八九十"));
    label.setControlProperty(label::wordWrap, true);
    const QRect text = extent(paint(label), [](QColor c) { return c.lightness() < 100; });
    // The text must stay within the 120-pixel width, not spill past the right edge.
    QVERIFY(text.right() < 120);
    QVERIFY2(text.height() > 20, "the text did not wrap onto a second line");
    QVERIFY(text.top() < 6);  // wrapped text starts at the top
}

// Each row gives a first drawing and a second drawing with changed settings. One cache draws both
// in turn, so the second checks what the cache kept from the first.
void LabelTest::keptLinesDrawWhatFreshLinesDraw_data() {
    QTest::addColumn<DrawnText>("before");
    QTest::addColumn<DrawnText>("after");
    const QFont font = platform::defaultGuiFont();
    QFont larger = font;
    larger.setPixelSize(17);
    QFont bold = font;
    bold.setBold(true);
    // This text mixes spaces, CJK and Latin, so wrapping can break lines at several kinds of
    // points.
    const std::string wrapping = "一二三四 五六七八 九十一二 W标签 wrapping text";
    const DrawnText centred{.text = "双击我加入",
                            .font = font,
                            .area = QRect(10, 5, 100, 70),
                            .colour = Qt::black,
                            .layout = {.alignment = Alignment::centre}};
    const DrawnText wrapped{.text = wrapping,
                            .font = font,
                            .area = QRect(0, 0, 120, 90),
                            .colour = QColor(200, 30, 30),
                            .layout = {.wordWrap = true}};
    // drawn is taken by value, so each row changes a copy and leaves centred and wrapped as they
    // were for the rows that follow.
    const auto with = [](DrawnText drawn, const std::function<void(DrawnText&)>& change) {
        change(drawn);
        return drawn;
    };

    QTest::newRow("the same text again") << centred << centred;
    QTest::newRow("another text") << centred << with(centred, [](DrawnText& d) { d.text = "双击"; });
    QTest::newRow("a line break in the text")
        << centred << with(centred, [](DrawnText& d) { d.text = "双击\r\n我加入"; });
    QTest::newRow("a larger font") << centred << with(centred, [&](DrawnText& d) { d.font = larger; });
    QTest::newRow("a bold font") << centred << with(centred, [&](DrawnText& d) { d.font = bold; });
    QTest::newRow("another colour and effect") << centred << with(centred, [](DrawnText& d) {
        d.colour = QColor(20, 120, 220);
        d.layout.effect = LabelEffect::shadowed;
    });
    QTest::newRow("another alignment, a moved area") << centred << with(centred, [](DrawnText& d) {
        d.layout.alignment = Alignment::right;
        d.layout.verticalAlignment = VerticalAlignment::bottom;
        d.area = QRect(0, 0, 140, 90);
    });
    QTest::newRow("an unwrapped line in a narrower area")
        << centred << with(centred, [](DrawnText& d) { d.area = QRect(10, 5, 60, 70); });
    QTest::newRow("wrapped text again") << wrapped << wrapped;
    QTest::newRow("wrapped text in a narrower area")
        << wrapped << with(wrapped, [](DrawnText& d) { d.area = QRect(0, 0, 70, 90); });
    // Here wrapping is off in the first drawing and on in the second; the next row is the reverse.
    QTest::newRow("wrapping turned on") << with(wrapped, [](DrawnText& d) { d.layout.wordWrap = false; }) << wrapped;
    QTest::newRow("wrapping turned off") << wrapped << with(wrapped, [](DrawnText& d) { d.layout.wordWrap = false; });
    // The first drawing has empty text, so the cache starts with no lines when the text is set
    // again.
    QTest::newRow("text emptied, then set again") << with(centred, [](DrawnText& d) { d.text.clear(); }) << centred;
}

// Kept lines drawn after a first drawing with other settings give, pixel for pixel, what lines
// freshly set for the new settings give.
void LabelTest::keptLinesDrawWhatFreshLinesDraw() {
    QFETCH(DrawnText, before);
    QFETCH(DrawnText, after);
    // A single cache serves both drawings, so whatever it kept from before is still there when
    // after is drawn.
    LabelTextCache kept;
    const auto drawKept = [&kept](const DrawnText& drawn) {
        return drawnOverPattern([&](QPainter& painter) {
            kept.draw(painter, drawn.area, drawn.text, drawn.font, drawn.colour, drawn.layout);
        });
    };
    const auto drawFresh = [](const DrawnText& drawn) {
        return drawnOverPattern([&](QPainter& painter) {
            // The fresh path converts the text with displayText itself, so the cache must apply
            // the same conversion to draw the same pixels.
            drawLabelText(painter, drawn.area, displayText(drawn.text), drawn.font, drawn.colour, drawn.layout);
        });
    };
    // Checking the first drawing as well means a mismatch on the second can only come from the
    // change of settings.
    QCOMPARE(drawKept(before), drawFresh(before));
    const QImage fresh = drawFresh(after);
    QCOMPARE(drawKept(after), fresh);
    // An empty text may rightly draw nothing. For any other text this check stops the comparison
    // above from passing just because both sides drew nothing.
    if (!after.text.empty()) {
        QVERIFY2(fresh != drawnOverPattern([](QPainter&) {}), "the text draws nothing");
    }
}

// QTEST_MAIN sets up the application object the Label widgets need before the slots run.
QTEST_MAIN(LabelTest)
#include "label_test.moc"
