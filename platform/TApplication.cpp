// SPDX-License-Identifier: MIT
// What the application does alike on every backend; the rest is in the backend's own file.
#include "platform/TApplication.h"

#include "checks/EConvertError.h"
#include "platform/EFormError.h"

TApplication* Application = nullptr;

void TApplication::TearDown() {
    // Nothing shows an exception, or refers to the main form, while the forms are destroyed.
    TControl::SetExceptionDisplay({});
    mainForm_ = nullptr;
    forms_.clear();
    Application = nullptr;
}

int TApplication::Run() {
    if (failed_ || mainForm_ == nullptr) {
        return 1;
    }
    mainForm_->ShowWindow();
    return DispatchMessages();
}

bool TApplication::Adopt(std::unique_ptr<TForm> form) {
    try {
        form->Loaded();
    } catch (const EFormError& error) {
        Complain(error.what());
        failed_ = true;
        return false;
    }
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
        // Closing the main form terminates the application.
        mainForm_->OnClose = [this] { Terminate(); };
    }
    forms_.push_back(std::move(form));
    return true;
}

void TApplication::ShowException(const std::exception& error) {
    // what() ends at the first NUL, which the user may have typed.
    if (const auto* conversion = dynamic_cast<const checks::EConvertError*>(&error)) {
        ShowException(conversion->Message());
    } else {
        ShowException(std::string_view(error.what()));
    }
}
