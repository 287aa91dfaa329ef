// SPDX-License-Identifier: MIT
// Small forms set up in code as the generated code of a description sets a form up: one with a
// button whose handler throws what the test asks for, and one with a picture box.
#pragma once

#include <functional>
#include <string_view>

#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/TImage.h"

class TThrowingForm : public TForm {
public:
    TThrowingForm() : Button(Add<TButton>()) {
        SetClientSize(200, 100);
        Button->SetBounds(10, 10, 80, 30);
        Button->OnClick = [] { thrown(); };
    }

    TButton* const Button;
    // What a click on Button runs.
    inline static std::function<void()> thrown;
};

// A picture box showing `picture` from the fixtures' resources.
class TPictureForm : public TForm {
public:
    explicit TPictureForm(std::string_view picture) : Picture(Add<TImage>()) {
        Picture->SetBounds(0, 0, 70, 65);
        Picture->SetPicture(picture);
    }

    TImage* const Picture;
};

// The tick cut short.
class TTruncatedPictureForm : public TPictureForm {
public:
    TTruncatedPictureForm() : TPictureForm("fixtures/tick-truncated.jpg") {}
};
