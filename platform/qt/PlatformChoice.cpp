// SPDX-License-Identifier: MIT
#include "platform/qt/PlatformChoice.h"

namespace {

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

}  // namespace

PlatformChoice ChoosePlatform(const DisplaySession& session) {
    if (!session.chosenPlatform.empty()) {
        return {};
    }
    if (!session.x11Display.empty() && session.x11Reachable) {
        return {"xcb;wayland", {}};
    }
    if (!session.waylandDisplay.empty() && session.waylandReachable && session.waylandInstalled) {
        return {"wayland", {}};
    }
    const std::string why = session.waylandReachable && !session.waylandInstalled
                                ? ": Qt's Wayland platform (qt6-wayland) is not installed"
                                : "";
    if (!session.x11Display.empty() && !session.waylandDisplay.empty()) {
        return {{},
                "cannot open the display " + Quoted(session.x11Display) +
                    " nor the Wayland display " + Quoted(session.waylandDisplay) + why};
    }
    if (!session.x11Display.empty()) {
        return {{}, "cannot open the display " + Quoted(session.x11Display)};
    }
    if (!session.waylandDisplay.empty()) {
        return {{}, "cannot open the Wayland display " + Quoted(session.waylandDisplay) + why};
    }
    return {{}, "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
}
