// SPDX-License-Identifier: MIT
// Φόρμα (form): a window whose controls and settings come from its form description. The
// derived form's constructor sets itself up with the code that the build generates from the
// description (platform/form_compiler.py), which creates the controls in the description's order,
// applies their settings and binds each event to the form's handler of that name.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/TControl.h"

class TButton;

class TForm : public TControl {
public:
    // A form of the backend that forms are made by.
    TForm();
    ~TForm() override;

    // The backend that forms are made by: the application sets its own as it starts, and
    // clears it with null as it ends.
    static void SetFormsBackend(Backend* backend) { formsBackend_ = backend; }

    // The designed screen position of the window's frame, applied by Loaded(). When the window
    // is first shown, the frame is moved the least that keeps all of it on the available part of
    // the screen; a frame that fits stays exactly at Left, Top.
    void SetLeft(int left);
    void SetTop(int top);
    // The size of the window's client area, in which the controls are placed.
    void SetClientSize(int width, int height);
    // The client area's size as set, at 96 pixels per inch.
    [[nodiscard]] Size ClientSize() const { return clientSize_; }
    // The window's outer size, frame included, where the program's own frame is drawn (Windows):
    // the client area is then what the frame leaves. A window manager's frame (X11, Wayland) is
    // drawn around the client size instead.
    void SetWidth(int width);
    void SetHeight(int height);

    void SetCaption(std::string_view windows1253);
    // The title in UTF-8, which may hold any character (a file's name).
    void SetCaptionUtf8(std::string_view utf8);
    // The window's background.
    void SetColor(Graphics::TColor color);

    // Creates a control of class T on the form, which owns it, after those created before.
    template <class T>
    T* Add() {
        auto control = std::make_unique<T>(*this);
        T* const added = control.get();
        controls_.push_back(std::move(control));
        return added;
    }

    // The keyboard order of the controls that take the focus; the first has it when the window
    // opens. Tab and Shift+Tab move through those of them that are visible, round.
    void SetTabOrder(std::initializer_list<TControl*> order);

    // Called once the form has set itself up from its description: moves the window to Left,
    // Top and calls each control's Loaded(), in the order created. Throws EFormError, with a
    // message naming what is wrong, when a control cannot honour its settings.
    void Loaded() override;

    // Shows the window; the first show places it on screen, as Left says.
    void ShowWindow();

    // The screen's resolution that the form is drawn at, in pixels per inch.
    [[nodiscard]] int Dpi() const { return dpi_; }

    // Called when the window has been closed, by the user or by the program.
    std::function<void()> OnClose;

private:
    // The form's keys, pressed on `on`: Tab and Shift+Tab move the focus by the tab order; Enter
    // without Shift presses `on` when it is a button, else the Default button, and is taken
    // wherever it is pressed; Escape presses the Cancel button and is taken then, and goes on to
    // the control where there is none. Of several, the first visible in creation order.
    bool FormKey(Key key, TControl& on) override;
    // The first visible button for which `is` holds, or null.
    TButton* FirstVisibleButton(bool (TButton::*is)() const) const;
    // The frame at its designed place, moved the least that keeps it on the screen.
    void FitToScreen();
    void ApplySize();

    void Place() override { ApplySize(); }
    void FontChanged() override;
    void CloseAsked() override;
    void Framed() override;
    void FocusEntered() override;
    void DpiChanged(int dpi) override;

    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<TControl*> tabOrder_;
    Point designed_;
    Size clientSize_;
    Size outerSize_;
    Graphics::TColor color_ = Graphics::clBtnFace;
    inline static Backend* formsBackend_ = nullptr;
};
