/*
 * Decides from three environment variables whether to ask Qt for the X11 platform. sessionPlatform
 * holds the rule on plain strings, so it can be checked without touching the process.
 * chooseSessionPlatform reads the real variables and writes the result back into the environment.
 */
#include "program/session_platform.h"

#include <cstdlib>

namespace tessvane::program {
namespace {

// An unset variable reads as an empty view, the same as one set to an empty string.
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::optional<std::string> sessionPlatform(const SessionEnvironment& environment) {
    // xcb is chosen only when QT_QPA_PLATFORM is empty and both WAYLAND_DISPLAY and DISPLAY are
    // set. For example, DISPLAY set with WAYLAND_DISPLAY empty gives none, which leaves a plain
    // X11 session to Qt.
    if (!environment.qtPlatform.empty() || environment.waylandDisplay.empty() || environment.x11Display.empty()) {
        return std::nullopt;
    }
    return "xcb";
}

void chooseSessionPlatform() {
    const std::optional<std::string> platform = sessionPlatform({.qtPlatform = variable("QT_QPA_PLATFORM"),
                                                                 .waylandDisplay = variable("WAYLAND_DISPLAY"),
                                                                 .x11Display = variable("DISPLAY")});
    // A value comes back only when QT_QPA_PLATFORM was empty, so the overwrite flag replaces
    // nothing the user named.
    if (platform) {
        // Qt reads the platform from the environment when the application object is built.
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
}

}  // namespace tessvane::program
