// SPDX-License-Identifier: MIT
// Έλεγχοι στοιχείων (identifier checks): the program's entry point. Given a table, as a file
// manager gives it, the program checks it in the table form; otherwise it opens the main window.
#include "platform/TApplication.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    if (Application->ParamCount() > 0) {
        Application->CreateForm(Form2);
    } else {
        Application->CreateForm(Form1);
    }
    return Application->Run();
}
