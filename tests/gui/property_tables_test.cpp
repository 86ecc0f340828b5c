// Each kind's property table as the controls see it: numbered from 8 without gaps after the common
// 0 to 7, names unique, every control starting from its table's defaults, and each property of a
// closed set read through its typed key, a stored number outside the set reading as the default.

#include "program/window_template.h"
#include "ui/button.h"
#include "ui/common_dlg.h"
#include "ui/draw_panel.h"
#include "ui/label.h"
#include "ui/pic_box.h"
#include "ui/properties/button_properties.h"
#include "ui/properties/common_properties.h"
#include "ui/properties/commondlg_properties.h"
#include "ui/properties/drawpanel_properties.h"
#include "ui/properties/label_properties.h"
#include "ui/properties/picbox_properties.h"
#include "ui/properties/translabel_properties.h"
#include "ui/properties/window_properties.h"
#include "ui/property_tables.h"
#include "ui/trans_label.h"
#include "ui/window.h"
#include "ui/window_template.h"

#include <QTest>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;

namespace {

constexpr WindowId kTestWindow = 0x52019001;

// A visible record that stores no property of its own, so its control starts from its table.
constexpr ControlRecord bareRecord(std::uint32_t id, ControlKind kind, std::string_view name) {
    return {.id = id, .kind = kind, .name = name, .width = 30, .height = 30, .flags = control_flag::visible};
}

constexpr ControlRecord kRecords[] = {
    bareRecord(kTestWindow, ControlKind::window, "窗口9"),
    bareRecord(0x16019001, ControlKind::picBox, "图片框9"),
    bareRecord(0x16019002, ControlKind::drawPanel, "画板9"),
    bareRecord(0x16019003, ControlKind::label, "标签9"),
    bareRecord(0x16019004, ControlKind::button, "按钮9"),
    bareRecord(0x16019005, ControlKind::commonDlg, "通用对话框9"),
    bareRecord(0x16019006, ControlKind::transLabel, "透明标签9"),
};

const ControlRecord& recordOf(ControlKind kind) {
    for (const ControlRecord& record : kRecords) {
        if (record.kind == kind) {
            return record;
        }
    }
    return kRecords[0];
}

std::unique_ptr<Control> makeControl(ControlKind kind) {
    const ControlRecord& record = recordOf(kind);
    switch (kind) {
        case ControlKind::window:
            return std::make_unique<Window>(record, kTestWindow);
        case ControlKind::picBox:
            return std::make_unique<ui::PicBox>(record, kTestWindow, nullptr);
        case ControlKind::drawPanel:
            return std::make_unique<ui::DrawPanel>(record, kTestWindow, nullptr);
        case ControlKind::label:
            return std::make_unique<Label>(record, kTestWindow, nullptr);
        case ControlKind::button:
            return std::make_unique<Button>(record, kTestWindow, nullptr);
        case ControlKind::commonDlg:
            return std::make_unique<CommonDlg>(record, kTestWindow, nullptr);
        case ControlKind::transLabel:
            return std::make_unique<ui::TransLabel>(record, kTestWindow, nullptr);
    }
    return nullptr;
}

// Reads an enum property through its key: first the table's default, then every value of the
// set as stored, then numbers outside the set, which read as the default again.
template <PropertyEnum E>
void checkEnumKey(ControlKind kind, PropertyKey<E> key) {
    const auto control = makeControl(kind);
    const PropertySpec* row = findProperty(kind, key);
    QVERIFY(row != nullptr);
    QVERIFY(storesType<E>(row->defaultValue));
    const auto byDefault = static_cast<int>(row->defaultValue.number);
    QCOMPARE(static_cast<int>(control->property(key)), byDefault);
    for (std::int32_t number = 0; number < DomainOf<E>::count; ++number) {
        QVERIFY(control->setControlProperty(key, number));
        QCOMPARE(static_cast<int>(control->property(key)), number);
    }
    for (const std::int32_t outside : {std::int32_t{-1}, DomainOf<E>::count, std::numeric_limits<std::int32_t>::max(),
                                       std::numeric_limits<std::int32_t>::min()}) {
        QVERIFY(control->setControlProperty(key, outside));
        QCOMPARE(static_cast<int>(control->property(key)), byDefault);
        // What getProperty gives back is still the number stored.
        QCOMPARE(std::get<std::int32_t>(control->controlProperty(key)), outside);
    }
}

// A property of another type reads through its key as the table's default.
template <typename T>
void checkPlainKey(ControlKind kind, PropertyKey<T> key) {
    const auto control = makeControl(kind);
    const PropertySpec* row = findProperty(kind, key);
    QVERIFY(row != nullptr);
    QVERIFY(storesType<T>(row->defaultValue));
    QVERIFY(control->property(key) == std::get<T>(materialise(row->defaultValue)));
}

using KeyCheck = std::function<void()>;

}  // namespace

