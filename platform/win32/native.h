// SPDX-License-Identifier: MIT
// The Win32 backend's native controls: each control a child window of Windows' own classes
// (STATIC, EDIT, BUTTON) on its form's top-level window, which screen readers and tests read
// through the windows themselves. Settings are kept at 96 pixels per inch and applied scaled to
// the form's resolution, so that a change of resolution applies them again.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>

#include <exception>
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
#include "platform/picture.h"

struct FormNative;

struct TControl::Native {
    // Makes the native control: a child window of `className` with `style` on `form`, or, with
    // no form, none yet (the form makes its own window).
    Native(FormNative* form, const wchar_t* className, DWORD style, DWORD extendedStyle);
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    virtual ~Native();

    HWND window = nullptr;
    // The form the control is on; the form itself for a form.
    FormNative* form = nullptr;
    // The bounds within the form's client area at 96 pixels per inch.
    RECT bounds{};
    // The control's own font settings; empty, 0 and none take the form's.
    std::u16string fontName;
    int fontHeight = 0;
    std::optional<Graphics::TColor> fontColor;
    HFONT font = nullptr;
    // What the control's name is held as: the control id, a global atom of the name.
    ATOM nameAtom = 0;
    bool annotated = false;  // whether screen readers are given a name or description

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
    Graphics::TColor color = Graphics::clBtnFace;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    HWND tooltip = nullptr;
    std::vector<TControl::Native*> children;
    std::vector<HWND> tabOrder;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus = nullptr;
    bool placed = false;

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
    explicit LabelNative(FormNative* on);

    bool autoSize = true;
    bool wordWrap = false;
    Graphics::TAlignment alignment = Graphics::taLeftJustify;
    bool loaded = false;
    // Whether the label is a notification: one that its form's description hides.
    bool notification = false;

    void ApplyStyle();
    // Takes the size the text needs, keeping the left edge, when auto-sized and loaded.
    void Fit();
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
    std::string picture;
    bool proportional = false;
    bool loaded = false;
    HBITMAP bitmap = nullptr;
    // A left-button press within the box that has not been released yet.
    bool pressed = false;

    // Decodes the picture at the box's size at the form's resolution and shows it.
    void Decode();
    void Rescale() override;
};

struct TApplication::Native {
    // The caption of the message boxes.
    std::u16string title;
    // The icon MAINICON at the sizes of a window's big and small icon, or none.
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool com = false;  // whether COM was initialised, for the screen readers' annotations
};

// `text` as the UTF-16 that Windows' W functions take.
inline const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The form's native window, on which its controls are made.
inline FormNative& NativeForm(const TForm& form) {
    return static_cast<FormNative&>(form.GetNative());
}

// Shows `windows1253` as the text of `window`, decoded by the code page's own table.
void SetText(HWND window, std::string_view windows1253);

// The colour that `color` names, and a brush of it, which the caller does not delete.
[[nodiscard]] COLORREF ColorOf(Graphics::TColor color);
[[nodiscard]] HBRUSH BrushOf(Graphics::TColor color);

// The window's text, read whole.
std::u16string WindowText(HWND window);

// The native control behind a window of the backend, or null.
TControl::Native* NativeOf(HWND window);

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
