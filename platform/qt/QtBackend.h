// SPDX-License-Identifier: MIT
// The Qt 6 Widgets backend: each control a widget, the message loop Qt's. Qt scales for the
// screen's resolution itself, so a form is always at 96 pixels per inch here.
#pragma once

#include <QApplication>
#include <QTranslator>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

class QtBackend : public Backend {
public:
    // Chooses the display platform and, when a display can be opened, starts Qt on it with none
    // of the program's arguments, which are kept as they are for Arguments().
    QtBackend(int& argc, char** argv);
    ~QtBackend() override;

    [[nodiscard]] std::string StartFailure() const override { return failure_; }
    [[nodiscard]] std::u16string ProgramPath() const override;
    [[nodiscard]] std::u16string_view PathSeparators() const override { return u"/"; }
    [[nodiscard]] std::u16string LowerCase(std::u16string_view text) const override;
    [[nodiscard]] bool HasErrorStream() const override { return true; }
    [[nodiscard]] std::vector<std::string> Arguments() const override { return arguments_; }

    Native* Create(ControlKind kind, Native* form, NativeEvents& events) override;
    void Destroy(Native* control) override;
    void SetName(Native* control, std::string_view name) override;
    void Place(Native* control, Rect bounds) override;
    void SizeForm(Native* form, Size client, Size outer) override;
    void SetText(Native* control, std::u16string_view text) override;
    [[nodiscard]] std::u16string Text(Native* control) const override;
    void SetLayout(Native* control, bool wrap, bool centre) override;
    void SetFont(Native* control, const Font& font) override;
    void SetColor(Native* form, Graphics::TColor color) override;
    void SetVisible(Native* control, bool visible) override;
    void SetHint(Native* control, std::u16string_view hint) override;
    void SetRole(Native* control, Role role) override;
    void SetAccessible(Native* control, std::u16string_view name,
                       std::u16string_view description) override;
    void Announce(Native* control, bool cameIntoView) override;
    void Focus(Native* control) override;
    void Press(Native* button) override;
    void SetProgress(Native* bar, int position, int max) override;
    [[nodiscard]] Size MeasureText(Native* control, const Font& font,
                                   std::u16string_view text) const override;

    [[nodiscard]] std::optional<std::string_view> Resource(std::string_view name,
                                                           std::string& unpacked) const override;
    void ShowPicture(Native* image, const Bitmap& shown) override;

    [[nodiscard]] Size FrameSize(Native* form) const override;
    [[nodiscard]] Rect WorkArea(Native* form, Rect frame) const override;
    void MoveFrame(Native* form, Point at) override;
    [[nodiscard]] int Dpi(Native*) const override { return kDesignDpi; }
    void ShowForm(Native* form) override;

    void ShowMessage(Native* owner, std::u16string_view title, std::u16string_view text) override;
    int Run() override;
    void Quit() override;
    void Post(std::function<void()> work) override;
    OpenResult OpenDocument(std::u16string_view path) override;

private:
    std::string programName_;
    std::vector<std::string> arguments_;
    std::string failure_;
    // What Qt is given as its arguments: the program's name and the chosen platform, no more.
    std::vector<std::string> qtArguments_;
    std::vector<char*> qtArgv_;
    int qtArgc_ = 0;
    std::optional<QApplication> application_;
    QTranslator translator_;
};
