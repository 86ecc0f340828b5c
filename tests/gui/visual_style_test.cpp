// The application-wide visual style: the scheme colours on the frames of every covered control, the states
// a face shows, the plain Fusion look for everything else and after switching off, the widgets created
// later (dialogs included), the unchanged palette, and the hover bookkeeping of polish and unpolish.

#include "platform/painted_as_push_button.h"
#include "platform/plain_style.h"
#include "style/set_visual_style.h"
#include "style/visual_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <thread>

using tessvane::style::currentVisualScheme;
using tessvane::style::setVisualStyle;
using tessvane::style::VisualStyle;

namespace {

// Checks, from pixels of grabbed or style-painted images, what setVisualStyle does to Qt controls:
// schemes 1, 2 and 3 must put these three colours on the one-pixel frames of every control in
// framedControls, while each control in plainControls must render exactly as under the plain
// style. Both init and cleanup call usePlainStyle, so no test inherits the scheme another left
// behind. OwnWidget::paintInto is the shared canvas on which one style element is drawn with
// chosen state flags, which lets hover, press and the third state be painted without a real mouse.
// Other tests read widget attributes, the palette, the current scheme number and repaint counts
// instead of pixels.
const QColor kBlue(123, 158, 189);
const QColor kOlive(164, 185, 127);
const QColor kSilver(198, 197, 215);

// A plain widget of the program's own that paints a push button through the style.
class OwnWidget : public QWidget {
public:
    // The fixed 80 × 24 size goes into the option through initFrom, so in
    // ownButtonIsPaintedAsPushButton the pixel (40, 0) is the middle of the frame's top row.
    OwnWidget() { resize(80, 24); }

    // The option is built from the widget's own state plus the extra flags, and CE_PushButton is
    // drawn through the widget's current style, so the style decides the look from the widget's
    // type and not from anything the widget paints itself.
    [[nodiscard]] QImage render(QStyle::State extra) const {
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= extra;
        option.text = QStringLiteral("Merge");
        return paintInto(
            size(), [&](QPainter& painter) { style()->drawControl(QStyle::CE_PushButton, &option, &painter, this); });
    }

    // The window colour is filled in first so pixels the style leaves alone have a known value;
    // two images then compare equal only when the style painted the same thing.
    static QImage paintInto(QSize size, const std::function<void(QPainter&)>& paint) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QApplication::palette().window().color());
        QPainter painter(&image);
        paint(painter);
        return image;
    }

protected:
    // Empty on purpose: the widget itself paints nothing, and every image of it comes from render.
    void paintEvent(QPaintEvent*) override {}
};

// A stand-in for the program's own button control: a plain widget that is a push button by its type.
class OwnButton : public OwnWidget, public tessvane::platform::PaintedAsPushButton {};

// grab renders the widget and its children into a pixmap even when the widget was never shown,
// which is how most controls here are read.
[[nodiscard]] QImage grabOf(QWidget& widget) { return widget.grab().toImage(); }

// QColor built from a QRgb sets alpha to opaque, so comparisons with the opaque scheme colours
// look only at red, green and blue.
[[nodiscard]] QColor pixelAt(const QImage& image, QPoint point) { return QColor(image.pixel(point)); }

