// SPDX-License-Identifier: MIT
// Συνεδρία οθόνης (display session): the displays that the program finds at start-up, which
// decide the window-system plugin that Qt starts on (PlatformChoice).
#pragma once

#include <string_view>

// The display session that the program meets at start-up.
struct DisplaySession {
    std::string_view chosenPlatform;  // QT_QPA_PLATFORM, empty when unset
    std::string_view x11Display;      // DISPLAY, empty when unset
    bool x11Reachable = false;        // an X server answers on x11Display
    std::string_view waylandDisplay;  // WAYLAND_DISPLAY, empty when unset
    bool waylandReachable = false;    // a compositor listens on waylandDisplay
    bool waylandInstalled = false;    // Qt's Wayland platform plugin is installed
};

// The session of this process: the three variables of the environment, with the X display
// tried by connecting to it, the Wayland display by connecting to its socket, and Qt's Wayland
// plugin looked for in Qt's plugin folders. The views point into the environment, valid while
// it is not changed.
[[nodiscard]] DisplaySession CurrentDisplaySession();
