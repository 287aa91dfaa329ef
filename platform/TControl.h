// SPDX-License-Identifier: MIT
// Στοιχείο ελέγχου (control): what every control of a form description has beside its Qt widget.
#pragma once

#include <exception>
#include <functional>

class TControl {
public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;

    // Called by the form once its whole description has been set up, so that a control can act
    // on settings that depend on each other or on its parent (a picture to decode, a size that
    // follows the font). Throws EFormError when a setting cannot be honoured.
    virtual void Loaded() {}

    // What shows an exception that leaves an event handler: the application sets its display
    // as it starts, and clears it with an empty function as it ends. Without one, the message is
    // written on stderr.
    using ExceptionDisplay = std::function<void(const std::exception&)>;
    static void SetExceptionDisplay(ExceptionDisplay display);

protected:
    // Runs `emitEvent`, which emits one of the control's events (OnClick), so that what a
    // handler throws goes to the exception display, never into Qt's event loop, which would end
    // the program.
    static void Fire(const std::function<void()>& emitEvent) noexcept;
};
