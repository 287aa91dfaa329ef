// SPDX-License-Identifier: MIT
#include "platform/TControl.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "codepage/windows1253.h"

namespace {

// A function-local static, empty until SetExceptionDisplay installs a display, and emptied again
// by the application's destructor.
TControl::ExceptionDisplay& InstalledDisplay() {
    static TControl::ExceptionDisplay display;
    return display;
}

void Display(const std::exception& error) {
    if (InstalledDisplay()) {
        InstalledDisplay()(error);
    } else {
        // Without an installed display, for example before or after the application's lifetime,
        // only what() goes to stderr.
        std::fprintf(stderr, "%s\n", error.what());
    }
}

}  // namespace

TControl::TControl(Backend& backend)
    : backend_(backend), form_(this), native_(backend.Create(ControlKind::Form, nullptr, *this)) {}

// A control takes its owner's backend and form, and its native control is always made a child of
// the form's native control, whatever the owner is.
TControl::TControl(ControlKind kind, TControl& owner)
    : backend_(owner.backend_),
      form_(owner.form_),
      native_(backend_.Create(kind, form_->native_, *this)) {
    // The control starts with the form's font as it stands now, since none of its own font
    // settings is set yet.
    backend_.SetFont(native_, DrawnFont());
}

TControl::~TControl() {
    backend_.Destroy(native_);
}

void TControl::SetName(std::string_view name) {
    backend_.SetName(native_, name);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    bounds_ = {{left, top}, {width, height}};
    Place();
}

int TControl::Scaled(int value) const {
    // Rounded to the nearest pixel, halves away from zero, as Windows' MulDiv does.
    const int dpi = form_->dpi_;
    // Example at 144 dpi: 5 gives (5*144+48)/96 = 8, so 7.5 rounds up; -5 gives -8 by the same
    // magnitude.
    const int magnitude = ((value < 0 ? -value : value) * dpi + kDesignDpi / 2) / kDesignDpi;
    return value < 0 ? -magnitude : magnitude;
}

void TControl::Place() {
    // Always scaled from the 96-dpi design bounds, so repeated rescaling never adds up rounding
    // errors.
    backend_.Place(native_, {{Scaled(bounds_.at.x), Scaled(bounds_.at.y)},
                             {Scaled(bounds_.size.width), Scaled(bounds_.size.height)}});
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    backend_.SetVisible(native_, visible);
}

Font TControl::DrawnFont() const {
    Font font;
    // Each part comes from the control, else from its form, else the default: an empty name,
    // height 0, clWindowText. For a form both levels are its own.
    font.name = fontName_.value_or(form_->fontName_.value_or(u""));
    font.height = Scaled(fontHeight_.value_or(form_->fontHeight_.value_or(0)));
    font.color = fontColor_.value_or(form_->fontColor_.value_or(Graphics::clWindowText));
    return font;
}

void TControl::FontChanged() {
    backend_.SetFont(native_, DrawnFont());
}

void TControl::Rescale() {
    FontChanged();
    Place();
}

void TControl::SetFontName(std::string_view name) {
    fontName_ = codepage::Windows1253ToUtf16(name);
    FontChanged();
}

void TControl::SetFontHeight(int height) {
    fontHeight_ = height;
    FontChanged();
}

void TControl::SetFontColor(Graphics::TColor color) {
    fontColor_ = color;
    FontChanged();
}

void TControl::SetHint(std::string_view windows1253) {
    backend_.SetHint(native_, codepage::Windows1253ToUtf16(windows1253));
}

void TControl::SetAccessibleName(std::string_view windows1253) {
    // Both texts are kept, so setting one sends the other again unchanged.
    accessibleName_ = codepage::Windows1253ToUtf16(windows1253);
    backend_.SetAccessible(native_, accessibleName_, accessibleDescription_);
}

void TControl::SetAccessibleDescription(std::string_view windows1253) {
    accessibleDescription_ = codepage::Windows1253ToUtf16(windows1253);
    backend_.SetAccessible(native_, accessibleName_, accessibleDescription_);
}

bool TControl::KeyDown(Key key) {
    // Every key of a control goes to its form, whose FormKey decides whether it was taken.
    return form_->FormKey(key, *this);
}

void TControl::SetExceptionDisplay(ExceptionDisplay display) {
    InstalledDisplay() = std::move(display);
}

void TControl::Fire(const std::function<void()>& handler) noexcept {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        Display(error);
    } catch (...) {
        // A throw of a type not derived from std::exception is shown as this fixed message.
        Display(std::runtime_error("An exception of an unknown type left an event handler"));
    }
}
