// SPDX-License-Identifier: MIT
#include "platform/TForm.h"

#include <algorithm>

#include "codepage/utf8.h"
#include "codepage/windows1253.h"
#include "platform/TButton.h"
#include "platform/frame_placement.h"

// The form's resolution is read from its new native window before any size or position is scaled.
TForm::TForm() : TControl(*formsBackend_) {
    dpi_ = backend_.Dpi(native_);
}

// The controls go before the form's own native control, which TControl's destructor destroys.
TForm::~TForm() {
    // tabOrder_ holds plain pointers to controls owned by controls_, so it is emptied before they
    // are destroyed.
    tabOrder_.clear();
    controls_.clear();
}

void TForm::SetLeft(int left) {
    // Only recorded: the position is applied at Loaded and again whenever the frame is fitted to
    // the screen.
    designed_.x = left;
}

void TForm::SetTop(int top) {
    designed_.y = top;
}

void TForm::SetClientSize(int width, int height) {
    clientSize_ = {width, height};
    ApplySize();
}

void TForm::SetWidth(int width) {
    outerSize_.width = width;
    ApplySize();
}

void TForm::SetHeight(int height) {
    outerSize_.height = height;
    ApplySize();
}

void TForm::ApplySize() {
    // Every size setter, and DpiChanged, sends both the client and the outer size, each scaled
    // from its 96-dpi design value.
    backend_.SizeForm(native_, {Scaled(clientSize_.width), Scaled(clientSize_.height)},
                      {Scaled(outerSize_.width), Scaled(outerSize_.height)});
}

void TForm::SetCaption(std::string_view windows1253) {
    backend_.SetText(native_, codepage::Windows1253ToUtf16(windows1253));
}

void TForm::SetCaptionUtf8(std::string_view utf8) {
    backend_.SetText(native_, codepage::Utf8ToUtf16(utf8));
}

void TForm::SetColor(Graphics::TColor color) {
    color_ = color;
    backend_.SetColor(native_, color);
}

void TForm::SetTabOrder(std::initializer_list<TControl*> order) {
    tabOrder_.assign(order);
}

void TForm::Loaded() {
    // The form moves to its design position before its controls' Loaded runs; an EFormError from a
    // control reaches TApplication::Adopt.
    backend_.MoveFrame(native_, {Scaled(designed_.x), Scaled(designed_.y)});
    for (const auto& control : controls_) {
        control->Loaded();
    }
}

void TForm::ShowWindow() {
    backend_.ShowForm(native_);
}

void TForm::Framed() {
    FitToScreen();
}

void TForm::FitToScreen() {
    // The design position, scaled, with the frame's actual size is handed to FramePlacement
    // together with the work area of the screen that the frame is on.
    const Rect frame{{Scaled(designed_.x), Scaled(designed_.y)}, backend_.FrameSize(native_)};
    backend_.MoveFrame(native_, FramePlacement(frame, backend_.WorkArea(native_, frame)));
}

void TForm::FocusEntered() {
    // Entering the form focuses the first visible control in the tab order; with none visible, the
    // focus stays where it was.
    const auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                    [](const TControl* stop) { return stop->Visible(); });
    if (first != tabOrder_.end()) {
        backend_.Focus((*first)->native_);
    }
}

bool TForm::FormKey(Key key, TControl& on) {
    switch (key) {
        case Key::Tab:
        case Key::BackTab: {
            std::vector<TControl*> stops;
            std::copy_if(tabOrder_.begin(), tabOrder_.end(), std::back_inserter(stops),
                         [](const TControl* stop) { return stop->Visible(); });
            if (stops.empty()) {
                // With no visible tab stop, Tab is still taken, and nothing moves.
                return true;
            }
            const auto at = std::find(stops.begin(), stops.end(), &on);
            const auto count = static_cast<std::ptrdiff_t>(stops.size());
            std::ptrdiff_t next = 0;
            if (at != stops.end()) {
                // With stops A, B, C and the focus on B: Tab gives (1+1)%3 = 2, C; BackTab gives
                // (1+2)%3 = 0, A. A control outside the stops sends the focus to the first stop.
                next = (at - stops.begin() + (key == Key::Tab ? 1 : count - 1)) % count;
            }
            backend_.Focus(stops[static_cast<std::size_t>(next)]->native_);
            return true;
        }
        case Key::Enter: {
            // Enter on a button presses that button; anywhere else it presses the first visible
            // Default button. Enter is taken even when nothing is pressed.
            const TButton* pressed = dynamic_cast<TButton*>(&on);
            if (pressed == nullptr) {
                pressed = FirstVisibleButton(&TButton::IsDefault);
            }
            if (pressed != nullptr) {
                backend_.Press(pressed->native_);
            }
            return true;
        }
        case Key::Escape:
            // Escape is taken only when a visible Cancel button exists; otherwise it goes back
            // unhandled.
            if (const TButton* cancel = FirstVisibleButton(&TButton::IsCancel)) {
                backend_.Press(cancel->native_);
                return true;
            }
            break;
    }
    return false;
}

// Searches in controls_ order, testing each visible button with the member predicate, such as
// IsDefault.
TButton* TForm::FirstVisibleButton(bool (TButton::*is)() const) const {
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<TButton*>(control.get());
        if (button != nullptr && button->Visible() && (button->*is)()) {
            return button;
        }
    }
    return nullptr;
}

void TForm::CloseAsked() {
    // The application sets the main form's OnClose to Terminate.
    Fire(OnClose);
}

// Controls take unset font settings from the form, so each of them applies its font again too.
void TForm::FontChanged() {
    TControl::FontChanged();
    for (const auto& control : controls_) {
        control->FontChanged();
    }
}

void TForm::DpiChanged(int dpi) {
    // A picture decoded anew may fail; the backend's event code lets nothing through.
    Fire([this, dpi] {
        // The new dpi is stored first, so that every Scaled below uses it; controls rescale, then
        // the form's own font, then its size. Only TControl::FontChanged runs, as the controls
        // already applied their fonts in Rescale.
        dpi_ = dpi;
        for (const auto& control : controls_) {
            control->Rescale();
        }
        TControl::FontChanged();
        ApplySize();
    });
}
