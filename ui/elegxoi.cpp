// SPDX-License-Identifier: MIT
// Έλεγχοι στοιχείων (identifier checks): the program's entry point. Given a table, as a file
// manager gives it, the program checks it in the table form; otherwise it opens the main window.
#include "platform/TApplication.h"
#include "ui/Unit1.h"
#ifdef _WIN32
#include "ui/Unit2.h"
#else
#include "ui/table_program.h"
#endif

int main(int argc, char* argv[]) {
#ifndef _WIN32
    if (argc > 1) {
        return RunTableProgram(argv);
    }
#endif
    TApplication application(argc, argv);
#ifdef _WIN32
    if (Application->ParamCount() > 0) {
        Application->CreateForm(Form2);
        return Application->Run();
    }
#endif
    Application->CreateForm(Form1);
    return Application->Run();
}
