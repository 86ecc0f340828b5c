/*
 * Control keeps one value slot per property: the common ones first, then the kind's own.
 * Construction fills the slots from table defaults and then from the record's stored values, while
 * geometry lives in the widget itself. Reads go by number through controlProperty, or by typed key
 * through the property overloads, which give a neutral value when the slot holds another type.
 * Writes go through setControlProperty. It converts between colour and integer, applies geometry,
 * visibility and enabled state to the widget, then calls propertyChanged and announces the change.
 */
#include "ui/runtime/control.h"

#include "platform/colours.h"
#include "platform/default_font.h"
#include "ui/runtime/accessibility.h"
#include "ui/runtime/common_properties.h"

#include <QString>

namespace tessvane::ui {

Control::Control(const ControlRecord& record, WindowId window, QWidget* parent,
                 std::span<const PropertySpec> properties)
    : QWidget(parent), m_record(record), m_properties(properties), m_window(window) {
    // A button, for example, gets kFirstKindSpecific plus 6 slots.
    m_values.resize(kFirstKindSpecific + properties.size());
    m_values[common::tag] = std::string(record.tag);
    m_values[common::visible] = (record.flags & control_flag::visible) != 0;
    m_values[common::disabled] = (record.flags & control_flag::disabled) != 0;
    m_values[common::mousePointer] = std::string(record.mousePointer);
    // The kind's defaults are filled in first, so a stored value below replaces them.
    for (std::size_t i = 0; i < properties.size(); ++i) {
        m_values[kFirstKindSpecific + i] = materialise(properties[i].defaultValue);
    }
    for (const StoredProperty& stored : record.properties) {
        const PropertySpec* known = findProperty(properties, stored.number);
        // Stored common numbers are skipped because the common values come from the record's own
        // fields above. Numbers the kind does not know are dropped.
        if (known != nullptr && stored.number >= kFirstKindSpecific) {
            m_values[static_cast<std::size_t>(stored.number)] = materialise(stored.value);
        }
    }
    // The four geometry slots are not filled; geometry is held by the widget alone.
    setGeometry(record.left, record.top, record.width, record.height);
    setEnabled((record.flags & control_flag::disabled) == 0);
    setFont(platform::defaultGuiFont());
}

PropertyValue Control::controlProperty(int number) const {
    switch (number) {
        case common::left:
            // A top-level window reports its frame, decorations included; a child reports its
            // place in its parent.
            return static_cast<std::int32_t>(isWindow() ? frameGeometry().x() : x());
        case common::top:
            return static_cast<std::int32_t>(isWindow() ? frameGeometry().y() : y());
        case common::width:
            return static_cast<std::int32_t>(isWindow() ? frameGeometry().width() : width());
        case common::height:
            return static_cast<std::int32_t>(isWindow() ? frameGeometry().height() : height());
        default:
            break;
    }
    // An unknown number reads as an empty string rather than failing.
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
    // A value must have its slot's type. The only conversions are between colour and integer in
    // either direction, so setting backColor with the integer 255 stores Colour 255.
    if (typeOf(slot) != typeOf(value)) {
        if (typeOf(slot) == PropertyType::colour && typeOf(value) == PropertyType::integer) {
            value = static_cast<Colour>(std::get<std::int32_t>(value));
        } else if (typeOf(slot) == PropertyType::integer && typeOf(value) == PropertyType::colour) {
            value = static_cast<std::int32_t>(std::get<Colour>(value));
        } else {
            return false;
        }
    }
    // Geometry goes to the widget and returns before the slot is written, so propertyChanged and
    // announcePropertyChange are not called for it.
    switch (number) {
        case common::left:
            // Only one coordinate changes; the other is kept from the widget.
            move(std::get<std::int32_t>(value), y());
            return true;
        case common::top:
            move(x(), std::get<std::int32_t>(value));
            return true;
        case common::width:
            resize(std::get<std::int32_t>(value), height());
            return true;
        case common::height:
            resize(width(), std::get<std::int32_t>(value));
            return true;
        default:
            break;
    }
    // The value is stored first, so propertyChanged and the widget calls below see it.
    slot = std::move(value);
    if (number == common::visible) {
        setVisible(std::get<bool>(slot));
    } else if (number == common::disabled) {
        setEnabled(!std::get<bool>(slot));
    }
    propertyChanged(number);
    announcePropertyChange(*this);
    return true;
}

// By default a change only asks for a repaint.
void Control::propertyChanged(int) { update(); }

template <typename T>
const T* Control::storedAs(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= m_values.size()) {
        return nullptr;
    }
    // get_if gives null when the slot holds another alternative.
    return std::get_if<T>(&m_values[static_cast<std::size_t>(number)]);
}

std::int32_t Control::storedNumber(int number) const {
    const auto* value = storedAs<std::int32_t>(number);
    // A missing or non-integer slot reads as 0.
    return value != nullptr ? *value : 0;
}

std::int32_t Control::defaultNumber(int number) const {
    const PropertySpec* description = findProperty(m_properties, number);
    // Gives 0 for a number the kind does not have.
    return description != nullptr ? static_cast<std::int32_t>(description->defaultValue.number) : 0;
}

std::int32_t Control::property(PropertyKey<std::int32_t> key) const { return storedNumber(key); }

Colour Control::property(PropertyKey<Colour> key) const {
    const auto* value = storedAs<Colour>(key);
    return value != nullptr ? *value : 0;
}

bool Control::property(PropertyKey<bool> key) const {
    const auto* value = storedAs<bool>(key);
    // A missing or mistyped slot reads as false.
    return value != nullptr && *value;
}

const std::string& Control::property(PropertyKey<std::string> key) const {
    // The static object keeps the returned reference valid after the call.
    static const std::string kEmpty;
    const auto* value = storedAs<std::string>(key);
    return value != nullptr ? *value : kEmpty;
}

const ByteBuffer& Control::property(PropertyKey<ByteBuffer> key) const {
    static const ByteBuffer kEmpty;
    const auto* value = storedAs<ByteBuffer>(key);
    return value != nullptr ? *value : kEmpty;
}

QColor Control::resolvedColour(PropertyKey<Colour> key) const { return platform::resolveColour(property(key)); }

QFont Control::fontProperty(PropertyKey<std::string> key) const {
    const std::string& name = property(key);
    QFont font = platform::defaultGuiFont();
    if (!name.empty()) {
        // Only the family is replaced, so the rest of the default font, such as its size, stays.
        font.setFamily(QString::fromStdString(name));
    }
    return font;
}

}  // namespace tessvane::ui
