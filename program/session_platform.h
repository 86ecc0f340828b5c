#pragma once

// Which of Qt's platforms the program asks for, from the desktop session it starts in. In a
// Wayland session it runs through XWayland, as an X11 client: there it can put its window at the
// centred place itself, where a Wayland client is placed by the compositor alone. A platform the
// user named (QT_QPA_PLATFORM) always stands, and without an X display Qt chooses as usual.

#include <optional>
#include <string>
#include <string_view>

namespace tessvane::program {

// The parts of the environment the choice looks at; an unset variable is empty.
struct SessionEnvironment {
    std::string_view qtPlatform;      // QT_QPA_PLATFORM
    std::string_view waylandDisplay;  // WAYLAND_DISPLAY
    std::string_view x11Display;      // DISPLAY
};

// The platform to ask for, or none to leave the choice to Qt.
[[nodiscard]] std::optional<std::string> sessionPlatform(const SessionEnvironment& environment);

// Makes the choice for this process; called before the application object is built.
void chooseSessionPlatform();

}  // namespace tessvane::program
