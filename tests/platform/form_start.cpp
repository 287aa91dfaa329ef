// SPDX-License-Identifier: MIT
// A program of the main window's shape whose form shows a damaged picture, so that the picture
// can be seen to end the program at start-up.
#include "fixture_forms.h"
#include "platform/TApplication.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    TTruncatedPictureForm* form = nullptr;
    Application->CreateForm(form);
    return Application->Run();
}
