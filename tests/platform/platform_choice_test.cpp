// SPDX-License-Identifier: MIT
// The choice of Qt's window-system plugin from the display session the program meets.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/PlatformChoice.h"

namespace {

struct Case {
    const char* name;
    DisplaySession session;
    std::string platform;
    std::string error;
};

// Sessions as {QT_QPA_PLATFORM, DISPLAY, X answers, WAYLAND_DISPLAY, compositor answers, Qt's
// Wayland platform installed}.
const Case kCases[] = {
    // the user's own choice stands, even where nothing answers
    {"chosen offscreen", {"offscreen", "", false, "", false, false}, "", ""},
    {"chosen wayland beside X", {"wayland", ":0", true, "wayland-0", true, true}, "", ""},
    {"chosen xcb, no server", {"xcb", ":79", false, "", false, false}, "", ""},
    // an X display that answers: X11 first, Wayland after it
    {"X11 session", {"", ":0", true, "", false, false}, "xcb;wayland", ""},
    {"XWayland session", {"", ":0", true, "wayland-0", true, true}, "xcb;wayland", ""},
    {"XWayland, no Qt Wayland", {"", ":0", true, "wayland-0", true, false}, "xcb;wayland", ""},
    {"remote X", {"", "host:10.0", true, "", false, false}, "xcb;wayland", ""},
    // Wayland alone, or an X display that does not answer
    {"Wayland session", {"", "", false, "wayland-0", true, true}, "wayland", ""},
    {"stale DISPLAY under Wayland", {"", ":79", false, "wayland-0", true, true}, "wayland", ""},
    // nothing to open
    {"no variables",
     {"", "", false, "", false, false},
     "",
     "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
    {"X server gone", {"", ":79", false, "", false, false}, "", "cannot open the display \":79\""},
    {"compositor gone",
     {"", "", false, "wayland-1", false, true},
     "",
     "cannot open the Wayland display \"wayland-1\""},
    {"both gone",
     {"", ":79", false, "wayland-1", false, true},
     "",
     "cannot open the display \":79\" nor the Wayland display \"wayland-1\""},
    {"Wayland without Qt's platform",
     {"", "", false, "wayland-0", true, false},
     "",
     "cannot open the Wayland display \"wayland-0\": Qt's Wayland platform (qt6-wayland) is "
     "not installed"},
    {"X gone, Wayland without Qt's platform",
     {"", ":79", false, "wayland-0", true, false},
     "",
     "cannot open the display \":79\" nor the Wayland display \"wayland-0\": Qt's Wayland "
     "platform (qt6-wayland) is not installed"},
    // a reachable flag without its variable counts for nothing
    {"reachable but unnamed",
     {"", "", true, "", true, true},
     "",
     "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
};

TEST(ChoosePlatform, FollowsTheSession) {
    for (const Case& c : kCases) {
        const PlatformChoice choice = ChoosePlatform(c.session);
        EXPECT_EQ(choice.platform, c.platform) << c.name;
        EXPECT_EQ(choice.error, c.error) << c.name;
    }
}

}  // namespace
