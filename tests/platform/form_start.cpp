// A program of the main window's shape that creates one fixture form, named by its argument,
// so that a broken description can be seen to end the program at start-up.
#include <string_view>

#include "fixture_forms.h"
#include "platform/TApplication.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    const std::string_view form = argc > 1 ? argv[1] : "";
    if (form == "missing") {
        TNoDescriptionForm* created = nullptr;
        Application->CreateForm(created);
    } else if (form == "missing-handler") {
        TMissingHandlerForm* created = nullptr;
        Application->CreateForm(created);
    } else if (form == "fatal") {
        TNoisyForm::fatal = true;
        TNoisyForm* created = nullptr;
        Application->CreateForm(created);
    }
    return Application->Run();
}
