// SPDX-License-Identifier: MIT
#include "platform/win32/graphics.h"

namespace win32_graphics {

namespace {

// The system colour that a colour of the description follows, or -1 for a fixed colour.
int SystemColor(Graphics::TColor color) {
    switch (color) {
        case Graphics::clBtnFace:
            return COLOR_BTNFACE;
        case Graphics::clWindowText:
            return COLOR_WINDOWTEXT;
        case Graphics::clMenuHighlight:
            return COLOR_MENUHILIGHT;
        case Graphics::clRed:
            break;
    }
    return -1;
}

constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00);

}  // namespace

HBRUSH BrushOf(Graphics::TColor color) {
    const int system = SystemColor(color);
    if (system >= 0) {
        return GetSysColorBrush(system);
    }
    // Made once and kept for the program's life, as the system's brushes are.
    static const HBRUSH red = CreateSolidBrush(kRed);
    return red;
}

}  // namespace win32_graphics
