// SPDX-License-Identifier: MIT
// Loaded with LD_PRELOAD by bench/startup.sh into each program it starts: when the program first
// sends the X server the pixels of a window, its first paint, writes to the file that
// FIRST_PAINT_FILE names one line: the wall-clock time in microseconds, the CPU time used so far
// by all its threads in microseconds, and its anonymous and its peak resident memory in KiB.
// Qt's xcb platform sends a window's pixels in one of three calls; all three are watched.
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long Microseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The value in KiB of the line of /proc/self/status that begins with `field`.
long StatusKib(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    long kib = -1;
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, field, &kib) == 1) {
            break;
        }
    }
    if (status != nullptr) {
        std::fclose(status);
    }
    return kib;
}

void RecordFirstPaint() {
    static bool recorded = false;
    const char* file = std::getenv("FIRST_PAINT_FILE");
    if (recorded || file == nullptr) {
        return;
    }
    recorded = true;
    const long long cpu = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
    const long long wall = Microseconds(CLOCK_REALTIME);
    const long anon = StatusKib("RssAnon: %ld kB");
    const long peak = StatusKib("VmHWM: %ld kB");
    if (std::FILE* out = std::fopen(file, "w")) {
        std::fprintf(out, "%lld %lld %ld %ld\n", wall, cpu, anon, peak);
        std::fclose(out);
    }
}

// The function `name` of `library`, which Qt's platform plugin has loaded for itself, out of
// the global scope that RTLD_NEXT would search.
template <class Function>
Function* Next(Function*, const char* library, const char* name) {
    return reinterpret_cast<Function*>(dlsym(dlopen(library, RTLD_LAZY), name));
}

}  // namespace

// The three calls, declared as libxcb-shm, libxcb-image and libxcb declare them.
extern "C" {

struct xcb_image_t;

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    std::uint16_t totalWidth, std::uint16_t totalHeight,
                                    std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                    std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                                    std::uint32_t shmseg, std::uint32_t offset) {
    RecordFirstPaint();
    static auto* next = Next(&xcb_shm_put_image, "libxcb-shm.so.0", "xcb_shm_put_image");
    return next(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, shmseg, offset);
}

xcb_void_cookie_t xcb_image_put(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                xcb_image_t* image, std::int16_t x, std::int16_t y,
                                std::uint8_t leftPad) {
    RecordFirstPaint();
    static auto* next = Next(&xcb_image_put, "libxcb-image.so.0", "xcb_image_put");
    return next(c, drawable, gc, image, x, y, leftPad);
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src, xcb_drawable_t dst,
                                xcb_gcontext_t gc, std::int16_t srcX, std::int16_t srcY,
                                std::int16_t dstX, std::int16_t dstY, std::uint16_t width,
                                std::uint16_t height) {
    RecordFirstPaint();
    static auto* next = Next(&xcb_copy_area, "libxcb.so.1", "xcb_copy_area");
    return next(c, src, dst, gc, srcX, srcY, dstX, dstY, width, height);
}
}
