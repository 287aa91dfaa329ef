// SPDX-License-Identifier: MIT
#include "platform/TApplication.h"

#include <cstdio>
#include <utility>

#include "checks/EConvertError.h"
#include "checks/exception_message.h"
#include "codepage/utf8.h"
#include "codepage/windows1253.h"
#include "platform/EFormError.h"
#include "platform/application_title.h"

// Set by the constructor and cleared by the destructor.
TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : TApplication(MakeNativeBackend(argc, argv)) {}

TApplication::TApplication(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    // Set first: the lowercase callback given to ApplicationTitle below reaches the backend
    // through Application, so Application must already point here.
    Application = this;
    // Every TForm constructor takes its backend from this static, so forms can be created only
    // after this line.
    TForm::SetFormsBackend(backend_.get());
    title16_ = ApplicationTitle(
        backend_->ProgramPath(), backend_->PathSeparators(),
        [](std::u16string_view text) { return Application->backend_->LowerCase(text); });
    title_ = codepage::Utf16ToUtf8(title16_);
    // From here on, an exception that Fire catches is shown in a message box through
    // ShowException.
    TControl::SetExceptionDisplay([this](const std::exception& error) { ShowException(error); });
    // A start failure is reported at once but only recorded: Run() then returns 1, and CreateForm
    // makes nothing.
    if (const std::string why = backend_->StartFailure(); !why.empty()) {
        Complain(why);
        failed_ = true;
    }
}

TApplication::~TApplication() {
    // Nothing shows an exception, or refers to the main form, while the forms are destroyed.
    TControl::SetExceptionDisplay({});
    mainForm_ = nullptr;
    // Forms are destroyed while backend_ still exists, since each control's destructor asks the
    // backend to destroy its native control.
    forms_.clear();
    TForm::SetFormsBackend(nullptr);
    Application = nullptr;
}

int TApplication::Run() {
    // A failed start, a failed form, or no form at all all end here with exit code 1.
    if (failed_ || mainForm_ == nullptr) {
        return 1;
    }
    mainForm_->ShowWindow();
    return backend_->Run();
}

void TApplication::Terminate() {
    backend_->Quit();
}

void TApplication::Queue(std::function<void()> work) {
    // The work is moved into the posted closure and run through Fire, so what it throws is shown
    // and never reaches the backend's loop.
    backend_->Post([work = std::move(work)] { TControl::Fire(work); });
}

int TApplication::ParamCount() const {
    return static_cast<int>(backend_->Arguments().size());
}

std::string TApplication::ParamStr(int index) const {
    if (index == 0) {
        return codepage::Utf16ToUtf8(backend_->ProgramPath());
    }
    // Arguments are counted from 1: with two arguments, ParamStr(2) is arguments[1], and
    // ParamStr(3) or ParamStr(-1) is empty.
    const std::vector<std::string> arguments = backend_->Arguments();
    return index > 0 && index <= static_cast<int>(arguments.size())
               ? arguments[static_cast<std::size_t>(index - 1)]
               : std::string();
}

OpenResult TApplication::OpenDocument(std::string_view utf8Path) {
    return backend_->OpenDocument(codepage::Utf8ToUtf16(utf8Path));
}

bool TApplication::Adopt(std::unique_ptr<TForm> form) {
    try {
        // Loaded may throw EFormError when a setting cannot be honoured; the form is then dropped
        // and the start marked failed.
        form->Loaded();
    } catch (const EFormError& error) {
        Complain(error.what());
        failed_ = true;
        return false;
    }
    // Only the first form adopted becomes the main form; later ones are just owned.
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
        // Closing the main form terminates the application.
        mainForm_->OnClose = [this] { Terminate(); };
    }
    forms_.push_back(std::move(form));
    return true;
}

void TApplication::ShowException(std::string_view message) {
    // With no main form yet, the message box has no owner window.
    backend_->ShowMessage(mainForm_ != nullptr ? mainForm_->Handle() : nullptr, title16_,
                          codepage::Windows1253ToUtf16(checks::ExceptionMessage(message)));
}

void TApplication::ShowException(const std::exception& error) {
    // what() ends at the first NUL, which the user may have typed.
    if (const auto* conversion = dynamic_cast<const checks::EConvertError*>(&error)) {
        // Message() keeps the whole text, NUL bytes included.
        ShowException(conversion->Message());
    } else {
        ShowException(std::string_view(error.what()));
    }
}

void TApplication::Complain(std::string_view message) const {
    // A program of the Windows subsystem started from the desktop has no stderr.
    if (!backend_->HasErrorStream()) {
        backend_->ShowMessage(nullptr, title16_, codepage::Utf8ToUtf16(message));
        return;
    }
    // %.*s prints exactly message.size() bytes, as a string_view need not end in a NUL.
    std::fprintf(stderr, "%s: %.*s\n", title_.c_str(), static_cast<int>(message.size()),
                 message.data());
}
