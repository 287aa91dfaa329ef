// SPDX-License-Identifier: MIT
// The Qt backend's hooks for screen readers: what a control is to them, its name and
// description, and a notification's announcement.
#include <QAccessible>

#include "platform/qt/QtBackend.h"
#include "platform/qt/native.h"

void QtBackend::SetRole(Native* control, Role role) {
    if (control->kind == ControlKind::Label) {
        static_cast<LabelWidget&>(*control->widget).notification = role == Role::Notification;
    } else if (control->kind == ControlKind::Image) {
        static_cast<ImageWidget&>(*control->widget).clickable = role == Role::Clickable;
    }
}

void QtBackend::SetAccessible(Native* control, std::u16string_view name,
                              std::u16string_view description) {
    if (!name.empty()) {
        control->widget->setAccessibleName(Q(name));
    }
    if (!description.empty()) {
        control->widget->setAccessibleDescription(Q(description));
    }
}

// Qt tells screen readers itself that a widget has come into view; Orca speaks a notification
// only as it shows, so a new text in view is told as a showing again.
void QtBackend::Announce(Native* control, bool cameIntoView) {
    if (!cameIntoView) {
        QAccessibleEvent shown(control->widget.get(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}
