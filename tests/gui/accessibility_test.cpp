// What assistive tools learn of the window: every control's role and name, the boxes and the
// canvas described by what they show, and the press actions, which reach the handlers as a
// person's clicks and double-clicks do, through the event dispatch.

#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "program/handler_table.h"
#include "tests/gui/support/dialog_driver.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/program_driver.h"
#include "tests/support/fixture_file.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/common_properties.h"
#include "ui/kinds/common_dlg_kind.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <variant>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using testing::asByteArray;
using testing::asByteBuffer;
using testing::boxBytes;
using testing::encodedData;
using testing::patternImage;

namespace {

// Looks up the accessibility interface of the widget that testing::control gives for the id. The
// helpers below use the result without a null check, so the program window must already be loaded.
QAccessibleInterface* accessibleOf(ControlId id) {
    return QAccessible::queryAccessibleInterface(&testing::control(id));
}

QString nameOf(ControlId id) { return accessibleOf(id)->text(QAccessible::Name); }

QString descriptionOf(ControlId id) { return accessibleOf(id)->text(QAccessible::Description); }

// Gives an empty list when the control has no action interface, so a contains(pressAction) check
// reads false for such a control.
QStringList actionsOf(ControlId id) {
    QAccessibleActionInterface* actions = accessibleOf(id)->actionInterface();
    return actions != nullptr ? actions->actionNames() : QStringList();
}

// A failing QVERIFY returns only from this helper and marks the test failed; the calling test
// still runs on. doAction only requests the press, and the handler runs later from the event loop.
void press(ControlId id) {
    QAccessibleActionInterface* actions = accessibleOf(id)->actionInterface();
    QVERIFY(actions != nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Handlers that count their calls instead of doing their work.
class CountingHandlers {
public:
    // Every handler name except applyVisualStyle gets a counter that returns EventResult::deliver.
    // applyVisualStyle keeps the program's own handler. The counters capture this, so all calls
    // are recorded in this object.
    [[nodiscard]] HandlerTable table() {
        return [this](HandlerName name) -> EventHandler {
            if (name == handler::applyVisualStyle) {
                return program::programHandler(name);
            }
            return [this, name](const EventArgs&) {
                ++m_calls[name];
                return EventResult::deliver;
            };
        };
    }
    // Uses find rather than operator[], so asking about a handler that never ran gives 0 and adds
    // no entry.
    [[nodiscard]] int calls(HandlerName name) const {
        const auto found = m_calls.find(name);
        return found != m_calls.end() ? found->second : 0;
    }

private:
    // A handler name gets an entry only at its first call.
    std::map<HandlerName, int> m_calls;
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::usePlainStyle(); }
    void cleanup();

    void everyControlHasARoleAndAName_data();
    void everyControlHasARoleAndAName();
    void theTreeFollowsTheWindow();
    void boxesDescribeWhatTheyShow_data();
    void boxesDescribeWhatTheyShow();
    void onlyBoxesAndButtonsOfferPress();
    void pressRaisesTheBoundEventAsAPersonsInputDoes();
    void pressReachesNothingAModalWindowBlocks();
    void pressOnABoxOpensTheDialogAndLoads_data();
    void pressOnABoxOpensTheDialogAndLoads();
    void canvasDescribesWhatItShows();
};

// Runs after every test function and after every data row. It closes the window that each test
// loaded, so the next test starts from a fresh window.
void AccessibilityTest::cleanup() { testing::closeProgramWindow(); }

void AccessibilityTest::everyControlHasARoleAndAName_data() {
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");  // null: not looked at
    QTest::newRow("the window by its caption") << kMainWindow << QAccessible::Window << "Tessvane" << QString();
    QTest::newRow("按钮1 by its text") << kMergeButton << QAccessible::Button << "合并" << QString();
    QTest::newRow("按钮2 by its text") << kGenerateButton << QAccessible::Button << "生成" << QString();
    QTest::newRow("图片框1, empty") << kLargePictureBox << QAccessible::Graphic << "大图"
                                    << "无图片";
    QTest::newRow("图片框2 with its built-in picture") << kSmallPictureBox << QAccessible::Graphic << "小图"
                                                       << "BMP 图片，30 × 45";
    QTest::newRow("画板1, empty") << kCanvas << QAccessible::Canvas << "画板"
                                  << "无图片";
    QTest::newRow("透明标签1 by its text")
        << kLargePictureLabel << QAccessible::StaticText << "双击我加入" << QString();
    QTest::newRow("透明标签2 by its text") << kSmallPictureLabel << QAccessible::StaticText << "双击" << QString();
    QTest::newRow("通用对话框1, never shown") << kFileDialog << QAccessible::Dialog << "通用对话框1" << QString();
}

// The invisible state is expected to be true only for the file dialog row; every other control in
// the table must be on screen.
void AccessibilityTest::everyControlHasARoleAndAName() {
    QFETCH(quint32, id);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    testing::loadProgramWindow();
    QAccessibleInterface* accessible = accessibleOf(id);
    QVERIFY(accessible != nullptr);
    QVERIFY(accessible->isValid());
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (!description.isNull()) {
        QCOMPARE(accessible->text(QAccessible::Description), description);
    }
    // The dialog component is never on screen; everything else is.
    QCOMPARE(accessible->state().invisible, id == kFileDialog);
}

void AccessibilityTest::theTreeFollowsTheWindow() {
    testing::loadProgramWindow();
    QAccessibleInterface* window = accessibleOf(kMainWindow);
    // Each listed control must be a direct child in both directions: the window's indexOfChild
    // finds it, and its parent() is the window.
    for (const ControlId id :
         {kMergeButton, kGenerateButton, kInstructionsLabel, kLargePictureBox, kSmallPictureBox, kCanvas}) {
        QAccessibleInterface* control = accessibleOf(id);
        QVERIFY2(window->indexOfChild(control) >= 0, qPrintable(nameOf(id)));
        QCOMPARE(control->parent(), window);
    }
    // The dialog component, never on screen, is no part of the tree.
    QAccessibleInterface* dialog = accessibleOf(kFileDialog);
    QCOMPARE(window->indexOfChild(dialog), -1);
    // Walks every child by the object it wraps, not by interface pointer, so the dialog's widget
    // is excluded whichever interface stands for it.
    for (int index = 0; index < window->childCount(); ++index) {
        QVERIFY(window->child(index) != nullptr);
        QVERIFY(window->child(index)->object() != &testing::control(kFileDialog));
    }
    // Each label lies under its box, where it is on screen.
    QCOMPARE(accessibleOf(kLargePictureLabel)->parent(), accessibleOf(kLargePictureBox));
    QCOMPARE(accessibleOf(kSmallPictureLabel)->parent(), accessibleOf(kSmallPictureBox));
    // The instructions, without the empty line they start with.
    QVERIFY2(nameOf(kInstructionsLabel).startsWith(QStringLiteral("使用说明：")),
             qPrintable(nameOf(kInstructionsLabel)));
    QVERIFY(nameOf(kInstructionsLabel).contains(QStringLiteral("大图是100*100px")));
    // Where a person looks at the large box, a tool finds its label, inside the box.
    const QRect box = accessibleOf(kLargePictureBox)->rect();
    QCOMPARE(box.size(), QSize(100, 100));
    // childAt takes screen coordinates, as rect() gives them, and returns only a direct child of
    // the window. So the box is expected at its own centre, even though its label lies one level
    // below it.
    QCOMPARE(window->childAt(box.center().x(), box.center().y()), accessibleOf(kLargePictureBox));
}

void AccessibilityTest::boxesDescribeWhatTheyShow_data() {
    QTest::addColumn<quint32>("box");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("description");
    QTest::newRow("a 100 × 100 JPEG") << kLargePictureBox << encodedData(patternImage(100, 100, 1), "JPEG", 90)
                                      << "JPEG 图片，100 × 100";
    // The description gives the file's own size of 40 × 3, not the size of the box it is stretched
    // into.
    QTest::newRow("a 40 × 3 BMP, stretched")
        << kSmallPictureBox << asByteArray(test::readFixture("bmp/gradient_40x3_8.bmp")) << "BMP 图片，40 × 3";
    QTest::newRow("a 13 × 3 PCX") << kLargePictureBox << asByteArray(test::readFixture("pcx/gradient_13x3_8.pcx"))
                                  << "PCX 图片，13 × 3";
    QTest::newRow("a 13 × 5 24-bit PCX") << kSmallPictureBox << asByteArray(test::readFixture("pcx/rgb_13x5.pcx"))
                                         << "PCX 图片，13 × 5";
    QTest::newRow("an icon") << kLargePictureBox << asByteArray(test::readFixture("ico/sizes_16_32_4.ico"))
                             << "ICO 图片，32 × 32";
    QTest::newRow("a still GIF") << kSmallPictureBox << asByteArray(test::readFixture("gif/plasma_30x45.gif"))
                                 << "GIF 图片，30 × 45";
    QTest::newRow("an animated GIF") << kLargePictureBox << asByteArray(test::readFixture("gif/animation_8x6.gif"))
                                     << "GIF 动画，8 × 6";
    // A file the box does not show is described in the same way as an empty box.
    QTest::newRow("a PNG: shown as nothing")
        << kLargePictureBox << encodedData(patternImage(10, 10, 2), "PNG") << "无图片";
    QTest::newRow("bytes that are no picture") << kSmallPictureBox << QByteArray("双击我加入") << "无图片";
    QTest::newRow("no bytes at all") << kSmallPictureBox << QByteArray() << "无图片";
}

void AccessibilityTest::boxesDescribeWhatTheyShow() {
    QFETCH(quint32, box);
    QFETCH(QByteArray, file);
    QFETCH(QString, description);
    testing::loadProgramWindow();
    const QString before = descriptionOf(box);
    ui::setProperty(kMainWindow, box, picbox::picture, asByteBuffer(file));
    QCOMPARE(descriptionOf(box), description);
    // The name says which box it is, whatever it shows.
    QCOMPARE(nameOf(box), box == kLargePictureBox ? QStringLiteral("大图") : QStringLiteral("小图"));
    // Clears the picture only when setting it changed the description. For example, the PNG row on
    // the large box goes from no picture to no picture, so a clear would prove nothing. The row
    // with no bytes on the small box starts from the built-in 30 × 45 BMP, so it does clear.
    if (description != before) {
        ui::setProperty(kMainWindow, box, picbox::picture, ByteBuffer());
        QCOMPARE(descriptionOf(box), QStringLiteral("无图片"));
    }
}

// The first four controls must offer press. Every other control listed here, including one with no
// action interface at all, must not.
void AccessibilityTest::onlyBoxesAndButtonsOfferPress() {
    testing::loadProgramWindow();
    const QString pressAction = QAccessibleActionInterface::pressAction();
    for (const ControlId id : {kLargePictureBox, kSmallPictureBox, kMergeButton, kGenerateButton}) {
        QVERIFY2(actionsOf(id).contains(pressAction), qPrintable(nameOf(id)));
    }
    for (const ControlId id :
         {kMainWindow, kInstructionsLabel, kCanvas, kLargePictureLabel, kSmallPictureLabel, kFileDialog}) {
        QVERIFY2(!actionsOf(id).contains(pressAction), qPrintable(nameOf(id)));
    }
}

void AccessibilityTest::pressRaisesTheBoundEventAsAPersonsInputDoes() {
    CountingHandlers counting;
    testing::loadProgramWindow(counting.table());

    // The press goes by the event loop: the tool's request returns before the handler runs.
    press(kLargePictureBox);
    // Still 0 straight after the request, which shows that the press is posted and not handled
    // inside doAction.
    QCOMPARE(counting.calls(handler::loadLargePicture), 0);
    // QTRY_COMPARE runs the event loop until the count reaches 1 or the default timeout ends.
    QTRY_COMPARE(counting.calls(handler::loadLargePicture), 1);
    QVERIFY(testing::handleEventsPostedSoFar());
    // After every queued event is handled, the count is still 1, so a single press raises the
    // event only once.
    QCOMPARE(counting.calls(handler::loadLargePicture), 1);
    QCOMPARE(counting.calls(handler::loadSmallPicture), 0);

    press(kSmallPictureBox);
    QTRY_COMPARE(counting.calls(handler::loadSmallPicture), 1);
    press(kMergeButton);
    QTRY_COMPARE(counting.calls(handler::mergePictures), 1);
    press(kGenerateButton);
    QTRY_COMPARE(counting.calls(handler::exportPicture), 1);
    QVERIFY(testing::handleEventsPostedSoFar());
    QCOMPARE(counting.calls(handler::loadLargePicture), 1);
    QCOMPARE(counting.calls(handler::loadSmallPicture), 1);
    QCOMPARE(counting.calls(handler::mergePictures), 1);

    // A disabled box takes no input, from a person or a tool.
    ui::setProperty(kMainWindow, kSmallPictureBox, common::disabled, true);
    press(kSmallPictureBox);
    QVERIFY(testing::handleEventsPostedSoFar());
    QCOMPARE(counting.calls(handler::loadSmallPicture), 1);
}

void AccessibilityTest::pressReachesNothingAModalWindowBlocks() {
    CountingHandlers counting;
    testing::loadProgramWindow(counting.table());
    QDialog modal(&testing::control(kMainWindow));
    modal.setModal(true);
    modal.show();
    // Waits until the dialog really is the active modal widget, so every press below comes while
    // modality is in force.
    QTRY_COMPARE(QApplication::activeModalWidget(), &modal);
    for (const ControlId id : {kLargePictureBox, kSmallPictureBox, kMergeButton, kGenerateButton}) {
        press(id);
    }
    QVERIFY(testing::handleEventsPostedSoFar());
    modal.hide();
    // Events are flushed again after the modal window hides. A press held back until then would
    // still be counted here, so the zeros below show that the presses were dropped, not delayed.
    QVERIFY(testing::handleEventsPostedSoFar());
    QCOMPARE(counting.calls(handler::loadLargePicture), 0);
    QCOMPARE(counting.calls(handler::loadSmallPicture), 0);
    QCOMPARE(counting.calls(handler::mergePictures), 0);
    QCOMPARE(counting.calls(handler::exportPicture), 0);
}

void AccessibilityTest::pressOnABoxOpensTheDialogAndLoads_data() {
    QTest::addColumn<quint32>("box");
    QTest::newRow("the large box") << kLargePictureBox;
    QTest::newRow("the small box") << kSmallPictureBox;
}

void AccessibilityTest::pressOnABoxOpensTheDialogAndLoads() {
    QFETCH(quint32, box);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString savedCurrent = QDir::currentPath();
    const QString path = folder.filePath(QStringLiteral("chosen.bmp"));
    const QByteArray bmp = encodedData(patternImage(30, 45, 3), "BMP");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // write returns the number of bytes written. Comparing it with the size checks that the
        // whole encoding is on disk before the dialog picks the file.
        QCOMPARE(file.write(bmp), bmp.size());
    }
    testing::loadProgramWindow();
    testing::MessageBoxCounter messages;
    testing::FileDialogDriver driver;
    // The driver is given the path before the press that opens the dialog.
    driver.choose(path);
    press(box);
    // Waits up to 20000 ms, longer than the default, until the driver has seen a dialog and the
    // box holds exactly the file's bytes.
    QTRY_VERIFY_WITH_TIMEOUT(driver.sawDialog() && boxBytes(box) == asByteBuffer(bmp), 20000);
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(descriptionOf(box), QStringLiteral("BMP 图片，30 × 45"));
    // The property is read by its number as a variant. std::get throws if the variant holds
    // anything but a std::string.
    QCOMPARE(QString::fromStdString(
                 std::get<std::string>(getProperty(kMainWindow, kFileDialog, commondlg::fileName.number))),
             path);
    // Loading the chosen file showed no message box.
    QCOMPARE(messages.shown(), 0);
    QDir::setCurrent(savedCurrent);
}

void AccessibilityTest::canvasDescribesWhatItShows() {
    testing::loadProgramWindow();
    QCOMPARE(descriptionOf(kCanvas), QStringLiteral("无图片"));
    // After the merge, the canvas description names a composed 100 × 100 picture.
    press(kMergeButton);
    QTRY_COMPARE(descriptionOf(kCanvas), QStringLiteral("合成的图片，100 × 100"));
    // A repaint the platform asks for brings the background back, and the description follows.
    testing::control(kCanvas).update();
    QTRY_COMPARE(descriptionOf(kCanvas), QStringLiteral("无图片"));
}

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
// The moc include supplies the meta-object code for the class declared in this file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