// Formats a colour for failure messages, as "(r,g,b)".
[[nodiscard]] QString describe(const QColor& colour) {
    return QStringLiteral("(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// The mean grey level inside the frame, so a lighter or darker face shows whatever its gradient.
[[nodiscard]] double meanFaceGrey(const QImage& image) {
    double sum = 0.0;
    int count = 0;
    // A two-pixel margin is skipped on each side so the one-pixel frame and the row next to it do
    // not count; an 80 × 24 image averages 76 × 20 = 1520 pixels.
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    // An image narrower or shorter than five pixels has no inner pixels and gives 0 rather than
    // dividing by zero.
    return count == 0 ? 0.0 : sum / count;
}

// The palette's button colour with 0x20, that is 32, taken off each channel; a face of
// (239,239,239) gives (207,207,207).
[[nodiscard]] QColor expectedDisabledFrame() {
    const QColor face = QApplication::palette().button().color();
    return QColor(face.red() - 0x20, face.green() - 0x20, face.blue() - 0x20);
}

// A covered control and a point on its one-pixel frame.
struct FramedControl {
    const char* name;
    // Makes a new widget owned by the caller, so each test builds it under whatever style is in
    // force at that moment.
    std::function<std::unique_ptr<QWidget>()> make;
    // Called after the widget is resized, since the point depends on its size.
    std::function<QPoint(QWidget&)> framePoint;
};

// The top row at half the width; for a 120-pixel-wide widget that is (60, 0).
[[nodiscard]] QPoint topMiddle(QWidget& widget) { return QPoint(widget.width() / 2, 0); }

// The group box is read on its bottom row rather than the top, where its title is drawn, and the
// check box at the top middle of its indicator rectangle.
[[nodiscard]] std::vector<FramedControl> framedControls() {
    return {
        {"push button", [] { return std::make_unique<QPushButton>(QStringLiteral("OK")); }, topMiddle},
        {"line edit", [] { return std::make_unique<QLineEdit>(QStringLiteral("text")); }, topMiddle},
        {"plain text edit", [] { return std::make_unique<QPlainTextEdit>(QStringLiteral("a\nb")); }, topMiddle},
        {"rich text edit", [] { return std::make_unique<QTextEdit>(QStringLiteral("a")); }, topMiddle},
        {"combo box",
         [] {
             // One item is enough for the plain combo; the editable one is tested empty, and both
             // must show the frame.
             auto combo = std::make_unique<QComboBox>();
             combo->addItem(QStringLiteral("one"));
             return combo;
         },
         topMiddle},
        {"editable combo box",
         [] {
             auto combo = std::make_unique<QComboBox>();
             combo->setEditable(true);
             return combo;
         },
         topMiddle},
        {"spin box", [] { return std::make_unique<QSpinBox>(); }, topMiddle},
        {"group box", [] { return std::make_unique<QGroupBox>(QStringLiteral("Group")); },
         [](QWidget& widget) { return QPoint(widget.width() / 2, widget.height() - 1); }},
        {"check box", [] { return std::make_unique<QCheckBox>(QStringLiteral("Check")); },
         [](QWidget& widget) {
             // The rectangle comes from the widget's current style, so under the visual style it
             // is the indicator that style lays out, and the point is its top edge.
             QStyleOptionButton option;
             option.initFrom(&widget);
             const QRect indicator = widget.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &widget);
             return QPoint(indicator.center().x(), indicator.top());
         }},
    };
}

// A control that keeps the plain look, made afresh under each style.
struct PlainControl {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// otherControlsKeepThePlainLook grabs each of these once under the plain style and once, newly
// made, under scheme 1, and wants identical images.
[[nodiscard]] std::vector<PlainControl> plainControls() {
    return {
        {"tool button",
         [] {
             auto button = std::make_unique<QToolButton>();
             button->setText(QStringLiteral("Tool"));
             return button;
         }},
        {"checked tool button",
         [] {
             auto button = std::make_unique<QToolButton>();
             button->setText(QStringLiteral("Tool"));
             button->setCheckable(true);
             button->setChecked(true);
             return button;
         }},
        {"scroll bar", [] { return std::make_unique<QScrollBar>(Qt::Vertical); }},
        // Item views draw their check boxes through the same primitive as a check box.
        {"list with a check box",
         [] {
             auto list = std::make_unique<QListWidget>();
             // The item gets the list as parent through its constructor and is destroyed with it.
             auto* item = new QListWidgetItem(QStringLiteral("entry"), list.get());
             item->setCheckState(Qt::Checked);
             return list;
         }},
    };
}

}  // namespace

class VisualStyleTest : public QObject {
    Q_OBJECT

private slots:
    // Both before and after every test the plain style is restored, so each starts from scheme 0.
    void init() { tessvane::platform::usePlainStyle(); }
    void cleanup() { tessvane::platform::usePlainStyle(); }

    void schemeColoursTheFrames_data();
    void schemeColoursTheFrames();
    void disabledFrameIsFaceLessTwenty();
    void faceShowsHoverAndPress();
    void indicatorsShowTheirState();
    void ownButtonIsPaintedAsPushButton();
    void comboDropDownIsFramed();
    void laterWidgetsAndDialogsGetTheStyle();
    void otherControlsKeepThePlainLook();
    void outOfRangeSchemeSwitchesOff_data();
    void outOfRangeSchemeSwitchesOff();
    void paletteIsTheSameOnAndOff();
    void switchingRepaintsShownWidgets();
    void hoverIsSwitchedOnAndTakenBack();
    void otherThreadChangesNothing();
};

// Each row pairs a scheme number with the frame colour it must produce.
void VisualStyleTest::schemeColoursTheFrames_data() {
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("1 blue") << 1 << kBlue;
    QTest::newRow("2 olive") << 2 << kOlive;
    QTest::newRow("3 silver") << 3 << kSilver;
}

void VisualStyleTest::schemeColoursTheFrames() {
    QFETCH(int, scheme);
    QFETCH(QColor, frame);
    // A widget made before the switch is repolished; the others are made under the style.
    QPushButton earlier(QStringLiteral("Earlier"));
    earlier.resize(80, 24);
    (void)setVisualStyle(scheme == 1 ? 2 : 1);

    // The switch just before this one (to 2 when the row is 1, otherwise to 1) means the earlier
    // button is repolished from another scheme, so the check below proves a change between
    // schemes, not only from plain.
    QVERIFY(setVisualStyle(scheme));
    QCOMPARE(currentVisualScheme(), scheme);
    QCOMPARE(pixelAt(grabOf(earlier), topMiddle(earlier)), frame);
    for (const FramedControl& control : framedControls()) {
        std::unique_ptr<QWidget> widget = control.make();
        // Every control gets the same 120 × 60 size so its frame point lies inside the grabbed
        // image.
        widget->resize(120, 60);
        const QPoint point = control.framePoint(*widget);
        const QColor seen = pixelAt(grabOf(*widget), point);
        QVERIFY2(seen == frame, qPrintable(QStringLiteral("%1 at (%2,%3) is %4")
                                               .arg(QLatin1String(control.name))
                                               .arg(point.x())
                                               .arg(point.y())
                                               .arg(describe(seen))));
    }
}

void VisualStyleTest::disabledFrameIsFaceLessTwenty() {
    QVERIFY(setVisualStyle(1));
    const QColor expected = expectedDisabledFrame();
    // The colour the style exposes must equal the derived one, and then each disabled control must
    // actually show it on its frame.
    QCOMPARE(tessvane::style::disabledFrameColour(), expected);
    for (const FramedControl& control : framedControls()) {
        std::unique_ptr<QWidget> widget = control.make();
        widget->resize(120, 60);
        widget->setEnabled(false);
        const QColor seen = pixelAt(grabOf(*widget), control.framePoint(*widget));
        QVERIFY2(seen == expected,
                 qPrintable(QStringLiteral("%1 disabled is %2").arg(QLatin1String(control.name), describe(seen))));
    }
}

void VisualStyleTest::faceShowsHoverAndPress() {
    QVERIFY(setVisualStyle(1));
    QPushButton button(QStringLiteral("OK"));
    button.resize(80, 24);
    // Draws the real button with chosen state flags instead of moving a mouse over it; the option
    // takes the button's size and text from the widget.
    const auto render = [&](QStyle::State extra) {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.state |= extra;
        option.text = button.text();
        return OwnWidget::paintInto(button.size(), [&](QPainter& painter) {
            button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
        });
    };
    const QImage normal = render(QStyle::State_Raised);
    const QImage hovered = render(QStyle::State_Raised | QStyle::State_MouseOver);
    const QImage pressed = render(QStyle::State_Sunken);
    // All three states must look different from one another, while the frame pixel stays the same
    // below.
    QVERIFY(normal != hovered);
    QVERIFY(normal != pressed);
    QVERIFY(hovered != pressed);
    // The face changes; the frame keeps the scheme colour in every state.
    for (const QImage& image : {normal, hovered, pressed}) {
        QCOMPARE(pixelAt(image, topMiddle(button)), kBlue);
    }
    // Under the mouse the face is lighter, while pressed darker.
    QVERIFY(meanFaceGrey(hovered) > meanFaceGrey(normal));
    QVERIFY(meanFaceGrey(pressed) < meanFaceGrey(normal));
    // A checked push button, like a pressed one, shows the darker face.
    button.setCheckable(true);
    button.setChecked(true);
    // grabOf paints the actual checked widget, so here the checked state comes from QPushButton's
    // own option rather than from the render lambda.
    QVERIFY(meanFaceGrey(grabOf(button)) < meanFaceGrey(normal));
}

void VisualStyleTest::indicatorsShowTheirState() {
    QVERIFY(setVisualStyle(1));
    QCheckBox box;
    // A 14 × 14 canvas; (7, 0) is the middle of its top row, where the indicator's frame must be.
    const QRect area(0, 0, 14, 14);
    const auto render = [&](QStyle::PrimitiveElement element, QStyle::State state) {
        QStyleOptionButton option;
        option.initFrom(&box);
        option.rect = area;
        // The state is replaced, not combined, so only the given flags plus Enabled reach the
        // style and the five pictures differ only by what is listed.
        option.state = state | QStyle::State_Enabled;
        return OwnWidget::paintInto(
            area.size(), [&](QPainter& painter) { box.style()->drawPrimitive(element, &option, &painter, &box); });
    };
    const std::vector<std::pair<const char*, QImage>> checks = {
        {"off", render(QStyle::PE_IndicatorCheckBox, QStyle::State_Off)},
        {"on", render(QStyle::PE_IndicatorCheckBox, QStyle::State_On)},
        {"third state", render(QStyle::PE_IndicatorCheckBox, QStyle::State_NoChange)},
        {"off under the mouse", render(QStyle::PE_IndicatorCheckBox, QStyle::State_Off | QStyle::State_MouseOver)},
        {"off pressed", render(QStyle::PE_IndicatorCheckBox, QStyle::State_Off | QStyle::State_Sunken)},
    };
    // Every picture must keep the blue frame and differ from every later one; five pictures give
    // ten pairwise comparisons.
    for (std::size_t i = 0; i < checks.size(); ++i) {
        QCOMPARE(pixelAt(checks[i].second, QPoint(7, 0)), kBlue);
        for (std::size_t j = i + 1; j < checks.size(); ++j) {
            QVERIFY2(checks[i].second != checks[j].second,
                     qPrintable(QStringLiteral("%1 looks like %2")
                                    .arg(QLatin1String(checks[i].first), QLatin1String(checks[j].first))));
        }
    }
    QRadioButton radio;
    // The radio indicator, drawn with the same lambda, must also tell on from off.
    QVERIFY(render(QStyle::PE_IndicatorRadioButton, QStyle::State_On) !=
            render(QStyle::PE_IndicatorRadioButton, QStyle::State_Off));
    // The third state of a real three-state box reaches the painting.
    QCheckBox threeState(QStringLiteral("Three"));
    threeState.setTristate(true);
    threeState.resize(100, 24);
    // The real tristate box is grabbed in all three check states, and the partial one must differ
    // from the other two.
    const QImage unchecked = grabOf(threeState);
    threeState.setCheckState(Qt::PartiallyChecked);
    const QImage partial = grabOf(threeState);
    threeState.setCheckState(Qt::Checked);
    const QImage checked = grabOf(threeState);
    QVERIFY(partial != unchecked);
    QVERIFY(partial != checked);
}

void VisualStyleTest::ownButtonIsPaintedAsPushButton() {
    OwnWidget plainWidget;
    // Rendered before any scheme is on; it is the reference the plain widget must still match at
    // the end.
    const QImage plainBefore = plainWidget.render(QStyle::State_Raised);
    QVERIFY(setVisualStyle(1));

    OwnButton own;
    const QImage normal = own.render(QStyle::State_Raised);
    const QImage hovered = own.render(QStyle::State_Raised | QStyle::State_MouseOver);
    // (40, 0) is the top middle of the 80 × 24 widget, so this is its frame, in both normal and
    // hovered renders.
    QCOMPARE(pixelAt(normal, QPoint(40, 0)), kBlue);
    QCOMPARE(pixelAt(hovered, QPoint(40, 0)), kBlue);
    QVERIFY(normal != hovered);
    // The bevel alone, as the button control paints it, is styled the same way.
    QStyleOptionButton option;
    // The option carries only initFrom's state, and the bare bevel must still get the scheme's
    // frame.
    option.initFrom(&own);
    const QImage bevel = OwnWidget::paintInto(own.size(), [&](QPainter& painter) {
        own.style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, &own);
    });
    QCOMPARE(pixelAt(bevel, QPoint(40, 0)), kBlue);
    // A widget that is no push button keeps the plain look.
    OwnWidget other;
    // A plain OwnWidget, not marked as a push button, must paint exactly as before the switch.
    QCOMPARE(other.render(QStyle::State_Raised), plainBefore);
}

