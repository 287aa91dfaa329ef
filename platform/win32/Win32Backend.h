// SPDX-License-Identifier: MIT
// The Win32 backend: each control a child window of Windows' own classes (STATIC, EDIT, BUTTON
// and the common controls' progress bar) on its form's top-level window, which screen readers
// and tests read through the windows themselves; the message loop the program's, through
// Windows' own DLLs alone.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

// The native state of a control: its window and the GDI objects that it is drawn with.
struct Native {
    ControlKind kind;
    NativeEvents& events;
    Native* form = nullptr;  // the form the control is on; the form itself for a form
    HWND window = nullptr;
    HFONT font = nullptr;
    HBRUSH text = nullptr;        // of the text's colour
    HBRUSH background = nullptr;  // a form's
    HBITMAP bitmap = nullptr;     // a picture box's picture
    ATOM nameAtom = 0;            // the control id, a global atom of the name
    bool annotated = false;       // whether screen readers are told anything through oleacc
    bool releasing = false;       // a picture box letting go of the mouse after a press
    // A form's: its tooltip window, made on first use, the control that had the focus when the
    // window was last deactivated, whether it has been shown, and its icons at its resolution.
    HWND tooltip = nullptr;
    HWND lastFocus = nullptr;
    bool shown = false;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

class Win32Backend : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;

    [[nodiscard]] std::string StartFailure() const override { return {}; }
    [[nodiscard]] std::u16string ProgramPath() const override;
    [[nodiscard]] std::u16string_view PathSeparators() const override { return u"/\\"; }
    [[nodiscard]] std::u16string LowerCase(std::u16string_view text) const override;
    [[nodiscard]] bool HasErrorStream() const override;
    [[nodiscard]] std::vector<std::string> Arguments() const override;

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
    [[nodiscard]] int Dpi(Native* form) const override;
    void ShowForm(Native* form) override;

    void ShowMessage(Native* owner, std::u16string_view title, std::u16string_view text) override;
    int Run() override;
    void Quit() override;
    void Post(std::function<void()> work) override;
    OpenResult OpenDocument(std::u16string_view path) override;

private:
    bool com_ = false;  // whether COM was initialised, for the screen readers' annotations
    // A message-only window that posted work is sent to: a message of a window, unlike one of
    // the thread, is also dispatched by a message box's loop.
    HWND postbox_ = nullptr;
};

// The property that ties a window to its native control; foreign windows (a tooltip, a message
// box) lack it.
inline constexpr const wchar_t* kNativeProperty = L"elegxoi.native";

// The native control behind a window of the backend, or null.
inline Native* NativeOfWindow(HWND window) {
    return static_cast<Native*>(GetPropW(window, kNativeProperty));
}

// Makes the form's window, with its icons; throws std::runtime_error when it cannot.
void MakeFormWindow(Native& form);
// Gives a form's window MAINICON at the sizes of a window's big and small icon at `dpi`.
void LoadIcons(Native& form, UINT dpi);
// A brush of the colour that `color` names, which the caller does not delete; a system colour's
// follows the theme.
HBRUSH BrushOf(Graphics::TColor color);
// The form's background: its colour's brush, or the face of windows until it has one.
HBRUSH Background(const Native& form);
// Takes away what screen readers were told of `window` through oleacc.
void ClearAnnotations(HWND window);
// The picture box's own window procedure, over the static control's.
void SubclassImage(Native& image);
void UnsubclassImage(Native& image);

// `text` as the NUL-terminated UTF-16 that Windows' W functions take.
inline const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
