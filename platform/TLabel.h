// SPDX-License-Identifier: MIT
// Ετικέτα (label): a text on a form, never focused, shown as plain text. A label that its form's
// description hides is a message that the form shows when something has happened (a verdict):
// screen readers are told each time it comes into view.
#pragma once

#include <string_view>

#include "platform/TControl.h"

class TLabel : public TControl {
public:
    explicit TLabel(TForm& owner);

    // With AutoSize on (the default), the label takes the size its text needs, keeping its left
    // edge; a word-wrapped label first wraps its text within the width it was designed with.
    void SetAutoSize(bool autoSize);
    // With WordWrap on, the caption is broken into lines at spaces within the label's width.
    void SetWordWrap(bool wordWrap);
    void SetAlignment(Graphics::TAlignment alignment);

    // Shows the caption `windows1253`, Windows-1253 bytes, the system's 8-bit code page (an
    // unassigned byte shows as U+FFFD), and resizes the label when AutoSize is on. Never fails.
    void SetCaption(std::string_view windows1253);

    void Loaded() override;
};
