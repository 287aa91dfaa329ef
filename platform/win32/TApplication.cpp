// SPDX-License-Identifier: MIT
#include "platform/TApplication.h"

#include <objbase.h>

#include <cstdio>

#include "checks/exception_message.h"
#include "codepage/windows1253.h"
#include "platform/application_title.h"
#include "platform/win32/native.h"

namespace {

// The path of the program's own file.
std::u16string ModulePath() {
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

std::u16string WindowsLowerCase(std::u16string_view text) {
    std::u16string lower(text);
    CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
    return lower;
}

std::u16string Utf16(std::string_view utf8) {
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, reinterpret_cast<wchar_t*>(text.data()),
                        length);
    return text;
}

std::string Utf8(const std::u16string& text) {
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

TApplication::Native::~Native() {
    if (com) {
        CoUninitialize();
    }
}

TApplication::TApplication(int&, char**) : native_(std::make_unique<Native>()) {
    native_->title = ApplicationTitle(ModulePath(), u"/\\", WindowsLowerCase);
    title_ = Utf8(native_->title);
    Application = this;
    TControl::SetExceptionDisplay([this](const std::exception& error) { ShowException(error); });
    native_->com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
}

TApplication::~TApplication() {
    TearDown();
}

int TApplication::DispatchMessages() {
    // No IsDialogMessage, which takes the keyboard order from the order in which the controls'
    // windows were made: the form moves the focus by its own order, and presses a focused button
    // on Enter, itself.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        auto* form = dynamic_cast<FormNative*>(NativeOfWindow(GetAncestor(message.hwnd, GA_ROOT)));
        if (form != nullptr && form->PreTranslate(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

void TApplication::ShowException(std::string_view message) {
    const std::u16string text = codepage::Windows1253ToUtf16(checks::ExceptionMessage(message));
    MessageBoxW(mainForm_ != nullptr ? NativeOf(mainForm_)->window : nullptr, Wide(text),
                Wide(native_->title), MB_OK | MB_ICONSTOP | MB_APPLMODAL);
}

void TApplication::Complain(std::string_view message) const {
    // A program of the Windows subsystem started from the desktop has no stderr.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) {
        MessageBoxW(nullptr, Wide(Utf16(message)), Wide(native_->title), MB_OK | MB_ICONSTOP);
        return;
    }
    std::fprintf(stderr, "%s: %.*s\n", title_.c_str(), static_cast<int>(message.size()),
                 message.data());
}