void VisualStyleTest::comboDropDownIsFramed() {
    // Scheme 2, so the drop-down frame must be olive, for both a plain and an editable combo.
    QVERIFY(setVisualStyle(2));
    for (const bool editable : {false, true}) {
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->setEditable(editable);
        combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        window.resize(200, 60);
        window.show();
        // The window is exposed before showPopup so the popup opens against a shown combo.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        // The list view's top-level window is the drop-down container; its top-middle and
        // left-middle pixels are its frame.
        QWidget* dropDown = combo->view()->window();
        QTRY_VERIFY(dropDown->isVisible());
        const QImage image = grabOf(*dropDown);
        QCOMPARE(pixelAt(image, QPoint(image.width() / 2, 0)), kOlive);
        QCOMPARE(pixelAt(image, QPoint(0, image.height() / 2)), kOlive);
        combo->hidePopup();
    }
}

void VisualStyleTest::laterWidgetsAndDialogsGetTheStyle() {
    QVERIFY(setVisualStyle(1));
    QPushButton later(QStringLiteral("Later"));
    // A widget created after the switch reports the visual style itself.
    QVERIFY(qobject_cast<VisualStyle*>(later.style()) != nullptr);

    QFileDialog fileDialog(nullptr, QStringLiteral("Open"), QDir::tempPath());
    // Without the native dialog the file dialog is built from Qt widgets, which the style paints
    // and findChild can reach.
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    fileDialog.resize(600, 400);
    fileDialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fileDialog));
    QVERIFY(qobject_cast<VisualStyle*>(fileDialog.style()) != nullptr);

    QMessageBox messageBox(QMessageBox::Information, QStringLiteral("Done"), QStringLiteral("Saved"), QMessageBox::Ok);
    messageBox.show();
    QVERIFY(QTest::qWaitForWindowExposed(&messageBox));

    // Every push button in both dialogs must report the style, and at least one visible, enabled
    // button per dialog must show the blue frame; hidden or disabled buttons are not grabbed.
    for (QWidget* dialog : {static_cast<QWidget*>(&fileDialog), static_cast<QWidget*>(&messageBox)}) {
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        QVERIFY(!buttons.isEmpty());
        int styledButtons = 0;
        for (QPushButton* button : buttons) {
            QVERIFY(qobject_cast<VisualStyle*>(button->style()) != nullptr);
            if (button->isVisible() && button->isEnabled()) {
                QCOMPARE(pixelAt(grabOf(*button), topMiddle(*button)), kBlue);
                ++styledButtons;
            }
        }
        QVERIFY(styledButtons > 0);
    }
    // The file name field of the file dialog is an edit field of the styled look.
    QLineEdit* fileName = fileDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(fileName != nullptr);
    QCOMPARE(pixelAt(grabOf(*fileName), topMiddle(*fileName)), kBlue);
}

