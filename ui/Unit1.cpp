#include "ui/Unit1.h"

#include "platform/TApplication.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : TForm(owner) {}

// The three check commands judge nothing yet: a press leaves the window as it is.
void TForm1::afmButClick() {}

void TForm1::ibanButClick() {}

void TForm1::amkaButClick() {}

void TForm1::Image4Click() {
    Application->Terminate();
}
