// SPDX-License-Identifier: MIT
#include "platform/qt/DisplaySession.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// Connects as a client would, so that a server that refuses us counts as unreachable.
bool X11Reachable(std::string_view display) {
    if (display.empty()) {
        return false;
    }
    const std::string name(display);
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

// A Wayland display names a socket, absolute or within XDG_RUNTIME_DIR.
bool WaylandReachable(std::string_view display) {
    if (display.empty()) {
        return false;
    }
    std::string path;
    if (display.front() == '/') {
        path = display;
    } else if (const std::string_view runtime = Environment("XDG_RUNTIME_DIR"); !runtime.empty()) {
        path = std::string(runtime) + '/' + std::string(display);
    } else {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const bool reachable =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return reachable;
}

// Qt's Wayland platform comes in a package of its own (qt6-wayland on Debian).
bool WaylandInstalled() {
    QStringList folders = QString::fromLocal8Bit(std::string(Environment("QT_PLUGIN_PATH")))
                              .split(u':', Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    for (const QString& folder : folders) {
        for (const char* plugin : {"libqwayland-generic.so", "libqwayland-egl.so"}) {
            if (QFile::exists(folder + QStringLiteral("/platforms/") + QLatin1String(plugin))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

DisplaySession CurrentDisplaySession() {
    DisplaySession session;
    session.chosenPlatform = Environment("QT_QPA_PLATFORM");
    session.x11Display = Environment("DISPLAY");
    session.waylandDisplay = Environment("WAYLAND_DISPLAY");
    // Only what decides the choice is tried: nothing when the user chose, Wayland only
    // without X.
    if (session.chosenPlatform.empty()) {
        session.x11Reachable = X11Reachable(session.x11Display);
        if (!session.x11Reachable) {
            session.waylandReachable = WaylandReachable(session.waylandDisplay);
            session.waylandInstalled = session.waylandReachable && WaylandInstalled();
        }
    }
    return session;
}
