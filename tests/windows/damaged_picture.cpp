// SPDX-License-Identifier: MIT
// A window whose one picture is damaged: a truncated JPEG under the tick's name. The program
// must stop as it starts, with libjpeg's message on stderr and status 1.
#include "platform/TApplication.h"
#include "platform/TImage.h"

class DamagedForm : public TForm {
public:
    DamagedForm() {
        SetClientSize(100, 100);
        picture_ = Add<TImage>();
        picture_->SetBounds(0, 0, 70, 65);
        picture_->SetProportional(true);
        picture_->SetPicture("resources/tick.jpg");
    }

private:
    TImage* picture_ = nullptr;
};

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    DamagedForm* form = nullptr;
    Application->CreateForm(form);
    return Application->Run();
}
