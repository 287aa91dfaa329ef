// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include <string>
#include <string_view>

#include "platform/TApplication.h"
#include "ui/TFORM1.h"

TForm1* Form1 = nullptr;

namespace {

// The verdict words, in the system's 8-bit code page Windows-1253.
constexpr std::string_view kCorrect = "\xD3\xD9\xD3\xD4\xCF";  // ΣΩΣΤΟ
constexpr std::string_view kWrong = "\xCB\xC1\xC8\xCF\xD3";    // ΛΑΘΟΣ

}  // namespace

TForm1::TForm1() {
    form_description::SetUp(*this);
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

// Each check button passes its own checker here, and the verdict it returns is tested as a truth
// value. Hiding all three verdict widgets first means nothing from an earlier run stays on screen
// while the new one is judged.
void TForm1::RunCheckCommand(checks::Verdict (*check)(checks::CheckText)) {
    Image1->Hide();
    Image2->Hide();
    Label1->Hide();
    const std::string text = Edit->Text();
    if (check(text)) {
        Image1->Show();
        Label1->SetCaption(kCorrect);
    } else {
        Image2->Show();
        Label1->SetCaption(kWrong);
    }
    // The caption is always set before the label is shown again, on either branch.
    Label1->Show();
}
