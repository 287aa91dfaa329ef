// SPDX-License-Identifier: MIT
// The Win32 backend's colours and fonts: the brushes of the colours, and the fonts that the
// controls draw and measure their texts in.
#include <algorithm>

#include "platform/win32/Win32Backend.h"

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

// `font` at the resolution of `window`; what it leaves unset is the system's message font.
HFONT MakeFont(HWND window, const Font& font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                               GetDpiForWindow(window));
    LOGFONTW description = metrics.lfMessageFont;
    if (!font.name.empty()) {
        const std::size_t length =
            std::min(font.name.size(), std::size(description.lfFaceName) - 1);
        std::copy_n(font.name.begin(), length, description.lfFaceName);
        description.lfFaceName[length] = L'\0';
    }
    if (font.height != 0) {
        description.lfHeight = font.height;
    }
    // Asking for Greek makes Windows draw a face that has it when the named one lacks it.
    description.lfCharSet = GREEK_CHARSET;
    return CreateFontIndirectW(&description);
}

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

void Win32Backend::SetFont(Native* control, const Font& font) {
    if (control->kind == ControlKind::Form) {
        return;  // a form draws no text of its own
    }
    control->text = BrushOf(font.color);
    const HFONT made = MakeFont(control->window, font);
    if (made == nullptr) {
        return;
    }
    SendMessageW(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (control->font != nullptr) {
        DeleteObject(control->font);
    }
    control->font = made;
    InvalidateRect(control->window, nullptr, TRUE);
}

Size Win32Backend::MeasureText(Native* control, const Font& font, std::u16string_view text) const {
    const HFONT made = MakeFont(control->window, font);
    const HDC context = GetDC(control->window);
    const HGDIOBJ previous = SelectObject(context, made);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(context, reinterpret_cast<const wchar_t*>(text.data()),
                          static_cast<int>(text.size()), &extent);
    SelectObject(context, previous);
    ReleaseDC(control->window, context);
    DeleteObject(made);
    return {static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
}
