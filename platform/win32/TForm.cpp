// SPDX-License-Identifier: MIT
#include "platform/TForm.h"

#include <algorithm>
#include <iterator>

#include "platform/TApplication.h"
#include "platform/frame_placement.h"
#include "platform/win32/graphics.h"
#include "platform/win32/native.h"

namespace {

constexpr const wchar_t* kFormClass = L"ElegxoiForm";
// The controls are left out of the form's own painting, which would paint over them.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFormExtendedStyle = 0;

bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<FormNative*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return Guarded(0, [&]() -> LRESULT {
        switch (message) {
            case WM_COMMAND:
                if (TControl::Native* control = NativeOfWindow(reinterpret_cast<HWND>(lParam))) {
                    control->Command(HIWORD(wParam));
                    return 0;
                }
                break;
            case WM_CTLCOLOREDIT:
                if (const TControl::Native* control =
                        NativeOfWindow(reinterpret_cast<HWND>(lParam))) {
                    // The edit box's own background, with the control's text colour.
                    const LRESULT brush = DefWindowProcW(window, message, wParam, lParam);
                    SetTextColor(reinterpret_cast<HDC>(wParam), control->TextColor());
                    return brush;
                }
                break;
            case WM_CTLCOLORSTATIC:
                if (const TControl::Native* control =
                        NativeOfWindow(reinterpret_cast<HWND>(lParam))) {
                    const auto context = reinterpret_cast<HDC>(wParam);
                    SetTextColor(context, control->TextColor());
                    SetBkColor(context, win32_graphics::ColorOf(form->color));
                    return reinterpret_cast<LRESULT>(win32_graphics::BrushOf(form->color));
                }
                break;
            case WM_ERASEBKGND: {
                RECT client;
                GetClientRect(window, &client);
                FillRect(reinterpret_cast<HDC>(wParam), &client,
                         win32_graphics::BrushOf(form->color));
                return 1;
            }
            case WM_ACTIVATE:
                // Outside a dialog box, Windows gives the focus back to the window itself, not
                // to the control that had it.
                if (LOWORD(wParam) == WA_INACTIVE) {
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
                if (form->lastFocus != nullptr && IsWindowVisible(form->lastFocus)) {
                    SetFocus(form->lastFocus);
                } else if (!form->tabOrder.empty()) {
                    SetFocus(form->tabOrder.front());
                }
                return 0;
            case WM_CLOSE:
                // Hidden, not destroyed: the form owns its window until it is destroyed itself.
                ShowWindow(window, SW_HIDE);
                TControl::Fire(form->owner.OnClose);
                return 0;
            case WM_DPICHANGED: {
                form->dpi = HIWORD(wParam);
                const auto* suggested = reinterpret_cast<const RECT*>(lParam);
                SetWindowPos(window, nullptr, suggested->left, suggested->top,
                             suggested->right - suggested->left, suggested->bottom - suggested->top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
                form->Rescale();
                // The suggested frame may round the window off its scaled size.
                form->ApplyBounds();
                form->LoadIcons();
                return 0;
            }
            default:
                break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

void RegisterFormClass() {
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
}

}  // namespace

FormNative::FormNative(TForm& owned) : Native(owned, nullptr, nullptr, 0, 0), owner(owned) {
    this->form = this;
    RegisterFormClass();
    window = CreateWindowExW(kFormExtendedStyle, kFormClass, L"", kFormStyle, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        throw std::runtime_error("cannot create a form's window");
    }
    Tie();
    dpi = GetDpiForWindow(window);
    LoadIcons();
}

void FormNative::LoadIcons() {
    const auto load = [this](int widthMetric, int heightMetric) {
        return decltype(bigIcon)(
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                          GetSystemMetricsForDpi(widthMetric, dpi),
                                          GetSystemMetricsForDpi(heightMetric, dpi), 0)));
    };
    // The window takes the new icons before the old ones are destroyed.
    auto big = load(SM_CXICON, SM_CYICON);
    auto small = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    bigIcon = std::move(big);
    smallIcon = std::move(small);
}

HWND FormNative::Tooltip() {
    if (tooltip == nullptr) {
        tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL,
                     MAKELPARAM(TApplication::kHintPause, 0));
        SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP,
                     MAKELPARAM(TApplication::kHintHidePause, 0));
    }
    return tooltip;
}

bool FormNative::PreTranslate(const MSG& message) {
    const bool onForm = message.hwnd == window || IsChild(window, message.hwnd);
    if (message.message != WM_KEYDOWN || !onForm || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) {
        return false;
    }
    if (message.wParam == VK_TAB) {
        const std::vector<HWND> order = [this] {
            std::vector<HWND> taking;
            std::copy_if(tabOrder.begin(), tabOrder.end(), std::back_inserter(taking),
                         [](HWND stop) { return IsWindowVisible(stop) && IsWindowEnabled(stop); });
            return taking;
        }();
        if (order.empty()) {
            return true;
        }
        const auto at = std::find(order.begin(), order.end(), message.hwnd);
        const auto count = static_cast<std::ptrdiff_t>(order.size());
        std::ptrdiff_t next = 0;
        if (at != order.end()) {
            const std::ptrdiff_t step = KeyDown(VK_SHIFT) ? count - 1 : 1;
            next = (at - order.begin() + step) % count;
        }
        SetFocus(order[static_cast<std::size_t>(next)]);
        // The keyboard is in use: the focused control shows its focus frame from now on.
        SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        return true;
    }
    if (message.wParam == VK_RETURN && !KeyDown(VK_SHIFT)) {
        // A focused button takes Enter as it takes Space; the edit box takes none, which it
        // would answer with a beep.
        if (auto* button = dynamic_cast<ButtonNative*>(NativeOfWindow(message.hwnd))) {
            button->Command(BN_CLICKED);
        }
        return true;
    }
    return false;
}

void FormNative::ApplyBounds() {
    RECT frame{0, 0, Scaled(clientSize.cx), Scaled(clientSize.cy)};
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, kFormExtendedStyle, dpi);
    const int width = outerSize.cx > 0 ? Scaled(outerSize.cx) : frame.right - frame.left;
    const int height = outerSize.cy > 0 ? Scaled(outerSize.cy) : frame.bottom - frame.top;
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormNative::Rescale() {
    for (TControl::Native* child : children) {
        child->Rescale();
    }
}

void FormNative::FontChanged() {
    for (TControl::Native* child : children) {
        child->FontChanged();
    }
}

TForm::TForm() : TControl(std::make_unique<FormNative>(*this)) {}

TForm::~TForm() {
    // The form's window takes no more messages as its controls, then itself, are destroyed:
    // destroying the focused control moves the focus to it.
    SetWindowLongPtrW(NativeOf(this)->window, GWLP_USERDATA, 0);
}

void TForm::SetLeft(int left) {
    NativeOf(this)->designed.x = left;
}

void TForm::SetTop(int top) {
    NativeOf(this)->designed.y = top;
}

void TForm::SetClientSize(int width, int height) {
    NativeOf(this)->clientSize = {width, height};
    NativeOf(this)->ApplyBounds();
}

void TForm::SetWidth(int width) {
    NativeOf(this)->outerSize.cx = width;
    NativeOf(this)->ApplyBounds();
}

void TForm::SetHeight(int height) {
    NativeOf(this)->outerSize.cy = height;
    NativeOf(this)->ApplyBounds();
}

void TForm::SetCaption(std::string_view windows1253) {
    SetText(NativeOf(this)->window, windows1253);
}

void TForm::SetColor(Graphics::TColor color) {
    NativeOf(this)->color = color;
    InvalidateRect(NativeOf(this)->window, nullptr, TRUE);
}

void TForm::SetTabOrder(std::initializer_list<TControl*> order) {
    FormNative& form = *NativeOf(this);
    form.tabOrder.clear();
    for (const TControl* control : order) {
        form.tabOrder.push_back(NativeOf(control)->window);
    }
}

void TForm::MoveToDesignedPlace() {
    const FormNative& form = *NativeOf(this);
    SetWindowPos(form.window, nullptr, form.Scaled(form.designed.x), form.Scaled(form.designed.y),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ShowWindow() {
    FormNative& form = *NativeOf(this);
    if (!form.placed) {
        form.placed = true;
        RECT frame;
        GetWindowRect(form.window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT& work = monitor.rcWork;
            const Point at = FramePlacement(
                {{frame.left, frame.top}, {frame.right - frame.left, frame.bottom - frame.top}},
                {{work.left, work.top}, {work.right - work.left, work.bottom - work.top}});
            SetWindowPos(form.window, nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ::ShowWindow(form.window, SW_SHOWNORMAL);
    UpdateWindow(form.window);
}
