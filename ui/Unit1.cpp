// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include <string>
#include <string_view>

#include "platform/TApplication.h"
#include "ui_TFORM1.h"

TForm1* Form1 = nullptr;

namespace {

// The verdict words, in the system's 8-bit code page Windows-1253.
constexpr std::string_view kCorrect = "\xD3\xD9\xD3\xD4\xCF";  // ΣΩΣΤΟ
constexpr std::string_view kWrong = "\xCB\xC1\xC8\xCF\xD3";    // ΛΑΘΟΣ

}  // namespace

TForm1::TForm1(QWidget* owner) : TForm(owner) {
    Ui::TForm1 description;
    description.setupUi(this);
    // The generated code holds one pointer for each control of the description: a control that
    // this form holds no member for fails the build here, one that the description lacks below.
    static_assert(sizeof description == 11 * sizeof(QWidget*));
    Edit = description.Edit;
    afmBut = description.afmBut;
    amkaBut = description.amkaBut;
    ibanBut = description.ibanBut;
    Label2 = description.Label2;
    Label3 = description.Label3;
    Label4 = description.Label4;
    Image1 = description.Image1;
    Image2 = description.Image2;
    Image4 = description.Image4;
    Label1 = description.Label1;
}

void TForm1::afmButClick() {
    RunCheckCommand(checks::CheckAfm);
}

void TForm1::ibanButClick() {
    RunCheckCommand(checks::CheckIban);
}

void TForm1::amkaButClick() {
    RunCheckCommand(checks::CheckAmka);
}

void TForm1::Image4Click() {
    Application->Terminate();
}

void TForm1::RunCheckCommand(checks::Verdict (*check)(checks::CheckText)) {
    Image1->hide();
    Image2->hide();
    Label1->hide();
    const std::string text = Edit->Text();
    if (check(text)) {
        Image1->show();
        Label1->SetCaption(kCorrect);
    } else {
        Image2->show();
        Label1->SetCaption(kWrong);
    }
    Label1->show();
}
