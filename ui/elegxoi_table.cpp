// SPDX-License-Identifier: MIT
// The table form's own program on Linux, which elegxoi becomes when it is given a table.
#include "platform/TApplication.h"
#include "ui/Unit2.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    Application->CreateForm(Form2);
    return Application->Run();
}
