// SPDX-License-Identifier: MIT
// Στοιχείο ελέγχου (control): what every control of a form has, whatever toolkit draws it.
// Each control is backed by a native control of the platform's backend (a Qt widget, a Win32
// child window), which it owns; settings are Windows-1253 texts and pixels at 96 pixels per inch.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/geometry.h"
#include "platform/graphics.h"

class TForm;

class TControl {
public:
    // The backend's native control, defined by the backend.
    struct Native;

    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    // The control's name in its form's description ("afmBut"), which the platform's tools and
    // tests find it by.
    void SetName(std::string_view name);

    // Position and size within the parent's client area. Never fails.
    void SetBounds(int left, int top, int width, int height);
    // The bounds as set, at 96 pixels per inch: a control that sizes itself keeps them as its
    // design.
    [[nodiscard]] const Rect& Bounds() const { return bounds_; }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible);
    // The control's own visibility, whether or not its form is shown.
    [[nodiscard]] bool Visible() const;

    // The control's own font; what is not set comes from its form's font. A negative height -n
    // is a character height of n pixels. Never fails: a font that is not installed is drawn
    // with a substitute that has Greek letters.
    void SetFontName(std::string_view name);
    void SetFontHeight(int height);
    void SetFontColor(Graphics::TColor color);

    // A tooltip, shown when the pointer rests on the control, by the platform's timing.
    void SetHint(std::string_view windows1253);

    // What screen readers say the control is, and what they add to it, where its own text does
    // not say it.
    void SetAccessibleName(std::string_view windows1253);
    void SetAccessibleDescription(std::string_view windows1253);

    // Called by the form once its whole description has been set up, so that a control can act
    // on settings that depend on each other (a picture to decode at its box's size, a size that
    // follows the font). Throws EFormError when a setting cannot be honoured.
    virtual void Loaded() {}

    [[nodiscard]] Native& GetNative() const { return *native_; }

    // What shows an exception that leaves an event handler: the application sets its display
    // as it starts, and clears it with an empty function as it ends. Without one, the message is
    // written on stderr.
    using ExceptionDisplay = std::function<void(const std::exception&)>;
    static void SetExceptionDisplay(ExceptionDisplay display);

    // Runs `handler`, when set, so that what it throws goes to the exception display and never
    // into the platform's event dispatch, through which no exception may pass. The backends'
    // event code calls every handler through it.
    static void Fire(const std::function<void()>& handler) noexcept;

protected:
    explicit TControl(std::unique_ptr<Native> native);

private:
    // Places the native control at Bounds(); defined by the backend.
    void ApplyBounds();

    std::unique_ptr<Native> native_;
    Rect bounds_;
};
