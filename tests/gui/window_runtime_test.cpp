// The window runtime on a small template of its own, with none of the program's window, ids or
// handlers: a window with a label and a button, whose events are bound to handlers by names the
// test's own table resolves.

#include "platform/plain_style.h"
#include "ui/kinds/control_kinds.h"
#include "ui/runtime/control.h"
#include "ui/runtime/event_dispatch.h"
#include "ui/kinds/button.h"
#include "ui/kinds/label.h"
#include "ui/runtime/runtime.h"
#include "ui/runtime/shell.h"
#include "ui/runtime/template_format.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <map>
#include <string>
#include <string_view>
#include <variant>

using namespace tessvane;
using namespace tessvane::ui;

namespace {

constexpr WindowId kWindow = 0x7E000001;
constexpr ControlId kNote = 0x7E000002;
constexpr ControlId kPress = 0x7E000003;

constexpr std::string_view kPressed = "pressed";
constexpr std::string_view kNoteDoubleClicked = "noteDoubleClicked";

constexpr StoredProperty kWindowProperties[] = {stored(window::caption, "runtime")};
constexpr EventBinding kNoteEvents[] = {{common_event::doubleClicked, kNoteDoubleClicked}};
constexpr StoredProperty kNoteProperties[] = {stored(label::text, "note")};
constexpr EventBinding kPressEvents[] = {{button::kClicked, kPressed}};
constexpr StoredProperty kPressProperties[] = {stored(button::text, "press")};

constexpr ControlRecord kRecords[] = {
    {.id = kWindow,
     .kind = window::kind,
     .name = "window",
     .width = 240,
     .height = 160,
     .flags = control_flag::visible,
     .properties = kWindowProperties},
    {.id = kNote,
     .kind = label::kind,
     .name = "note",
     .left = 8,
     .top = 8,
     .width = 120,
     .height = 24,
     .flags = control_flag::visible,
     .events = kNoteEvents,
     .properties = kNoteProperties},
    {.id = kPress,
     .kind = button::kind,
     .name = "press",
     .left = 8,
     .top = 48,
     .width = 96,
     .height = 32,
     .flags = control_flag::visible | control_flag::tabStop,
     .events = kPressEvents,
     .properties = kPressProperties},
};
constexpr WindowTemplate kTemplate{kRecords};

// A record that binds a name no table here knows.
constexpr EventBinding kUnknownEvents[] = {{button::kClicked, "nobodyHandlesThis"}};
constexpr ControlRecord kUnknownRecords[] = {
    kRecords[0],
    {.id = kPress,
     .kind = button::kind,
     .name = "press",
     .width = 96,
     .height = 32,
     .flags = control_flag::visible,
     .events = kUnknownEvents},
};
constexpr WindowTemplate kUnknownTemplate{kUnknownRecords};

}  // namespace

class WindowRuntimeTest : public QObject {
    Q_OBJECT

    std::map<std::string, int> m_calls;
    EventDispatch m_dispatch;

    [[nodiscard]] HandlerTable countingTable() {
        return [this](HandlerName name) -> EventHandler {
            if (name != kPressed && name != kNoteDoubleClicked) {
                return {};
            }
            return [this, name](const EventArgs&) {
                ++m_calls[std::string(name)];
                return EventResult::deliver;
            };
        };
    }

private slots:
    void initTestCase() {
        platform::usePlainStyle();
        useControlKinds(kControlKinds);
        qApp->installEventFilter(&m_dispatch);
    }

    void init() {
        m_calls.clear();
        QVERIFY(loadTemplate(kTemplate, countingTable()));
        QVERIFY(loadWindow(kWindow));
        QVERIFY(QTest::qWaitForWindowExposed(&requireControl(kWindow, kWindow)));
    }

    void cleanup() {
        if (Control* window = lookUpControl(kWindow, kWindow)) {
            QPointer<Control> guard(window);
            window->close();
            QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 2000);
        }
        endRun();
    }

    // Each record becomes a control of its kind, where the record places it, with the
    // properties the record stores and its kind's defaults for the rest.
    void buildsTheWindowFromTheTemplate() {
        QVERIFY(qobject_cast<Label*>(&requireControl(kWindow, kNote)) != nullptr);
        QVERIFY(qobject_cast<Button*>(&requireControl(kWindow, kPress)) != nullptr);
        QCOMPARE(requireControl(kWindow, kPress).geometry(), QRect(8, 48, 96, 32));
        QCOMPARE(getProperty(kWindow, kNote, label::text), std::string("note"));
        QCOMPARE(requireControl(kWindow, kNote).property(label::wordWrap), false);
        QCOMPARE(lookUpControl(kWindow, 0x7E0000FF), nullptr);
    }

    // Input reaches the handlers the template binds, once per event, and only those.
    void raisesTheBoundEvents() {
        QTest::mouseClick(&requireControl(kWindow, kPress), Qt::LeftButton);
        QTRY_COMPARE(m_calls[std::string(kPressed)], 1);
        QTest::mouseDClick(&requireControl(kWindow, kNote), Qt::LeftButton);
        QTRY_COMPARE(m_calls[std::string(kNoteDoubleClicked)], 1);
        QCOMPARE(m_calls[std::string(kPressed)], 1);
    }

    // A template that binds a name the table cannot resolve is not read at all.
    void refusesATemplateWithAnUnresolvedBinding() {
        cleanup();
        QVERIFY(!loadTemplate(kUnknownTemplate, countingTable()));
        QVERIFY(loadTemplate(kTemplate, countingTable()));
        QVERIFY(loadWindow(kWindow));
    }

    // The runtime makes only the kinds it was handed, and makes them as their entries say: a kind
    // left out makes the window fail to load, with nothing of it left behind, and an entry the
    // application replaces is the one that makes its controls.
    void makesOnlyTheKindsHandedOver() {
        cleanup();
        const KindEntry withoutButtons[] = {window::kEntry, label::kEntry};
        useControlKinds(withoutButtons);
        QVERIFY(loadTemplate(kTemplate, countingTable()));
        QVERIFY(!loadWindow(kWindow));
        QCOMPARE(lookUpControl(kWindow, kWindow), nullptr);
        QCOMPARE(lookUpControl(kWindow, kNote), nullptr);

        static int madeByReplacement = 0;
        KindEntry ownLabel = label::kEntry;
        ownLabel.make = [](const ControlRecord& record, WindowId window, QWidget* parent) {
            ++madeByReplacement;
            return label::make(record, window, parent);
        };
        const KindEntry replaced[] = {window::kEntry, ownLabel, button::kEntry};
        useControlKinds(replaced);
        QVERIFY(loadWindow(kWindow));
        QCOMPARE(madeByReplacement, 1);
        QVERIFY(qobject_cast<Label*>(&requireControl(kWindow, kNote)) != nullptr);
        useControlKinds(kControlKinds);
    }
};

QTEST_MAIN(WindowRuntimeTest)
#include "window_runtime_test.moc"
