// SPDX-License-Identifier: MIT
// Κουμπί (push button): pressed by a click, or by Space or Enter when focused; never a default
// button, so Enter elsewhere on the form does not press it.
#pragma once

#include <functional>
#include <string_view>

#include "platform/TControl.h"

class TButton : public TControl {
public:
    explicit TButton(TForm& owner);

    void SetCaption(std::string_view windows1253);
    // With WordWrap on, the caption is broken into lines at spaces to fit the button's width,
    // each line centred.
    void SetWordWrap(bool wordWrap);

    // A click, or Space or Enter while focused, run through Fire.
    std::function<void()> OnClick;

private:
    void Activated() override;
};
