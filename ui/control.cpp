/*
 * Holds a control's numbered properties and serves typed reads and writes of them. The constructor
 * sizes a vector indexed by property number, fills the common slots from the record, then the
 * kind's defaults, then the record's stored overrides. setControlProperty is the write path: it
 * checks the type, sends geometry to the widget, and otherwise stores the value. It then applies
 * visible and disabled, calls the propertyChanged hook and announces the change. Typed getters
 * give 0, false or an empty value when a slot holds another type.
 */
#include "ui/control.h"

#include "platform/colours.h"
#include "platform/default_font.h"
#include "ui/accessibility.h"
#include "ui/property_tables.h"

#include <QString>

namespace tessvane::ui {

Control::Control(const ControlRecord& record, WindowId window, QWidget* parent)
    : QWidget(parent), m_record(record), m_window(window) {
    const auto table = propertyTable(record.kind);
    // Sized so that kind-specific numbers from firstKindSpecific up to firstKindSpecific plus the
    // table size minus one fit; a table of 5 gives firstKindSpecific + 5 slots.
    m_values.resize(common_property::firstKindSpecific + table.size());
    m_values[common_property::tag] = std::string(record.tag);
    m_values[common_property::visible] = (record.flags & control_flag::visible) != 0;
    m_values[common_property::disabled] = (record.flags & control_flag::disabled) != 0;
    m_values[common_property::mousePointer] = std::string(record.mousePointer);
    // Defaults are written first, so the stored values below replace them.
    for (const PropertySpec& property : table) {
        m_values[static_cast<std::size_t>(property.number)] = materialise(property.defaultValue);
    }
    for (const StoredProperty& stored : record.properties) {
        const PropertySpec* known = findProperty(record.kind, stored.number);
        // Stored values are taken only for kind-specific numbers that the kind's table knows;
        // unknown numbers are dropped, and common numbers come from the record's own fields.
        if (known != nullptr && stored.number >= common_property::firstKindSpecific) {
            m_values[static_cast<std::size_t>(stored.number)] = materialise(stored.value);
        }
    }
    // Geometry goes straight to the widget; left, top, width and height are always read back from
    // the widget, not from m_values.
    setGeometry(record.left, record.top, record.width, record.height);
    // Enabled is applied here, but visibility is only recorded, not applied to the widget.
    setEnabled((record.flags & control_flag::disabled) == 0);
    setFont(platform::defaultGuiFont());
}

PropertyValue Control::controlProperty(int number) const {
    switch (number) {
        case common_property::left:
            // Geometry is read live; for a top-level window the frame geometry includes the window
            // frame.
            return static_cast<std::int32_t>(isWindow() ? frameGeometry().x() : x());
        case common_property::top:
            return static_cast<std::int32_t>(isWindow() ? frameGeometry().y() : y());
        case common_property::width:
            return static_cast<std::int32_t>(isWindow() ? frameGeometry().width() : width());
        case common_property::height:
            return static_cast<std::int32_t>(isWindow() ? frameGeometry().height() : height());
        default:
            break;
    }
    // A number outside the vector gives an empty text rather than failing.
    if (number < 0 || static_cast<std::size_t>(number) >= m_values.size()) {
        return std::string();
    }
    return m_values[static_cast<std::size_t>(number)];
}

bool Control::setControlProperty(int number, PropertyValue value) {
    if (number < 0 || static_cast<std::size_t>(number) >= m_values.size()) {
        return false;
    }
    PropertyValue& slot = m_values[static_cast<std::size_t>(number)];
    // An integer and a colour convert into each other; any other type mismatch is refused without
    // changing anything.
    if (typeOf(slot) != typeOf(value)) {
        if (typeOf(slot) == PropertyType::colour && typeOf(value) == PropertyType::integer) {
            value = static_cast<Colour>(std::get<std::int32_t>(value));
        } else if (typeOf(slot) == PropertyType::integer && typeOf(value) == PropertyType::colour) {
            value = static_cast<std::int32_t>(std::get<Colour>(value));
        } else {
            return false;
        }
    }
    // Geometry writes go to the widget and return early, so they skip the stored slot,
    // propertyChanged and the announcement.
    switch (number) {
        case common_property::left:
            move(std::get<std::int32_t>(value), y());
            return true;
        case common_property::top:
            move(x(), std::get<std::int32_t>(value));
            return true;
        case common_property::width:
            resize(std::get<std::int32_t>(value), height());
            return true;
        case common_property::height:
            resize(width(), std::get<std::int32_t>(value));
            return true;
        default:
            break;
    }
    // Stored before the widget is updated, so the hook below reads the new value.
    slot = std::move(value);
    // The disabled property is inverted into the widget's enabled state.
    if (number == common_property::visible) {
        setVisible(std::get<bool>(slot));
    } else if (number == common_property::disabled) {
        setEnabled(!std::get<bool>(slot));
    }
    propertyChanged(number);
    announcePropertyChange(*this);
    return true;
}

void Control::propertyChanged(int) { update(); }

std::int32_t Control::integerProperty(int number) const {
    // at() throws std::out_of_range for a number past the end, unlike controlProperty; a slot
    // holding another type reads as 0.
    const auto* value = std::get_if<std::int32_t>(&m_values.at(static_cast<std::size_t>(number)));
    return value != nullptr ? *value : 0;
}

std::int32_t Control::defaultNumber(int number) const {
    const PropertySpec* description = findProperty(kind(), number);
    // Gives 0 when the kind's table has no such number.
    return description != nullptr ? static_cast<std::int32_t>(description->defaultValue.number) : 0;
}

Colour Control::colourProperty(int number) const {
    const auto* value = std::get_if<Colour>(&m_values.at(static_cast<std::size_t>(number)));
    return value != nullptr ? *value : 0;
}

bool Control::booleanProperty(int number) const {
    const auto* value = std::get_if<bool>(&m_values.at(static_cast<std::size_t>(number)));
    return value != nullptr && *value;
}

const std::string& Control::textProperty(int number) const {
    static const std::string kEmpty;
    const auto* value = std::get_if<std::string>(&m_values.at(static_cast<std::size_t>(number)));
    // The static empty string keeps the returned reference valid after the call.
    return value != nullptr ? *value : kEmpty;
}

const ByteBuffer& Control::bytesProperty(int number) const {
    static const ByteBuffer kEmpty;
    const auto* value = std::get_if<ByteBuffer>(&m_values.at(static_cast<std::size_t>(number)));
    return value != nullptr ? *value : kEmpty;
}

QColor Control::resolvedColour(int number) const { return platform::resolveColour(colourProperty(number)); }

QFont Control::fontProperty(int number) const {
    const std::string& name = textProperty(number);
    QFont font = platform::defaultGuiFont();
    // An empty name keeps the default GUI font; otherwise only the family changes, and size and
    // weight stay those of the default.
    if (!name.empty()) {
        font.setFamily(QString::fromStdString(name));
    }
    return font;
}

}  // namespace tessvane::ui