Q_DECLARE_METATYPE(ControlKind)
Q_DECLARE_METATYPE(KeyCheck)

class PropertyTablesTest : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void numberedWithoutGapsAndNamedOnce_data() { kinds_data(); }
    void numberedWithoutGapsAndNamedOnce();
    void controlStartsFromItsTable_data() { kinds_data(); }
    void controlStartsFromItsTable();
    void keysReadAsTheirRows_data();
    void keysReadAsTheirRows();
    void templateValuesAreOfTheirRowsTypes();
};

void PropertyTablesTest::kinds_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::newRow("window") << ControlKind::window;
    QTest::newRow("PicBox") << ControlKind::picBox;
    QTest::newRow("DrawPanel") << ControlKind::drawPanel;
    QTest::newRow("Label") << ControlKind::label;
    QTest::newRow("Button") << ControlKind::button;
    QTest::newRow("CommonDlg") << ControlKind::commonDlg;
    QTest::newRow("TransLabel") << ControlKind::transLabel;
}

void PropertyTablesTest::numberedWithoutGapsAndNamedOnce() {
    QFETCH(ControlKind, kind);
    const auto table = propertyTable(kind);
    QVERIFY(!table.empty());
    std::set<std::string_view> names;
    for (int number = 0; number < kFirstKindSpecific; ++number) {
        QCOMPARE(findProperty(kind, number), &common::kProperties[number]);
        QVERIFY(names.insert(common::kProperties[number].name).second);
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int number = kFirstKindSpecific + static_cast<int>(i);
        QCOMPARE(findProperty(kind, number), &table[i]);
        QVERIFY2(names.insert(table[i].name).second, table[i].name.data());
    }
    QCOMPARE(findProperty(kind, kFirstKindSpecific + static_cast<int>(table.size())), nullptr);
    QCOMPARE(findProperty(kind, -1), nullptr);
}

void PropertyTablesTest::controlStartsFromItsTable() {
    QFETCH(ControlKind, kind);
    const auto control = makeControl(kind);
    // The geometry 0 to 3 comes from the widget; from the tag on, every value is the table's.
    for (int number = common::tag; number < kFirstKindSpecific + static_cast<int>(propertyTable(kind).size());
         ++number) {
        const PropertySpec& row = *findProperty(kind, number);
        QVERIFY2(control->controlProperty(number) == materialise(row.defaultValue), row.name.data());
    }
    // One past the table is no property: an empty text, nothing can be stored there, and a key of
    // that number (another kind's) reads as empty.
    const int beyond = kFirstKindSpecific + static_cast<int>(propertyTable(kind).size());
    QVERIFY(control->controlProperty(beyond) == PropertyValue(std::string()));
    QVERIFY(!control->setControlProperty(beyond, std::int32_t{1}));
    QVERIFY(control->property(PropertyKey<std::string>{.number = beyond}).empty());
}

