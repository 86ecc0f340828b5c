// The platform the program asks Qt for in each kind of session.

#include "program/session_platform.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tessvane::program {
namespace {

// One session to test: its name for listings, the environment it runs with, and the platform it
// must produce.
struct SessionCase {
    const char* name;
    SessionEnvironment environment;
    // std::nullopt means no platform is named and the default is left in place.
    std::optional<std::string> expected;
};

// Listings show each session by its name instead of its field values.
void PrintTo(const SessionCase& session, std::ostream* out) { *out << session.name; }

class SessionPlatformTest : public ::testing::TestWithParam<SessionCase> {};

// Only the first row expects "xcb": a Wayland display and an X display both present, with no
// qtPlatform set.
TEST_P(SessionPlatformTest, ChoosesXcbOnlyInAWaylandSessionWithAnXDisplayAndNoPlatformNamed) {
    EXPECT_EQ(sessionPlatform(GetParam().environment), GetParam().expected);
}

// Rows that set qtPlatform keep the user's choice, even when both displays exist.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionPlatformTest,
    ::testing::Values(SessionCase{"WaylandWithXWayland", {.waylandDisplay = "wayland-0", .x11Display = ":0"}, "xcb"},
                      SessionCase{"PlainX11", {.x11Display = ":0"}, std::nullopt},
                      SessionCase{"WaylandWithoutXWayland", {.waylandDisplay = "wayland-0"}, std::nullopt},
                      SessionCase{"UserNamedWayland",
                                  {.qtPlatform = "wayland", .waylandDisplay = "wayland-0", .x11Display = ":0"},
                                  std::nullopt},
                      SessionCase{"UserNamedOffscreen", {.qtPlatform = "offscreen", .x11Display = ":0"}, std::nullopt},
                      SessionCase{"NoDisplayAtAll", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<SessionCase>& session) { return std::string(session.param.name); });

}  // namespace
}  // namespace tessvane::program