void VisualStyleTest::otherControlsKeepThePlainLook() {
    // Each call builds and grabs a new widget, so after the switch the widget is created under the
    // visual style rather than repolished.
    const auto grabFresh = [](const PlainControl& control) {
        std::unique_ptr<QWidget> widget = control.make();
        widget->resize(60, 80);
        return grabOf(*widget);
    };
    const std::vector<PlainControl> controls = plainControls();
    std::vector<QImage> plain;
    for (const PlainControl& control : controls) {
        plain.push_back(grabFresh(control));
    }
    QVERIFY(setVisualStyle(1));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Exact image equality; the control's name is the failure message.
        QVERIFY2(grabFresh(controls[i]) == plain[i], controls[i].name);
    }
}

// Scheme numbers outside 1 to 3, on both sides and far off.
void VisualStyleTest::outOfRangeSchemeSwitchesOff_data() {
    QTest::addColumn<int>("scheme");
    QTest::newRow("0") << 0;
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
    QTest::newRow("20") << 20;
}

void VisualStyleTest::outOfRangeSchemeSwitchesOff() {
    QFETCH(int, scheme);
    QPushButton button(QStringLiteral("OK"));
    button.resize(80, 24);
    const QImage plain = grabOf(button);
    QVERIFY(setVisualStyle(1));
    // The styled button must look different first, or the later equality with plain would prove
    // nothing.
    QVERIFY(grabOf(button) != plain);

    // The call reports false, the current scheme drops to 0, and the application style is the
    // plain one, compared by name ignoring case.
    QVERIFY(!setVisualStyle(scheme));
    QCOMPARE(currentVisualScheme(), 0);
    QVERIFY(qobject_cast<VisualStyle*>(QApplication::style()) == nullptr);
    QCOMPARE(QApplication::style()->name().toLower(), tessvane::platform::plainStyleName().toLower());
    QCOMPARE(grabOf(button), plain);
    // Switching off what is already off changes nothing and still reports off.
    QVERIFY(!setVisualStyle(scheme));
    QCOMPARE(grabOf(button), plain);
}

