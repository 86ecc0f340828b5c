// Each kind's property table as the controls see it: numbered from 8 without gaps after the common
// 0 to 7, names unique, every control starting from its table's defaults, and each property of a
// closed set read through its typed key, a stored number outside the set reading as the default.

#include "program/main_window_template.h"
#include "ui/kinds/control_kinds.h"
#include "ui/runtime/common_properties.h"
#include "ui/runtime/control.h"
#include "ui/runtime/kinds_in_use.h"
#include "ui/runtime/template_format.h"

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
    bareRecord(kTestWindow, window::kind, "窗口9"),        bareRecord(0x16019001, picbox::kind, "图片框9"),
    bareRecord(0x16019002, drawpanel::kind, "画板9"),      bareRecord(0x16019003, label::kind, "标签9"),
    bareRecord(0x16019004, button::kind, "按钮9"),         bareRecord(0x16019005, commondlg::kind, "通用对话框9"),
    bareRecord(0x16019006, translabel::kind, "透明标签9"),
};

const ControlRecord& recordOf(ControlKind kind) {
    for (const ControlRecord& record : kRecords) {
        if (record.kind == kind) {
            return record;
        }
    }
    return kRecords[0];
}

// A control of the kind, made as the table of kinds makes it.
std::unique_ptr<Control> makeControl(ControlKind kind) {
    for (const KindEntry& entry : kControlKinds) {
        if (entry.kind == kind) {
            return std::unique_ptr<Control>(entry.make(recordOf(kind), kTestWindow, nullptr));
        }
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
    for (const KindEntry& entry : kControlKinds) {
        QTest::newRow(QByteArray(entry.kind.name.data(), static_cast<qsizetype>(entry.kind.name.size())).constData())
            << entry.kind;
    }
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
    QTest::newRow("window startPosition") << KeyCheck([] { checkEnumKey(window::kind, window::startPosition); });
    QTest::newRow("window backgroundPictureMode")
        << KeyCheck([] { checkEnumKey(window::kind, window::backgroundPictureMode); });
    QTest::newRow("PicBox border") << KeyCheck([] { checkEnumKey(picbox::kind, picbox::border); });
    QTest::newRow("PicBox displayMode") << KeyCheck([] { checkEnumKey(picbox::kind, picbox::displayMode); });
    QTest::newRow("DrawPanel border") << KeyCheck([] { checkEnumKey(drawpanel::kind, drawpanel::border); });
    QTest::newRow("DrawPanel backgroundPictureMode")
        << KeyCheck([] { checkEnumKey(drawpanel::kind, drawpanel::backgroundPictureMode); });
    QTest::newRow("Label effect") << KeyCheck([] { checkEnumKey(label::kind, label::effect); });
    QTest::newRow("Label border") << KeyCheck([] { checkEnumKey(label::kind, label::border); });
    QTest::newRow("Label backgroundPictureMode")
        << KeyCheck([] { checkEnumKey(label::kind, label::backgroundPictureMode); });
    QTest::newRow("Label backgroundGradientMode")
        << KeyCheck([] { checkEnumKey(label::kind, label::backgroundGradientMode); });
    QTest::newRow("Label alignment") << KeyCheck([] { checkEnumKey(label::kind, label::alignment); });
    QTest::newRow("Label verticalAlignment") << KeyCheck([] { checkEnumKey(label::kind, label::verticalAlignment); });
    QTest::newRow("Button alignment") << KeyCheck([] { checkEnumKey(button::kind, button::alignment); });
    QTest::newRow("Button verticalAlignment")
        << KeyCheck([] { checkEnumKey(button::kind, button::verticalAlignment); });
    QTest::newRow("CommonDlg dialogType") << KeyCheck([] { checkEnumKey(commondlg::kind, commondlg::dialogType); });
    QTest::newRow("TransLabel effect") << KeyCheck([] { checkEnumKey(translabel::kind, translabel::effect); });
    QTest::newRow("TransLabel alignment") << KeyCheck([] { checkEnumKey(translabel::kind, translabel::alignment); });
    QTest::newRow("TransLabel verticalAlignment")
        << KeyCheck([] { checkEnumKey(translabel::kind, translabel::verticalAlignment); });
    // One of each other type, the face colour and a built-in text among them.
    QTest::newRow("window caption") << KeyCheck([] { checkPlainKey(window::kind, window::caption); });
    QTest::newRow("window borderStyle") << KeyCheck([] { checkPlainKey(window::kind, window::borderStyle); });
    QTest::newRow("PicBox backColor") << KeyCheck([] { checkPlainKey(picbox::kind, picbox::backColor); });
    QTest::newRow("PicBox picture") << KeyCheck([] { checkPlainKey(picbox::kind, picbox::picture); });
    QTest::newRow("PicBox playAnimation") << KeyCheck([] { checkPlainKey(picbox::kind, picbox::playAnimation); });
    QTest::newRow("DrawPanel drawingMode") << KeyCheck([] { checkPlainKey(drawpanel::kind, drawpanel::drawingMode); });
    QTest::newRow("Label gradientFrameWidth")
        << KeyCheck([] { checkPlainKey(label::kind, label::gradientFrameWidth); });
    QTest::newRow("Button text") << KeyCheck([] { checkPlainKey(button::kind, button::text); });
    QTest::newRow("CommonDlg fileMustExist")
        << KeyCheck([] { checkPlainKey(commondlg::kind, commondlg::fileMustExist); });
    QTest::newRow("TransLabel text") << KeyCheck([] { checkPlainKey(translabel::kind, translabel::text); });
    QTest::newRow("common visible") << KeyCheck([] { checkPlainKey(label::kind, common::visible); });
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
