// Στοιχείο ελέγχου (control): what every control of a form description has beside its Qt widget.
// A control class is made by the form loader through its Q_INVOKABLE constructor taking the
// parent widget, and is known to it as the class of a member that a form publishes.
#pragma once

#include <QByteArrayView>
#include <functional>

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

    // Makes `handler` run whenever the control's event `event` ("OnClick") happens. Returns
    // false, connecting nothing, when the control has no such event. Each control connects its
    // own events, so the form binds a handler by the event's name alone.
    [[nodiscard]] virtual bool ConnectEvent(QByteArrayView /*event*/,
                                            std::function<void()> /*handler*/) {
        return false;
    }
};
