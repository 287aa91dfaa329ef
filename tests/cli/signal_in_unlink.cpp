// SPDX-License-Identifier: MIT
// Preloaded into elegxoi-check, brings a signal at the worst moment for a temporary file that a
// library makes with a name and removes at once, as libxlsxwriter's tmpfileplus does ("tmp."
// and ten characters): SIGTERM is raised just before the removal of the Nth such file, N being
// ELEGXOI_SIGNAL_AT (1 when unset); everything else is the system's own.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

int removals = 0;

}  // namespace

extern "C" int unlink(const char* path) {
    const char* const slash = std::strrchr(path, '/');
    const char* const at = std::getenv("ELEGXOI_SIGNAL_AT");
    if (std::strncmp(slash != nullptr ? slash + 1 : path, "tmp.", 4) == 0 &&
        ++removals == (at != nullptr ? std::atoi(at) : 1)) {
        raise(SIGTERM);
    }
    return static_cast<int>(syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}
