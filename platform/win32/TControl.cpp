// SPDX-License-Identifier: MIT
// The settings that every control has, on its child window.
#include <initguid.h>

#include <oleacc.h>

#include <algorithm>
#include <cstdlib>

#include "codepage/windows1253.h"
#include "platform/win32/graphics.h"
#include "platform/win32/native.h"

namespace {

// The property that ties a window to its native control; foreign windows (a tooltip, a message
// box) lack it.
constexpr const wchar_t* kNativeProperty = L"elegxoi.native";

// UI Automation's LiveSetting property (LiveSetting_Property_GUID), which MinGW-w64's headers
// lack, and its value Polite: a change is told once the screen reader has said what it is saying.
constexpr MSAAPROPID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

// Runs `use` on oleacc's annotation of standard windows, through which screen readers are told
// what a window itself does not say; returns whether it succeeded.
template <class Use>
bool WithAnnotations(Use&& use) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        return false;
    }
    const bool done = SUCCEEDED(use(*services));
    services->Release();
    return done;
}

bool Annotate(HWND window, const MSAAPROPID& property, const std::u16string& text) {
    return WithAnnotations([&](IAccPropServices& services) {
        return services.SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       property, Wide(text));
    });
}

void ClearAnnotations(HWND window) {
    WithAnnotations([window](IAccPropServices& services) {
        MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, kLiveSettingProperty};
        return services.ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       properties, static_cast<int>(std::size(properties)));
    });
}

}  // namespace

TControl::Native::Native(const TControl& owned, FormNative* on, const wchar_t* className,
                         DWORD style, DWORD extendedStyle)
    : control(owned), form(on) {
    if (className == nullptr) {
        return;
    }
    window = CreateWindowExW(extendedStyle, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                             0, form->window, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        throw std::runtime_error("cannot create a control's window");
    }
    Tie();
    form->children.push_back(this);
    ApplyFont();
}

TControl::Native::~Native() {
    if (form != nullptr && form != this) {
        std::erase(form->children, this);
    }
    if (window != nullptr) {
        if (annotated) {
            ClearAnnotations(window);
        }
        RemovePropW(window, kNativeProperty);
        DestroyWindow(window);
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
    if (nameAtom != 0) {
        GlobalDeleteAtom(nameAtom);
    }
}

void TControl::Native::Tie() {
    SetPropW(window, kNativeProperty, this);
}

int TControl::Native::Scaled(int value) const {
    return MulDiv(value, static_cast<int>(form->dpi), USER_DEFAULT_SCREEN_DPI);
}

COLORREF TControl::Native::TextColor() const {
    return win32_graphics::ColorOf(
        fontColor.value_or(form->fontColor.value_or(Graphics::clWindowText)));
}

void TControl::Native::ApplyFont() {
    // What the form's description leaves unset is the system's message font.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, form->dpi);
    LOGFONTW description = metrics.lfMessageFont;
    const std::u16string& name = fontName.empty() ? form->fontName : fontName;
    if (!name.empty()) {
        const std::size_t length = std::min(name.size(), std::size(description.lfFaceName) - 1);
        std::copy_n(name.begin(), length, description.lfFaceName);
        description.lfFaceName[length] = L'\0';
    }
    if (const int height = fontHeight != 0 ? fontHeight : form->fontHeight; height != 0) {
        description.lfHeight = Scaled(height);
    }
    // Asking for Greek makes Windows draw a face that has it when the named one lacks it.
    description.lfCharSet = GREEK_CHARSET;
    HFONT made = CreateFontIndirectW(&description);
    if (made == nullptr) {
        return;
    }
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (font != nullptr) {
        DeleteObject(font);
    }
    font = made;
}

void TControl::Native::ApplyBounds() {
    const Rect& bounds = control.Bounds();
    SetWindowPos(window, nullptr, Scaled(bounds.at.x), Scaled(bounds.at.y),
                 Scaled(bounds.size.width), Scaled(bounds.size.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::Native::Rescale() {
    ApplyFont();
    ApplyBounds();
}

void TControl::Native::FontChanged() {
    ApplyFont();
    ApplyBounds();
    InvalidateRect(window, nullptr, TRUE);
}

bool MarkLiveRegion(HWND window) {
    return WithAnnotations([window](IAccPropServices& services) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        return services.SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                    kLiveSettingProperty, polite);
    });
}

void SetText(HWND window, std::string_view windows1253) {
    SetWindowTextW(window, Wide(codepage::Windows1253ToUtf16(windows1253)));
}

std::u16string WindowText(HWND window) {
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()),
                                      static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

TControl::Native* NativeOfWindow(HWND window) {
    return static_cast<TControl::Native*>(GetPropW(window, kNativeProperty));
}

TControl::TControl(std::unique_ptr<Native> native) : native_(std::move(native)) {}

TControl::~TControl() = default;

void TControl::SetName(std::string_view name) {
    // A control's id is the atom of its name, so that tools find a control by its name with
    // GetDlgItem(form, GlobalFindAtomW(name)); UI Automation shows it as the AutomationId. Atoms
    // lie above 0xC000, clear of the ids that dialog keys send (IDOK, IDCANCEL). A form, a
    // top-level window, has no id: it is found by its caption.
    Native& native = *NativeOf(this);
    if (native.form == &native) {
        return;
    }
    const std::u16string text(name.begin(), name.end());
    const ATOM atom = GlobalAddAtomW(Wide(text));
    if (native.nameAtom != 0) {
        GlobalDeleteAtom(native.nameAtom);
    }
    native.nameAtom = atom;
    SetWindowLongPtrW(native.window, GWLP_ID, atom);
}

void TControl::ApplyBounds() {
    NativeOf(this)->ApplyBounds();
}

void TControl::SetVisible(bool visible) {
    const bool was = Visible();
    ShowWindow(NativeOf(this)->window, visible ? SW_SHOWNA : SW_HIDE);
    if (visible && !was) {
        NativeOf(this)->Shown();
    }
}

bool TControl::Visible() const {
    // The control's own setting, as the form may not be shown yet.
    return (GetWindowLongPtrW(NativeOf(this)->window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetFontName(std::string_view name) {
    NativeOf(this)->fontName = codepage::Windows1253ToUtf16(name);
    NativeOf(this)->FontChanged();
}

void TControl::SetFontHeight(int height) {
    NativeOf(this)->fontHeight = height;
    NativeOf(this)->FontChanged();
}

void TControl::SetFontColor(Graphics::TColor color) {
    NativeOf(this)->fontColor = color;
    NativeOf(this)->FontChanged();
}

void TControl::SetHint(std::string_view windows1253) {
    Native& native = *NativeOf(this);
    std::u16string text = codepage::Windows1253ToUtf16(windows1253);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = native.form->window;
    tool.uId = reinterpret_cast<UINT_PTR>(native.window);
    tool.lpszText = reinterpret_cast<wchar_t*>(text.data());
    const HWND tooltip = native.form->Tooltip();
    SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!text.empty()) {
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TControl::SetAccessibleName(std::string_view windows1253) {
    Native& native = *NativeOf(this);
    // Never the window text: a picture box's static control would take it for the name of a
    // bitmap to load in place of its picture.
    native.annotated |=
        Annotate(native.window, PROPID_ACC_NAME, codepage::Windows1253ToUtf16(windows1253));
}

void TControl::SetAccessibleDescription(std::string_view windows1253) {
    Native& native = *NativeOf(this);
    native.annotated |=
        Annotate(native.window, PROPID_ACC_DESCRIPTION, codepage::Windows1253ToUtf16(windows1253));
}
