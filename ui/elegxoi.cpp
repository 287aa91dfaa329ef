// SPDX-License-Identifier: MIT
// Έλεγχοι στοιχείων (identifier checks): the program's entry point.
#include "platform/TApplication.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    Application->CreateForm(Form1);
    return Application->Run();
}
