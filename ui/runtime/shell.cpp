/*
 * Implements the numbered property accessors and the message box declared in shell.h. Both
 * accessors resolve the control through requireControl, so an unloaded window or control is a
 * fatal error before any read or write happens.
 */
#include "ui/runtime/shell.h"

#include "platform/message_box.h"
#include "ui/runtime/control.h"
#include "ui/runtime/runtime.h"

#include <QString>

namespace tessvane::ui {

PropertyValue getProperty(WindowId window, ControlId control, int number) {
    return requireControl(window, control).controlProperty(number);
}

void setProperty(WindowId window, ControlId control, int number, PropertyValue value) {
    requireControl(window, control).setControlProperty(number, std::move(value));
}

platform::MessageAnswer showMessageBox(std::string_view text, int buttons, std::optional<std::string_view> caption) {
    constexpr int kLastButtonSet = static_cast<int>(platform::MessageButtons::retryCancel);
    // The cast relies on MessageButtons numbering its sets from 0 up to retryCancel in the order
    // shell.h lists, so -1 or 6 becomes OK.
    const auto buttonSet = buttons >= 0 && buttons <= kLastButtonSet ? static_cast<platform::MessageButtons>(buttons)
                                                                     : platform::MessageButtons::ok;
    const std::string_view shownCaption = caption.value_or("信息：");
    // Both lengths are passed explicitly because a string_view need not end in a null character.
    return platform::showModalMessage(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
        QString::fromUtf8(shownCaption.data(), static_cast<qsizetype>(shownCaption.size())),
        platform::MessageIcon::none, buttonSet);
}

}  // namespace tessvane::ui
