// SPDX-License-Identifier: MIT
// Εφαρμογή (application object): initialises the program, creates its forms, runs the message
// loop until terminated and shows what an event handler throws. One lives at a time, reachable
// through the global Application while it does.
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/TForm.h"

class TApplication {
public:
    // Gives the application its title (ApplicationTitle of argv[0], or of the program's path
    // when argv[0] is empty) and initialises Qt's application object on the display platform
    // that ChoosePlatform picks, passing Qt none of the other arguments: the program takes no
    // options, and argc and argv are left as they are. Then sets the icon MAINICON when the
    // resources hold one, the desktop entry, the Greek translation of Qt's own texts, the font
    // substitutions for "MS Sans Serif" and "Arial" and the tooltip timing, and sets
    // Application. When no display can be opened, prints the reason on stderr as one line, such
    // as: elegxoi: cannot open the display ":79"; then creates no Qt application, and Run()
    // fails.
    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Creates a form of class T, which sets itself up from its description, calls its Loaded()
    // and sets `form` to it; the first form created becomes the main form, whose closing
    // terminates the application. The application owns its forms. When Loaded() fails, prints
    // the reason on stderr, leaves `form` null, and Run() fails; after a failure, creates nothing
    // and leaves `form` null.
    template <class T>
    void CreateForm(T*& form);

    // Shows the main form and dispatches messages until Terminate() or the main form closes;
    // returns 0 then. Returns 1 at once when a form could not be created, or there is none.
    int Run();

    // Makes the message loop end: Run() returns once the current message is handled.
    void Terminate();

    [[nodiscard]] const QString& Title() const { return title_; }
    [[nodiscard]] TForm* MainForm() const { return mainForm_; }

    // The default display of an exception that leaves an event handler: an application-modal
    // message box with the stop icon and one OK button, titled with Title(), showing as plain
    // text the message, given as Windows-1253 bytes, with a period added by
    // checks::ExceptionMessage(). The box is a dialog of the main form, kept above it, without
    // minimise or maximise buttons.
    void ShowException(std::string_view message);

    // Shows `error` as above: the whole message of a checks::EConvertError, NUL bytes
    // included, and what() of any other exception.
    void ShowException(const std::exception& error);

private:
    bool Adopt(std::unique_ptr<TForm> form);

    std::string programName_;
    QString title_;
    // What Qt is given as its arguments: the program's name and the chosen platform, no more.
    std::vector<std::string> qtArguments_;
    std::vector<char*> qtArgv_;
    int qtArgc_ = 0;
    std::optional<QApplication> application_;
    QTranslator translator_;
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
    auto created = std::make_unique<T>();
    T* const pointer = created.get();
    form = Adopt(std::move(created)) ? pointer : nullptr;
}
