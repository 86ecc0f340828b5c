#pragma once

#include <QString>

namespace tessvane::platform {

enum class MessageIcon { none, error };

// The sets of buttons a message box offers.
enum class MessageButtons { ok, okCancel, abortRetryIgnore, yesNoCancel, yesNo, retryCancel };

// The button that closed a message box.
enum class MessageAnswer { ok, cancel, abort, retry, ignore, yes, no };

// A message box with no owner widget that keeps every window of the program disabled until
// the user closes it; the window manager still keeps it with the program's main window, and its
// title bar has room for the whole caption. Closing it without a button (Esc, the close box)
// answers as its cancelling button does: Cancel, No or Abort where the set has one, else OK.
[[nodiscard]] MessageAnswer showModalMessage(const QString& text, const QString& caption, MessageIcon icon,
                                             MessageButtons buttons = MessageButtons::ok);

}  // namespace tessvane::platform
