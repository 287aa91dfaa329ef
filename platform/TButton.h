// SPDX-License-Identifier: MIT
// Κουμπί (push button): pressed by a click, or by Space or Enter when focused. A form's Default
// button is also pressed by Enter where no button has the focus, and its Cancel button by Escape
// wherever the focus is (TForm's keys).
#pragma once

#include <functional>
#include <string_view>

#include "platform/TControl.h"

class TButton : public TControl {
public:
    explicit TButton(TControl& owner);

    void SetCaption(std::string_view windows1253);
    // With WordWrap on, the caption is broken into lines at spaces to fit the button's width,
    // each line centred.
    void SetWordWrap(bool wordWrap);
    // Whether Enter, or Escape, presses the button while it is visible.
    void SetDefault(bool isDefault) { default_ = isDefault; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }
    [[nodiscard]] bool IsDefault() const { return default_; }
    [[nodiscard]] bool IsCancel() const { return cancel_; }

    // A click, or Space or Enter while focused, run through Fire.
    std::function<void()> OnClick;

private:
    void Activated() override;

    bool default_ = false;
    bool cancel_ = false;
};
