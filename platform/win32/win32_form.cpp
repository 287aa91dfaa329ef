// SPDX-License-Identifier: MIT
// The Win32 backend's forms and picture boxes: their window procedures, which report what
// happens, and the frame's hooks.

#include <stdexcept>

#include "platform/win32/Win32Backend.h"

namespace {

constexpr const wchar_t* kFormClass = L"ElegxoiForm";
// The controls are left out of the form's own painting, which would paint over them.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFormExtendedStyle = 0;

COLORREF ColorOf(HBRUSH brush) {
    LOGBRUSH described{};
    GetObjectW(brush, sizeof described, &described);
    return described.lbColor;
}

// Routes the form's messages to its Native, whose pointer comes in as the creation parameter that
// MakeFormWindow passes and is kept in GWLP_USERDATA; any message that does not return early ends
// in DefWindowProcW.
LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<Native*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE, and any after Destroy has zeroed GWLP_USERDATA, get
    // only the default handling.
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // The control that a notification or a colour request is from.
    const auto from = [lParam] { return NativeOfWindow(reinterpret_cast<HWND>(lParam)); };
    switch (message) {
        case WM_COMMAND:
            // Only a button's BN_CLICKED raises Activated. Press sends this same message, so a
            // click by code and a click by the user take one path; other commands fall through to
            // the default.
            if (const Native* control = from(); control != nullptr &&
                                                control->kind == ControlKind::Button &&
                                                HIWORD(wParam) == BN_CLICKED) {
                control->events.Activated();
                return 0;
            }
            break;
        case WM_CTLCOLOREDIT:
            // Applies only once SetFont has given the control a text brush; until then the
            // system's colours stand.
            if (const Native* control = from(); control != nullptr && control->text != nullptr) {
                // The edit box's own background, with the control's text colour.
                const LRESULT brush = DefWindowProcW(window, message, wParam, lParam);
                SetTextColor(reinterpret_cast<HDC>(wParam), ColorOf(control->text));
                return brush;
            }
            break;
        case WM_CTLCOLORSTATIC:
            // The returned brush fills the label or picture box with the form's own background,
            // and SetBkColor makes the cells behind the text match it.
            if (const Native* control = from(); control != nullptr && control->text != nullptr) {
                const auto context = reinterpret_cast<HDC>(wParam);
                SetTextColor(context, ColorOf(control->text));
                SetBkColor(context, ColorOf(Background(*form)));
                return reinterpret_cast<LRESULT>(Background(*form));
            }
            break;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window, &client);
            // Form windows are registered with no class background brush, so the form paints its
            // colour here; SetColor's InvalidateRect with TRUE brings this message.
            FillRect(reinterpret_cast<HDC>(wParam), &client, Background(*form));
            return 1;
        }
        case WM_ACTIVATE:
            // Outside a dialog box, Windows gives the focus back to the window itself, not
            // to the control that had it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Only a child of this form is remembered; when the focus has gone to another
                // window or to none, IsChild fails and lastFocus keeps its old value.
                if (const HWND focus = GetFocus(); IsChild(window, focus)) {
                    form->lastFocus = focus;
                }
                return 0;
            }
            if (HIWORD(wParam) != 0) {
                break;  // activated while minimised: no control takes the keys
            }
            [[fallthrough]];
        case WM_SETFOCUS:
            // A remembered control that has since been hidden is passed over, and FocusEntered
            // lets the caller choose where the keys go.
            if (form->lastFocus != nullptr && IsWindowVisible(form->lastFocus)) {
                SetFocus(form->lastFocus);
            } else {
                form->events.FocusEntered();
            }
            return 0;
        case WM_CLOSE:
            // Hidden, not destroyed: the form owns its window until it is destroyed itself.
            ShowWindow(window, SW_HIDE);
            // Returning 0 keeps DefWindowProcW from destroying the window.
            form->events.CloseAsked();
            return 0;
        case WM_DPICHANGED: {
            // lParam is the size and place the system suggests for the new DPI, and HIWORD(wParam)
            // is that DPI; the icons are reloaded at sizes for it.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            form->events.DpiChanged(HIWORD(wParam));
            LoadIcons(*form, HIWORD(wParam));
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// The form's background: its colour's brush, or the face of windows until it has one.
HBRUSH Background(const Native& form) {
    // BrushOf gives the system's own brush for clBtnFace, so this default is never deleted.
    return form.background != nullptr ? form.background : BrushOf(Graphics::clBtnFace);
}

void MakeFormWindow(Native& form) {
    // The class is registered on the first call only. If that failed, every later call throws too,
    // with no retry.
    static const bool registered = [] {
        WNDCLASSEXW formClass{};
        formClass.cbSize = sizeof formClass;
        formClass.lpfnWndProc = FormProcedure;
        formClass.hInstance = GetModuleHandleW(nullptr);
        formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        formClass.lpszClassName = kFormClass;
        return RegisterClassExW(&formClass) != 0;
    }();
    if (!registered) {
        throw std::runtime_error("cannot register the form's window class");
    }
    // Passing &form ties the window to this Native, which must stay alive until Destroy clears
    // GWLP_USERDATA.
    form.window = CreateWindowExW(kFormExtendedStyle, kFormClass, L"", kFormStyle, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), &form);
    if (form.window == nullptr) {
        throw std::runtime_error("cannot create a form's window");
    }
    LoadIcons(form, GetDpiForWindow(form.window));
}

