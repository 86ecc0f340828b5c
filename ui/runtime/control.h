#pragma once

#include "ui/runtime/identifiers.h"
#include "ui/runtime/property_key.h"
#include "ui/runtime/property_value.h"
#include "ui/runtime/template_format.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

namespace tessvane::ui {

// A live control: the widget of one template record, with the values of its numbered
// properties. Each kind derives from it and paints itself from those values.
class Control : public QWidget {
    Q_OBJECT

public:
    // properties is the kind's own table, numbered from kFirstKindSpecific.
    Control(const ControlRecord& record, WindowId window, QWidget* parent, std::span<const PropertySpec> properties);

    [[nodiscard]] const ControlRecord& record() const noexcept { return m_record; }
    [[nodiscard]] ControlId controlId() const noexcept { return m_record.id; }
    [[nodiscard]] WindowId windowId() const noexcept { return m_window; }
    [[nodiscard]] ControlKind kind() const noexcept { return m_record.kind; }

    // The platform's child identifier: 100, 110, … in creation order.
    [[nodiscard]] int platformChildId() const noexcept { return m_platformChildId; }
    void setPlatformChildId(int id) noexcept { m_platformChildId = id; }

    // A copy of a property's value; the geometry properties come from the widget as it is now
    // (a window's from its outer frame). An empty text for a number the kind does not have.
    [[nodiscard]] PropertyValue controlProperty(int number) const;

    // Stores a copy and lets the control react. A value of another type than the property's is
    // refused (false); an integer given for a colour, or a colour for an integer, is converted.
    bool setControlProperty(int number, PropertyValue value);

    // Called once the whole window has been built, before controls are shown.
    virtual void windowComplete() {}

    // Whether the control is a component that is never on screen itself (it only runs a
    // dialog): assistive tools do not find it in its window while it is hidden.
    [[nodiscard]] virtual bool isComponent() const noexcept { return false; }

    // A property's value as its key's type; a key of a number this kind does not have reads as
    // zero, false or empty. A property of a closed set of values reads as its enum, and a stored
    // number outside the set reads as the property's default, so a bad value set through
    // setProperty still paints something defined.
    template <PropertyEnum E>
    [[nodiscard]] E property(PropertyKey<E> key) const {
        return fromStored<E>(storedNumber(key), static_cast<E>(defaultNumber(key)));
    }
    // The same with the value a stored number outside the set reads as, where the default would
    // be the wrong answer.
    template <PropertyEnum E>
    [[nodiscard]] E property(PropertyKey<E> key, E outsideTheSet) const {
        return fromStored<E>(storedNumber(key), outsideTheSet);
    }
    [[nodiscard]] std::int32_t property(PropertyKey<std::int32_t> key) const;
    [[nodiscard]] Colour property(PropertyKey<Colour> key) const;
    [[nodiscard]] bool property(PropertyKey<bool> key) const;
    [[nodiscard]] const std::string& property(PropertyKey<std::string> key) const;
    [[nodiscard]] const ByteBuffer& property(PropertyKey<ByteBuffer> key) const;

protected:
    // Reacts to a changed property; the default repaints.
    virtual void propertyChanged(int number);

    // A colour property resolved to a colour (0xFF000000: the face colour, looked up now).
    [[nodiscard]] QColor resolvedColour(PropertyKey<Colour> key) const;

    // The font a font property names; empty: the system's default GUI font.
    [[nodiscard]] QFont fontProperty(PropertyKey<std::string> key) const;

private:
    // The value stored under number, if the kind has that number and it holds a T.
    template <typename T>
    [[nodiscard]] const T* storedAs(int number) const;
    // The number stored for a property of a closed set of values.
    [[nodiscard]] std::int32_t storedNumber(int number) const;
    // The number a kind's table gives as the property's default.
    [[nodiscard]] std::int32_t defaultNumber(int number) const;

    const ControlRecord& m_record;
    std::span<const PropertySpec> m_properties;
    WindowId m_window;
    int m_platformChildId = 0;
    std::vector<PropertyValue> m_values;  // indexed by property number
};

}  // namespace tessvane::ui
