// SPDX-License-Identifier: MIT
#include "platform/TButton.h"

#include "codepage/windows1253.h"

TButton::TButton(TControl& owner) : TControl(ControlKind::Button, owner) {}

void TButton::SetCaption(std::string_view windows1253) {
    backend_.SetText(native_, codepage::Windows1253ToUtf16(windows1253));
}

void TButton::SetWordWrap(bool wordWrap) {
    // Only the layout is changed; the caption text stays as set.
    backend_.SetLayout(native_, wordWrap, true);
}

// A click, or Space or Enter while focused, activates the native button; OnClick runs through
// Fire.
void TButton::Activated() {
    Fire(OnClick);
}
