// SPDX-License-Identifier: MIT
// The Win32 backend's application: COM and the common controls, the program's file, message
// boxes, and the message loop with the form's keys.
#include "platform/win32/Win32Backend.h"

#include <objbase.h>

namespace {

bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

// The form's key that `message` is, on a window of a form of the backend: no IsDialogMessage,
// which takes the keyboard order from the order in which the controls' windows were made.
bool TakenByForm(const MSG& message) {
    if (message.message != WM_KEYDOWN || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) {
        return false;
    }
    Native* form = NativeOfWindow(GetAncestor(message.hwnd, GA_ROOT));
    if (form == nullptr || form->kind != ControlKind::Form) {
        return false;
    }
    Key key;
    if (message.wParam == VK_TAB) {
        key = KeyDown(VK_SHIFT) ? Key::BackTab : Key::Tab;
    } else if (message.wParam == VK_RETURN && !KeyDown(VK_SHIFT)) {
        key = Key::Enter;
    } else if (message.wParam == VK_ESCAPE) {
        key = Key::Escape;
    } else {
        return false;
    }
    Native* on = NativeOfWindow(message.hwnd);
    if (!(on != nullptr ? on : form)->events.KeyDown(key)) {
        return false;
    }
    if (key == Key::Tab || key == Key::BackTab) {
        // The keyboard is in use: the focused control shows its focus frame from now on.
        SendMessageW(form->window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    }
    return true;
}

}  // namespace

std::unique_ptr<Backend> MakeNativeBackend(int&, char**) {
    return std::make_unique<Win32Backend>();
}

Win32Backend::Win32Backend() : com_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
}

Win32Backend::~Win32Backend() {
    if (com_) {
        CoUninitialize();
    }
}

std::u16string Win32Backend::ProgramPath() const {
    std::u16string path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()),
                                                static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::u16string Win32Backend::LowerCase(std::u16string_view text) const {
    std::u16string lower(text);
    CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
    return lower;
}

bool Win32Backend::HasErrorStream() const {
    // A program of the Windows subsystem started from the desktop has none.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    return error != nullptr && error != INVALID_HANDLE_VALUE;
}

void Win32Backend::ShowMessage(Native* owner, std::u16string_view title, std::u16string_view text) {
    MessageBoxW(owner != nullptr ? owner->window : nullptr, Wide(std::u16string(text)),
                Wide(std::u16string(title)), MB_OK | MB_ICONSTOP | MB_APPLMODAL);
}

int Win32Backend::Run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TakenByForm(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void Win32Backend::Quit() {
    PostQuitMessage(0);
}
