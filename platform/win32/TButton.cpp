// SPDX-License-Identifier: MIT
#include "platform/TButton.h"

#include "platform/win32/native.h"

// Never BS_DEFPUSHBUTTON: no button is the form's default.
ButtonNative::ButtonNative(FormNative* on, TButton& button)
    : Native(button, on, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0), owner(button) {}

void ButtonNative::Command(WORD code) {
    if (code == BN_CLICKED) {
        TControl::Fire(owner.OnClick);
    }
}

TButton::TButton(TForm& owner)
    : TControl(std::make_unique<ButtonNative>(NativeOf(&owner), *this)) {}

void TButton::SetCaption(std::string_view windows1253) {
    SetText(NativeOf(this)->window, windows1253);
}

void TButton::SetWordWrap(bool wordWrap) {
    const HWND window = NativeOf(this)->window;
    const auto style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, wordWrap ? style | BS_MULTILINE : style & ~BS_MULTILINE);
    InvalidateRect(window, nullptr, TRUE);
}
