/*
 * Gives the text a control shows for one of its text properties.
 */
#include "ui/kinds/text_accessible.h"

#include "ui/kinds/label_text.h"

namespace tessvane::ui {

QString shownText(const Control& control, PropertyKey<std::string> text) { return displayText(control.property(text)); }

}  // namespace tessvane::ui
