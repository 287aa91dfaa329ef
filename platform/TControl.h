// Στοιχείο ελέγχου (control): what every control of a form description has beside its Qt widget.
#pragma once

class TControl {
public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;

    // Called by the form once its whole description has been read and bound, so that a control
    // can act on settings that depend on each other or on its parent (a picture to decode, a
    // size that follows the font). Throws EFormError when a setting cannot be honoured.
    virtual void Loaded() {}
};
