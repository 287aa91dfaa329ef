// SPDX-License-Identifier: MIT
// Εφαρμογή (application object): initialises the program, creates its forms, runs the message
// loop until terminated and shows what an event handler throws. One lives at a time, reachable
// through the global Application while it does.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/TForm.h"

class TApplication {
public:
    // The platform's tooltip timing (Backend.h).
    static constexpr int kHintPause = ::kHintPause;
    static constexpr int kHintHidePause = ::kHintHidePause;

    // Gives the application its title (see ApplicationTitle), the icon MAINICON when the
    // resources hold one and the platform's tooltip timing, and sets Application. Passes the
    // toolkit none of the arguments: the program takes no options, only a file to open, which
    // ParamStr gives; argc and argv are left as they are. When no display can be opened (on X11
    // or Wayland), prints the reason on stderr as one line, such as "elegxoi: cannot open the
    // display ":79""; then Run() fails.
    TApplication(int& argc, char** argv);
    // An application on `backend`, such as a test's.
    explicit TApplication(std::unique_ptr<Backend> backend);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Creates a form of class T, which sets itself up from its description, calls its Loaded()
    // and sets `form` to it; the first form created becomes the main form, whose closing
    // terminates the application. The application owns its forms. When Loaded() fails, prints
    // the reason (see Complain), leaves `form` null, and Run() fails; so does a form that the
    // backend cannot make. After a failure, creates nothing and leaves `form` null.
    template <class T>
    void CreateForm(T*& form);

    // Shows the main form and dispatches messages until Terminate() or the main form closes;
    // returns 0 then. Returns 1 at once when a form could not be created, or there is none.
    int Run();

    // Makes the message loop end: Run() returns once the current message is handled.
    void Terminate();

    // Runs `work` later on the main thread, inside the message loop (a message box's too), in the
    // order queued, through TControl::Fire: what it throws is shown as an event handler's is.
    // Callable from any thread while the application lives; work still queued when it ends is
    // destroyed without running.
    void Queue(std::function<void()> work);

    // The arguments that the program was started with, as the user gave them: how many, and the
    // one at `index` from 1 in UTF-8 (the program's file at 0, and empty past the last). On
    // Windows they are read from the command line in UTF-16, so that a file's name outside the
    // system's code page comes whole.
    [[nodiscard]] int ParamCount() const;
    [[nodiscard]] std::string ParamStr(int index) const;

    // Opens the file `utf8Path` in the program that the user's desktop opens its type with:
    // kNoProgram when none is set for the type, kFailed when the program could not be started.
    OpenResult OpenDocument(std::string_view utf8Path);

    // The caption of the application's message boxes, in UTF-8.
    [[nodiscard]] const std::string& Title() const { return title_; }
    [[nodiscard]] TForm* MainForm() const { return mainForm_; }

    // The default display of an exception that leaves an event handler: an application-modal
    // message box owned by the main form, with the stop icon and one OK button, titled with
    // Title(), showing as plain text the message, given as Windows-1253 bytes, with a period
    // added by checks::ExceptionMessage(). The main form takes commands again once it closes.
    void ShowException(std::string_view message);

    // Shows `error` as above: the whole message of a checks::EConvertError, NUL bytes
    // included, and what() of any other exception.
    void ShowException(const std::exception& error);

private:
    bool Adopt(std::unique_ptr<TForm> form);
    // Tells the user why the program cannot start: "title: message" on stderr, or, on Windows,
    // in a message box when the program has no stderr, as when started from the desktop.
    void Complain(std::string_view message) const;

    std::unique_ptr<Backend> backend_;
    std::string title_;
    std::u16string title16_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool failed_ = false;
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& form) {
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
    form = nullptr;
    if (failed_) {
        return;
    }
    std::unique_ptr<T> created;
    try {
        created = std::make_unique<T>();
    } catch (const std::exception& error) {
        // The backend could not make a window or control.
        Complain(error.what());
        failed_ = true;
        return;
    }
    T* const pointer = created.get();
    form = Adopt(std::move(created)) ? pointer : nullptr;
}
