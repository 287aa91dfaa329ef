// SPDX-License-Identifier: MIT
// Small forms set up in code as the generated code of a description sets a form up: one with a
// button whose handler throws what the test asks for, and one with a picture box.
#pragma once

#include <QString>
#include <functional>

#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/TImage.h"

class TThrowingForm : public TForm {
public:
    TThrowingForm() : Button(new TButton(this)) {
        resize(200, 100);
        Button->setGeometry(10, 10, 80, 30);
        connect(Button, &TButton::OnClick, this, [] { thrown(); });
    }

    TButton* const Button;
    // What a click on Button runs.
    inline static std::function<void()> thrown;
};

// A picture box showing `picture` from the fixtures' resources.
class TPictureForm : public TForm {
public:
    explicit TPictureForm(const QString& picture) : Picture(new TImage(this)) {
        Picture->setGeometry(0, 0, 70, 65);
        Picture->SetPicture(picture);
    }

    TImage* const Picture;
};

// The tick cut short.
class TTruncatedPictureForm : public TPictureForm {
public:
    TTruncatedPictureForm() : TPictureForm(QStringLiteral(":/fixtures/tick-truncated.jpg")) {}
};
