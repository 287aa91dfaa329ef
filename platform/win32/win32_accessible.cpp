// SPDX-License-Identifier: MIT
// The Win32 backend's hooks for screen readers and tooltips: what oleacc's annotations tell of
// a window, and the form's tooltip window.
#include <initguid.h>

#include <oleacc.h>

#include "platform/win32/Win32Backend.h"

namespace {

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

bool Annotate(HWND window, const MSAAPROPID& property, std::u16string_view text) {
    const std::u16string value(text);
    return WithAnnotations([&](IAccPropServices& services) {
        return services.SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       property, Wide(value));
    });
}

}  // namespace

void ClearAnnotations(HWND window) {
    WithAnnotations([window](IAccPropServices& services) {
        MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, kLiveSettingProperty};
        return services.ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       properties, static_cast<int>(std::size(properties)));
    });
}

void Win32Backend::SetHint(Native* control, std::u16string_view hint) {
    std::u16string text(hint);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control->form->window;
    tool.uId = reinterpret_cast<UINT_PTR>(control->window);
    tool.lpszText = reinterpret_cast<wchar_t*>(text.data());
    Native& form = *control->form;
    if (form.tooltip == nullptr) {
        form.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                       WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form.window,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(form.tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(kHintPause, 0));
        SendMessageW(form.tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kHintHidePause, 0));
    }
    SendMessageW(form.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!text.empty()) {
        SendMessageW(form.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void Win32Backend::SetRole(Native* control, Role role) {
    // A notification's showing is a change of a live region, which UI Automation reports only
    // for an element that says it is one.
    if (role == Role::Notification) {
        control->annotated |= WithAnnotations([control](IAccPropServices& services) {
            VARIANT polite{};
            polite.vt = VT_I4;
            polite.lVal = kPolite;
            return services.SetHwndProp(control->window, static_cast<DWORD>(OBJID_CLIENT),
                                        CHILDID_SELF, kLiveSettingProperty, polite);
        });
    }
}

void Win32Backend::SetAccessible(Native* control, std::u16string_view name,
                                 std::u16string_view description) {
    // Never the window text: a picture box's static control would take it for the name of a
    // bitmap to load in place of its picture.
    if (!name.empty()) {
        control->annotated |= Annotate(control->window, PROPID_ACC_NAME, name);
    }
    if (!description.empty()) {
        control->annotated |= Annotate(control->window, PROPID_ACC_DESCRIPTION, description);
    }
}

void Win32Backend::Announce(Native* control, bool) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control->window, OBJID_CLIENT, CHILDID_SELF);
}