void VisualStyleTest::paletteIsTheSameOnAndOff() {
    // Captured under the plain style, then compared against each scheme and again after switching
    // off.
    const QPalette plain = QApplication::palette();
    for (const int scheme : {1, 2, 3}) {
        QVERIFY(setVisualStyle(scheme));
        // The button colour is compared on its own first so a failure shows the two colours rather
        // than only a false.
        QCOMPARE(QApplication::palette().button().color(), plain.button().color());
        QVERIFY(QApplication::palette() == plain);
    }
    QVERIFY(!setVisualStyle(0));
    QVERIFY(QApplication::palette() == plain);
}

void VisualStyleTest::switchingRepaintsShownWidgets() {
    class PaintCounter : public QObject {
    public:
        int paints = 0;
        // Counts paint events on the watched widgets and returns false so the paint still reaches
        // them.
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("OK"));
    auto* edit = new QLineEdit;
    layout->addWidget(button);
    layout->addWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    button->installEventFilter(&counter);
    edit->installEventFilter(&counter);

    // Schemes 1, 3, then off; after each switch the two children together must receive at least
    // two paints, and the button must use the application's style.
    for (const int scheme : {1, 3, 0}) {
        counter.paints = 0;
        (void)setVisualStyle(scheme);
        QTRY_VERIFY(counter.paints >= 2);
        QCOMPARE(button->style(), QApplication::style());
    }
}

