// SPDX-License-Identifier: MIT
// Ετικέτα (label): a text on a form, never focused, shown as plain text. A label that its form's
// description hides is a message that the form shows when something has happened (a verdict):
// screen readers are told each time it comes into view, and each time its caption changes while
// it is in view.
#pragma once

#include <string>
#include <string_view>

#include "platform/TControl.h"

class TLabel : public TControl {
public:
    explicit TLabel(TControl& owner);

    // With AutoSize on (the default), the label takes the size its text needs, keeping its left
    // edge; a word-wrapped label first wraps its text within the width it was designed with.
    void SetAutoSize(bool autoSize);
    // With WordWrap on, the caption is broken into lines at spaces within the label's width.
    void SetWordWrap(bool wordWrap);
    void SetAlignment(Graphics::TAlignment alignment);

    // Shows the caption `windows1253`, Windows-1253 bytes, the system's 8-bit code page (an
    // unassigned byte shows as U+FFFD), and resizes the label when AutoSize is on. Never fails.
    void SetCaption(std::string_view windows1253);
    // The same for a caption in UTF-8, which may hold any character (a file's name); a byte that
    // begins no well-formed sequence shows as U+FFFD.
    void SetCaptionUtf8(std::string_view utf8);

    // A notification that comes into view is announced to screen readers.
    void SetVisible(bool visible) override;

    // Marks the label a notification when it is hidden now, and sizes it to its text.
    void Loaded() override;

    // The size that the text needs in the label's font at the form's resolution: each line
    // broken at "\n", and with WordWrap also at the last space or after the last hyphen that keeps
    // it within the designed width, as Windows and Qt break lines (a longer word stands alone); a
    // tab reaches the next multiple of eight widths of "x".
    // The lines' widest and their heights added up.
    [[nodiscard]] Size TextSize() const;

private:
    // Shows `caption`, fits the label to it and tells screen readers of a notification's change.
    void ShowCaption(std::u16string caption);
    void ApplyLayout();
    // Takes the size the text needs, when AutoSize is on and the form is loaded: before, the
    // font and the designed width are not final. Each change of the text, its font, its bounds or
    // the resolution calls it.
    void Place() override;
    void FontChanged() override;

    std::u16string caption_;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    Graphics::TAlignment alignment_ = Graphics::taLeftJustify;
    bool loaded_ = false;
    bool notification_ = false;
};
