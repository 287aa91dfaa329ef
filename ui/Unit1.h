// SPDX-License-Identifier: MIT
// Κύριο παράθυρο (main window): the form TForm1, set up from its description TFORM1.ui, with the
// edit box, the three check buttons, the verdict pictures and word, and the exit sign.
#pragma once

#include "checks/checks.h"
#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

class TForm1 : public TForm {
public:
    TForm1();

    TEdit* Edit = nullptr;
    TButton* afmBut = nullptr;
    TButton* amkaBut = nullptr;
    TButton* ibanBut = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TImage* Image1 = nullptr;  // the tick
    TImage* Image2 = nullptr;  // the cross
    TImage* Image4 = nullptr;  // the exit sign
    TLabel* Label1 = nullptr;  // the verdict word

    // Bound by the description.
    void afmButClick();
    void ibanButClick();
    void amkaButClick();
    void Image4Click();

private:
    // One check command: clears the verdict, judges the edit box's text with `check` and shows
    // the tick and "ΣΩΣΤΟ" or the cross and "ΛΑΘΟΣ". What `check` throws leaves with the
    // verdict cleared.
    void RunCheckCommand(checks::Verdict (*check)(checks::CheckText));
};

extern TForm1* Form1;
