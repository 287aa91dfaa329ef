// SPDX-License-Identifier: MIT
// A backend without a display, for tests: it records what the neutral classes ask it to draw,
// measures a text by a fixed rule, and lets a test report events as a toolkit would.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Backend.h"

// What a control was last asked to be.
struct Native {
    ControlKind kind;
    NativeEvents& events;
    std::string name;
    Rect bounds;
    Size client;
    Size outer;
    Point frame;
    std::u16string text;
    bool wrap = false;
    bool centre = false;
    Font font;
    bool visible = true;
    Role role = Role::Plain;
    int announced = 0;  // each time it came into view
    int changed = 0;    // each change of its text while in view
    int presses = 0;
    bool shown = false;  // a form, once
    Size picture;
    int position = -1;  // a progress bar's, of max
    int max = -1;
};

class HeadlessBackend : public Backend {
public:
    // A character of a font of height h (or 13 for the toolkit's own) is (h + 1) / 2 pixels wide
    // and a line h + 3 pixels tall.
    static Size Measured(const Font& font, std::u16string_view text);

    std::string failure;  // the reason the start fails, or empty
    bool errorStream = true;
    int dpi = kDesignDpi;       // of a new form
    Size frameMargins{16, 38};  // what a frame adds to the client size
    Rect workArea{{0, 0}, {1280, 1024}};
    std::vector<Native*> made;
    Native* focused = nullptr;
    std::vector<std::u16string> messages;
    int quits = 0;
    std::vector<std::string> arguments;
    OpenResult openResult = OpenResult::kOpened;  // what OpenDocument answers
    std::vector<std::u16string> opened;

    // Runs the work posted so far, in order, as the message loop would.
    void RunPosted();

    [[nodiscard]] Native& Of(const std::string& name) const;

    [[nodiscard]] std::string StartFailure() const override { return failure; }
    [[nodiscard]] std::u16string ProgramPath() const override { return u"/usr/bin/elegxoi"; }
    [[nodiscard]] std::u16string_view PathSeparators() const override { return u"/"; }
    [[nodiscard]] std::u16string LowerCase(std::u16string_view text) const override;
    [[nodiscard]] bool HasErrorStream() const override { return errorStream; }
    [[nodiscard]] std::vector<std::string> Arguments() const override { return arguments; }

    Native* Create(ControlKind kind, Native* form, NativeEvents& events) override;
    void Destroy(Native* control) override;
    void SetName(Native* control, std::string_view name) override { control->name = name; }
    void Place(Native* control, Rect bounds) override { control->bounds = bounds; }
    void SizeForm(Native* form, Size client, Size outer) override;
    void SetText(Native* control, std::u16string_view text) override { control->text = text; }
    [[nodiscard]] std::u16string Text(Native* control) const override { return control->text; }
    void SetLayout(Native* control, bool wrap, bool centre) override;
    void SetFont(Native* control, const Font& font) override { control->font = font; }
    void SetColor(Native*, Graphics::TColor) override {}
    void SetVisible(Native* control, bool visible) override { control->visible = visible; }
    void SetHint(Native*, std::u16string_view) override {}
    void SetRole(Native* control, Role role) override { control->role = role; }
    void SetAccessible(Native*, std::u16string_view, std::u16string_view) override {}
    void Announce(Native* control, bool cameIntoView) override;
    void Focus(Native* control) override { focused = control; }
    void Press(Native* button) override;
    void SetProgress(Native* bar, int position, int max) override;
    [[nodiscard]] Size MeasureText(Native*, const Font& font,
                                   std::u16string_view text) const override {
        return Measured(font, text);
    }

    [[nodiscard]] std::optional<std::string_view> Resource(std::string_view name,
                                                           std::string& unpacked) const override;
    void ShowPicture(Native* image, const Bitmap& shown) override;

    [[nodiscard]] Size FrameSize(Native* form) const override;
    [[nodiscard]] Rect WorkArea(Native*, Rect) const override { return workArea; }
    void MoveFrame(Native* form, Point at) override { form->frame = at; }
    [[nodiscard]] int Dpi(Native*) const override { return dpi; }
    void ShowForm(Native* form) override;

    void ShowMessage(Native*, std::u16string_view, std::u16string_view text) override;
    int Run() override { return 0; }
    void Quit() override { ++quits; }
    void Post(std::function<void()> work) override;
    OpenResult OpenDocument(std::u16string_view path) override;

    // The pictures that Resource finds, by name.
    std::map<std::string, std::string, std::less<>> resources;

private:
    std::mutex postedLock_;
    std::vector<std::function<void()>> posted_;
};
