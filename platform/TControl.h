// SPDX-License-Identifier: MIT
// Στοιχείο ελέγχου (control): what every control of a form has, whatever toolkit draws it.
// The control holds its settings and rules; its native control, which a backend makes and owns
// the handles of, only draws them. Settings are Windows-1253 texts and pixels at 96 pixels per
// inch, scaled to the form's resolution on the way to the native control.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Backend.h"
#include "platform/geometry.h"
#include "platform/graphics.h"

class TControl : protected NativeEvents {
public:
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

    // Gives the control the keyboard focus, as a click or Tab would.
    void SetFocus() { backend_.Focus(native_); }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    virtual void SetVisible(bool visible);
    // The control's own visibility, whether or not its form is shown.
    [[nodiscard]] bool Visible() const { return visible_; }

    // The control's own font; what is not set comes from its form's font (ParentFont). A
    // negative height -n is a character height of n pixels. Never fails: a font that is not
    // installed is drawn with a substitute that has Greek letters.
    void SetFontName(std::string_view name);
    void SetFontHeight(int height);
    void SetFontColor(Graphics::TColor color);
    // The font as drawn, at the form's resolution.
    [[nodiscard]] Font DrawnFont() const;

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

    // The native control, for the backend's own tools and tests.
    [[nodiscard]] Native* Handle() const { return native_; }

    // What shows an exception that leaves an event handler: the application sets its display
    // as it starts, and clears it with an empty function as it ends. Without one, the message is
    // written on stderr.
    using ExceptionDisplay = std::function<void(const std::exception&)>;
    static void SetExceptionDisplay(ExceptionDisplay display);

    // Runs `handler`, when set, so that what it throws goes to the exception display and never
    // into the platform's event dispatch, through which no exception may pass.
    static void Fire(const std::function<void()>& handler) noexcept;

protected:
    // A form of `backend`; a control of `kind` on the form of `owner`, the form or a control on
    // it.
    explicit TControl(Backend& backend);
    TControl(ControlKind kind, TControl& owner);

    // `value` at 96 pixels per inch at the form's resolution.
    [[nodiscard]] int Scaled(int value) const;
    // Places the native control at its bounds at the form's resolution.
    virtual void Place();
    // Applies the font again: the control's own changed, or its form's, or the resolution.
    virtual void FontChanged();
    // Applies every setting that depends on the resolution again.
    virtual void Rescale();

    // What a form does with one of its keys pressed on `on`, one of its controls or itself;
    // returns whether it was taken. A control hands its keys to its form.
    virtual bool FormKey(Key, TControl&) { return false; }

    // What a control does with its native control's events: nothing, unless it says otherwise.
    void Pressed(Point) override {}
    void Released(std::optional<Point>) override {}
    void Activated() override {}
    bool KeyDown(Key key) override;
    void CloseAsked() override {}
    void Framed() override {}
    void FocusEntered() override {}
    void DpiChanged(int) override {}

    Backend& backend_;
    TControl* const form_;  // the form the control is on; the form itself for a form
    Native* native_ = nullptr;

private:
    friend class TForm;

    Rect bounds_;
    bool visible_ = true;
    std::u16string accessibleName_;
    std::u16string accessibleDescription_;
    // The control's own font settings; unset ones are the form's.
    std::optional<std::u16string> fontName_;
    std::optional<int> fontHeight_;
    std::optional<Graphics::TColor> fontColor_;
    int dpi_ = kDesignDpi;  // a form's: the screen's resolution that it is drawn at
};