void LoadIcons(Native& form, UINT dpi) {
    // Sizes follow the DPI; at 144 DPI, for example, the 32-pixel large icon of 96 DPI becomes 48.
    const auto load = [dpi](int widthMetric, int heightMetric) {
        return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                             GetSystemMetricsForDpi(widthMetric, dpi),
                                             GetSystemMetricsForDpi(heightMetric, dpi), 0));
    };
    // The window takes the new icons before the old ones are destroyed.
    const HICON big = load(SM_CXICON, SM_CYICON);
    const HICON small = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(form.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(form.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    for (HICON old : {form.bigIcon, form.smallIcon}) {
        if (old != nullptr) {
            DestroyIcon(old);
        }
    }
    // Destroy frees these two handles along with the rest of the control.
    form.bigIcon = big;
    form.smallIcon = small;
}

void Win32Backend::SizeForm(Native* form, Size client, Size outer) {
    RECT frame{0, 0, client.width, client.height};
    // Style and extended style must be the ones the window was created with, or the frame computed
    // for the client area is wrong.
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, kFormExtendedStyle,
                             GetDpiForWindow(form->window));
    // Each side is chosen on its own: with outer {0, 500}, the width comes from the client area
    // and the height is 500.
    const int width = outer.width > 0 ? outer.width : frame.right - frame.left;
    const int height = outer.height > 0 ? outer.height : frame.bottom - frame.top;
    SetWindowPos(form->window, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Size Win32Backend::FrameSize(Native* form) const {
    RECT frame;
    GetWindowRect(form->window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

Rect Win32Backend::WorkArea(Native*, Rect frame) const {
    const RECT placed{frame.at.x, frame.at.y, frame.at.x + frame.size.width,
                      frame.at.y + frame.size.height};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // MONITOR_DEFAULTTONEAREST makes a frame placed off every screen still get the closest
    // monitor's work area; an empty Rect means the lookup failed.
    if (!GetMonitorInfoW(MonitorFromRect(&placed, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return {};
    }
    const RECT& work = monitor.rcWork;
    return {{work.left, work.top}, {work.right - work.left, work.bottom - work.top}};
}

void Win32Backend::MoveFrame(Native* form, Point at) {
    SetWindowPos(form->window, nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Win32Backend::Dpi(Native* form) const {
    return static_cast<int>(GetDpiForWindow(form->window));
}

void Win32Backend::ShowForm(Native* form) {
    // Framed is raised on the first show only; later shows skip it. SW_SHOWNORMAL also restores a
    // minimised form, and UpdateWindow paints it at once.
    if (!form->shown) {
        form->shown = true;
        form->events.Framed();
    }
    ShowWindow(form->window, SW_SHOWNORMAL);
    UpdateWindow(form->window);
}
