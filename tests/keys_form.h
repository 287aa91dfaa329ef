// SPDX-License-Identifier: MIT
// A form of the table form's kind, set up in code, on which the backends' tests on Linux and on
// Windows press the form's keys: an edit box, a plain button, a Default and a Cancel button, a
// progress bar and a notification label, hidden as its description would hide it.
#pragma once

#include <string>

#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TLabel.h"
#include "platform/TProgressBar.h"

class TKeysForm : public TForm {
public:
    TKeysForm() {
        SetClientSize(300, 200);
        Edit = Add<TEdit>();
        Plain = Add<TButton>();
        Plain->OnClick = [this] { pressed += 'P'; };
        Open = Add<TButton>();
        Open->SetDefault(true);
        Open->OnClick = [this] { pressed += 'O'; };
        Close = Add<TButton>();
        Close->SetCancel(true);
        Close->OnClick = [this] { pressed += 'C'; };
        Bar = Add<TProgressBar>();
        Bar->SetBounds(10, 150, 200, 20);
        Summary = Add<TLabel>();
        Summary->Hide();
        SetTabOrder({Edit, Plain, Open, Close});
    }

    TEdit* Edit;
    TButton* Plain;
    TButton* Open;
    TButton* Close;
    TProgressBar* Bar;
    TLabel* Summary;
    std::string pressed;  // the buttons pressed, by their first letters
};