void VisualStyleTest::hoverIsSwitchedOnAndTakenBack() {
    QLineEdit edit;
    QGroupBox group;
    OwnButton own;
    OwnButton ownWithHover;
    ownWithHover.setAttribute(Qt::WA_Hover);
    QToolButton tool;
    for (QWidget* widget : std::initializer_list<QWidget*>{&edit, &group, &own, &ownWithHover, &tool}) {
        // Polishing first lets the plain style's polish run before the attributes are recorded.
        widget->ensurePolished();
    }
    // The tool button's plain value is recorded rather than assumed, since the visual style must
    // leave it as it was.
    const bool toolHoverWhenPlain = tool.testAttribute(Qt::WA_Hover);
    QVERIFY(!edit.testAttribute(Qt::WA_Hover));
    QVERIFY(!own.testAttribute(Qt::WA_Hover));

    QVERIFY(setVisualStyle(1));
    QVERIFY(edit.testAttribute(Qt::WA_Hover));
    QVERIFY(group.testAttribute(Qt::WA_Hover));
    QVERIFY(own.testAttribute(Qt::WA_Hover));
    QCOMPARE(tool.testAttribute(Qt::WA_Hover), toolHoverWhenPlain);
    // Another scheme unpolishes and polishes again; the attribute stays on.
    QVERIFY(setVisualStyle(2));
    QVERIFY(edit.testAttribute(Qt::WA_Hover));

    // Switching off reports false and clears WA_Hover on the widgets the style turned it on for;
    // ownWithHover set it before any polish and keeps it.
    QVERIFY(!setVisualStyle(0));
    QVERIFY(!edit.testAttribute(Qt::WA_Hover));
    QVERIFY(!group.testAttribute(Qt::WA_Hover));
    QVERIFY(!own.testAttribute(Qt::WA_Hover));
    // A widget that asked for hover events itself keeps them.
    QVERIFY(ownWithHover.testAttribute(Qt::WA_Hover));
}

void VisualStyleTest::otherThreadChangesNothing() {
    QVERIFY(setVisualStyle(2));
    bool result = true;
    // The thread is joined before result is read, so its write is complete; a call from a thread
    // other than the application's must return false and keep scheme 2.
    std::thread([&result] { result = setVisualStyle(0); }).join();
    QVERIFY(!result);
    QCOMPARE(currentVisualScheme(), 2);
}

// Builds the application and runs the private slots in their declared order, each wrapped by init
// and cleanup.
QTEST_MAIN(VisualStyleTest)
#include "visual_style_test.moc"