void PropertyTablesTest::keysReadAsTheirRows_data() {
    QTest::addColumn<KeyCheck>("check");
    // Every property of a closed set of values.
    QTest::newRow("window startPosition") << KeyCheck([] { checkEnumKey(ControlKind::window, window::startPosition); });
    QTest::newRow("window backgroundPictureMode")
        << KeyCheck([] { checkEnumKey(ControlKind::window, window::backgroundPictureMode); });
    QTest::newRow("PicBox border") << KeyCheck([] { checkEnumKey(ControlKind::picBox, picbox::border); });
    QTest::newRow("PicBox displayMode") << KeyCheck([] { checkEnumKey(ControlKind::picBox, picbox::displayMode); });
    QTest::newRow("DrawPanel border") << KeyCheck([] { checkEnumKey(ControlKind::drawPanel, drawpanel::border); });
    QTest::newRow("DrawPanel backgroundPictureMode")
        << KeyCheck([] { checkEnumKey(ControlKind::drawPanel, drawpanel::backgroundPictureMode); });
    QTest::newRow("Label effect") << KeyCheck([] { checkEnumKey(ControlKind::label, label::effect); });
    QTest::newRow("Label border") << KeyCheck([] { checkEnumKey(ControlKind::label, label::border); });
    QTest::newRow("Label backgroundPictureMode")
        << KeyCheck([] { checkEnumKey(ControlKind::label, label::backgroundPictureMode); });
    QTest::newRow("Label backgroundGradientMode")
        << KeyCheck([] { checkEnumKey(ControlKind::label, label::backgroundGradientMode); });
    QTest::newRow("Label alignment") << KeyCheck([] { checkEnumKey(ControlKind::label, label::alignment); });
    QTest::newRow("Label verticalAlignment")
        << KeyCheck([] { checkEnumKey(ControlKind::label, label::verticalAlignment); });
    QTest::newRow("Button alignment") << KeyCheck([] { checkEnumKey(ControlKind::button, button::alignment); });
    QTest::newRow("Button verticalAlignment")
        << KeyCheck([] { checkEnumKey(ControlKind::button, button::verticalAlignment); });
    QTest::newRow("CommonDlg dialogType")
        << KeyCheck([] { checkEnumKey(ControlKind::commonDlg, commondlg::dialogType); });
    QTest::newRow("TransLabel effect") << KeyCheck([] { checkEnumKey(ControlKind::transLabel, translabel::effect); });
    QTest::newRow("TransLabel alignment")
        << KeyCheck([] { checkEnumKey(ControlKind::transLabel, translabel::alignment); });
    QTest::newRow("TransLabel verticalAlignment")
        << KeyCheck([] { checkEnumKey(ControlKind::transLabel, translabel::verticalAlignment); });
    // One of each other type, the face colour and a built-in text among them.
    QTest::newRow("window caption") << KeyCheck([] { checkPlainKey(ControlKind::window, window::caption); });
    QTest::newRow("window borderStyle") << KeyCheck([] { checkPlainKey(ControlKind::window, window::borderStyle); });
    QTest::newRow("PicBox backColor") << KeyCheck([] { checkPlainKey(ControlKind::picBox, picbox::backColor); });
    QTest::newRow("PicBox picture") << KeyCheck([] { checkPlainKey(ControlKind::picBox, picbox::picture); });
    QTest::newRow("PicBox playAnimation")
        << KeyCheck([] { checkPlainKey(ControlKind::picBox, picbox::playAnimation); });
    QTest::newRow("DrawPanel drawingMode")
        << KeyCheck([] { checkPlainKey(ControlKind::drawPanel, drawpanel::drawingMode); });
    QTest::newRow("Label gradientFrameWidth")
        << KeyCheck([] { checkPlainKey(ControlKind::label, label::gradientFrameWidth); });
    QTest::newRow("Button text") << KeyCheck([] { checkPlainKey(ControlKind::button, button::text); });
    QTest::newRow("CommonDlg fileMustExist")
        << KeyCheck([] { checkPlainKey(ControlKind::commonDlg, commondlg::fileMustExist); });
    QTest::newRow("TransLabel text") << KeyCheck([] { checkPlainKey(ControlKind::transLabel, translabel::text); });
    QTest::newRow("common visible") << KeyCheck([] { checkPlainKey(ControlKind::label, common::visible); });
}

void PropertyTablesTest::keysReadAsTheirRows() {
    QFETCH(KeyCheck, check);
    check();
}

void PropertyTablesTest::templateValuesAreOfTheirRowsTypes() {
    // Every value the program's template stores has its row's type and names a row of its kind.
    for (const ControlRecord& record : mainWindowTemplate().records) {
        for (const StoredProperty& value : record.properties) {
            const PropertySpec* row = findProperty(record.kind, value.number);
            QVERIFY2(row != nullptr, record.name.data());
            QVERIFY2(value.value.type == row->defaultValue.type && value.value.domain == row->defaultValue.domain,
                     row->name.data());
        }
    }
}

QTEST_MAIN(PropertyTablesTest)
#include "property_tables_test.moc"
