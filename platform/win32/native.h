// SPDX-License-Identifier: MIT
// The Win32 backend's native controls: each control a child window of Windows' own classes
// (STATIC, EDIT, BUTTON) on its form's top-level window, which screen readers and tests read
// through the windows themselves, and NativeOf, the one way from a control to its native one.
// Settings are kept at 96 pixels per inch and applied scaled to the form's resolution, so that a
// change of resolution applies them again.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TApplication.h"
#include "platform/TButton.h"
#include "platform/TControl.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/graphics.h"

struct FormNative;

struct TControl::Native {
    // Makes the native control of `control`: a child window of `className` with `style` on
    // `form`, or, with no form, none yet (the form makes its own window).
    Native(const TControl& control, FormNative* form, const wchar_t* className, DWORD style,
           DWORD extendedStyle);
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    virtual ~Native();

    const TControl& control;
    HWND window = nullptr;
    // The form the control is on; the form itself for a form.
    FormNative* form = nullptr;
    // The control's own font settings; empty, 0 and none take the form's.
    std::u16string fontName;
    int fontHeight = 0;
    std::optional<Graphics::TColor> fontColor;
    HFONT font = nullptr;
    // What the control's name is held as: the control id, a global atom of the name.
    ATOM nameAtom = 0;
    bool annotated = false;  // whether screen readers are told anything through oleacc

    // Ties `window` to this native control, which NativeOf then finds.
    void Tie();

    // `value` at 96 pixels per inch scaled to the form's resolution.
    [[nodiscard]] int Scaled(int value) const;
    [[nodiscard]] COLORREF TextColor() const;

    // Makes the font from the settings at the form's resolution and gives it to the window.
    void ApplyFont();
    // Places the window at its bounds at the form's resolution.
    virtual void ApplyBounds();
    // Applies every setting again, at a new resolution. Throws EFormError as Loaded does.
    virtual void Rescale();
    // The control has come into view.
    virtual void Shown() {}
    // A WM_COMMAND notification from the window.
    virtual void Command(WORD) {}
    // Applies a change of the font settings, the control's or its form's.
    virtual void FontChanged();
};

struct FormNative : TControl::Native {
    explicit FormNative(TForm& owned);

    TForm& owner;
    POINT designed{};  // Left, Top
    SIZE clientSize{};
    SIZE outerSize{};  // Width, Height; 0 where the client size decides
    Graphics::TColor color = Graphics::clBtnFace;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    HWND tooltip = nullptr;
    std::vector<TControl::Native*> children;
    std::vector<HWND> tabOrder;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus = nullptr;
    bool placed = false;
    // The icon MAINICON at the sizes of a window's big and small icon at the resolution, or none.
    struct IconDestroyer {
        void operator()(HICON icon) const { DestroyIcon(icon); }
    };
    std::unique_ptr<HICON__, IconDestroyer> bigIcon, smallIcon;

    // Gives the window the icons at the resolution, made anew.
    void LoadIcons();

    // The tooltip window of the form, made on first use.
    HWND Tooltip();
    // Handles the keys that move the focus and press a button, which no window does by itself
    // outside a dialog box; returns whether it did.
    bool PreTranslate(const MSG& message);
    // Places and sizes the window at its designed place and client size at the resolution.
    void ApplyBounds() override;
    void Rescale() override;
    void FontChanged() override;
};

struct LabelNative : TControl::Native {
    LabelNative(FormNative* on, TLabel& owner);

    TLabel& owner;

    // Placed again, an auto-sized label takes its text's size again.
    void ApplyBounds() override;
    void Shown() override;
};

struct ButtonNative : TControl::Native {
    ButtonNative(FormNative* on, TButton& owner);

    TButton& owner;

    void Command(WORD code) override;
};

struct ImageNative : TControl::Native {
    ImageNative(FormNative* on, TImage& owner);
    ~ImageNative() override;

    TImage& owner;
    HBITMAP bitmap = nullptr;
    // A left-button press within the box that has not been released yet.
    bool pressed = false;

    // Decodes the picture again at the box's new size.
    void Rescale() override;
};

struct TApplication::Native {
    ~Native();

    // The caption of the message boxes.
    std::u16string title;
    bool com = false;  // whether COM was initialised, for the screen readers' annotations
};

// `text` as the UTF-16 that Windows' W functions take.
inline const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The native control behind a control, as the class that the backend made it of.
inline TControl::Native* NativeOf(const TControl* control) {
    return &control->GetNative();
}
inline FormNative* NativeOf(const TForm* form) {
    return static_cast<FormNative*>(&form->GetNative());
}
inline LabelNative* NativeOf(const TLabel* label) {
    return static_cast<LabelNative*>(&label->GetNative());
}
inline ButtonNative* NativeOf(const TButton* button) {
    return static_cast<ButtonNative*>(&button->GetNative());
}
inline ImageNative* NativeOf(const TImage* image) {
    return static_cast<ImageNative*>(&image->GetNative());
}

// The native control behind a window of the backend, or null.
TControl::Native* NativeOfWindow(HWND window);

// Tells screen readers that `window` is a polite live region, whose changes UI Automation reports;
// returns whether it could.
bool MarkLiveRegion(HWND window);

// Shows `windows1253` as the text of `window`, decoded by the code page's own table.
void SetText(HWND window, std::string_view windows1253);

// The window's text, read whole.
std::u16string WindowText(HWND window);

// Runs `body`, a window procedure's work, so that what it throws goes to the exception display
// and never unwinds through Windows; returns `failed` then.
template <class Body>
LRESULT Guarded(LRESULT failed, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        TControl::Fire([error] { std::rethrow_exception(error); });
        return failed;
    }
}
