#pragma once

#include "ui/runtime/accessibility.h"
#include "ui/runtime/control.h"
#include "ui/runtime/property_key.h"

#include <QString>

#include <string>

namespace tessvane::ui {

// The text of a text property as the control shows it ("\r\n" a line break).
[[nodiscard]] QString shownText(const Control& control, PropertyKey<std::string> text);

// A control named by the text it shows: a label, a transparent label, a button, a window by its
// caption.
class TextAccessible : public ControlAccessible {
public:
    TextAccessible(Control& control, QAccessible::Role role, PropertyKey<std::string> text)
        : ControlAccessible(control, role), m_text(text) {}

protected:
    [[nodiscard]] QString name() const override { return shownText(control(), m_text).trimmed(); }

private:
    PropertyKey<std::string> m_text;
};

}  // namespace tessvane::ui
