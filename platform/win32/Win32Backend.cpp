// SPDX-License-Identifier: MIT
// The Win32 backend's application: COM and the common controls, the program's file and
// arguments, message boxes, the message loop with the form's keys and posted work, and the
// opening of documents.
#include "platform/win32/Win32Backend.h"

#include <objbase.h>
#include <shellapi.h>

#include "codepage/utf8.h"

namespace {

using Work = std::function<void()>;

// A message to the postbox, whose LPARAM is the Work it owns.
constexpr UINT kWorkMessage = WM_APP;

LRESULT CALLBACK PostboxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kWorkMessage) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const std::unique_ptr<Work> work(reinterpret_cast<Work*>(lParam));
    (*work)();
    return 0;
}

HWND MakePostbox() {
    WNDCLASSEXW postboxClass{};
    postboxClass.cbSize = sizeof postboxClass;
    postboxClass.lpfnWndProc = PostboxProcedure;
    postboxClass.hInstance = GetModuleHandleW(nullptr);
    postboxClass.lpszClassName = L"ElegxoiPostbox";
    RegisterClassExW(&postboxClass);
    return CreateWindowExW(0, postboxClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           postboxClass.hInstance, nullptr);
}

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

Win32Backend::Win32Backend()
    : com_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))), postbox_(MakePostbox()) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);
}

Win32Backend::~Win32Backend() {
    // The work still waiting is destroyed unrun, before its window.
    MSG message;
    while (PeekMessageW(&message, postbox_, kWorkMessage, kWorkMessage, PM_REMOVE)) {
        delete reinterpret_cast<Work*>(message.lParam);
    }
    DestroyWindow(postbox_);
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

std::vector<std::string> Win32Backend::Arguments() const {
    // The command line in UTF-16, as the user gave it: the C runtime's argv would have passed it
    // through the system's code page.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        utf8.push_back(codepage::Utf16ToUtf8(reinterpret_cast<const char16_t*>(arguments[i])));
    }
    LocalFree(arguments);
    return utf8;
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

void Win32Backend::Post(std::function<void()> work) {
    auto* posted = new Work(std::move(work));
    if (!PostMessageW(postbox_, kWorkMessage, 0, reinterpret_cast<LPARAM>(posted))) {
        delete posted;
    }
}

OpenResult Win32Backend::OpenDocument(std::u16string_view path) {
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", Wide(std::u16string(path)), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) {
        return OpenResult::kOpened;
    }
    return result == SE_ERR_NOASSOC || result == SE_ERR_ASSOCINCOMPLETE ? OpenResult::kNoProgram
                                                                        : OpenResult::kFailed;
}
