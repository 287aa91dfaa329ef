// SPDX-License-Identifier: MIT
// Πλατφόρμα οθόνης (display platform): which of Qt's window-system plugins the program starts
// on. Under X11 the window keeps its designed position and the window manager draws its frame,
// which a Wayland compositor grants no client; so X11 is preferred wherever it is at hand, an
// XWayland session included.
#pragma once

#include <string>

#include "platform/qt/DisplaySession.h"

struct PlatformChoice {
    std::string platform;  // Qt's platform list to start on; empty to keep Qt's own choice
    std::string error;     // why no display can be opened; empty when one can
};

// Chooses the platform for `session`:
// - a platform the user chose (QT_QPA_PLATFORM set) stands, whatever else holds;
// - a reachable X display gives "xcb;wayland", Wayland being the fallback;
// - else a reachable Wayland display gives "wayland", when Qt's Wayland platform is installed;
// - else no platform, and an error naming the displays tried, such as
//   `cannot open the display ":79"`, and the missing Wayland platform where that was the
//   reason. Never fails.
[[nodiscard]] PlatformChoice ChoosePlatform(const DisplaySession& session);
