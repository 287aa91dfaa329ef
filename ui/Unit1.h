// Κύριο παράθυρο (main window): the form TForm1, built from its description TFORM1, with the
// edit box, the three check buttons, the verdict pictures and word, and the exit sign.
#pragma once

#include "checks/checks.h"
#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

class TForm1 : public TForm {
    Q_OBJECT
    Q_PROPERTY(TEdit* Edit MEMBER Edit)
    Q_PROPERTY(TButton* afmBut MEMBER afmBut)
    Q_PROPERTY(TButton* amkaBut MEMBER amkaBut)
    Q_PROPERTY(TButton* ibanBut MEMBER ibanBut)
    Q_PROPERTY(TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(TLabel* Label4 MEMBER Label4)
    Q_PROPERTY(TImage* Image1 MEMBER Image1)
    Q_PROPERTY(TImage* Image2 MEMBER Image2)
    Q_PROPERTY(TImage* Image4 MEMBER Image4)
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)

public:
    explicit TForm1(QWidget* owner = nullptr);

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

public slots:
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
