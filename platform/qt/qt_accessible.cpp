// SPDX-License-Identifier: MIT
// The Qt backend's hooks for screen readers: what a control is to them, its name and
// description, and a notification's announcement; and the interfaces through which they see the
// backend's widgets.
#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/QtBackend.h"
#include "platform/qt/native.h"

namespace {

// To screen readers a form is a frame, a window of its own; Qt makes a filler of a plain widget.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(FormWidget& form) : QAccessibleWidget(&form, QAccessible::Window) {}
};

// What a screen reader sees of a label: its caption, as static text or, for a notification, as
// a notification. Orca 43 drops the showing and name changes of static text; it speaks a
// notification that comes into view, each time it does.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(LabelWidget& label)
        : QAccessibleWidget(&label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return Label().notification ? QAccessible::Notification : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Label().accessibleName().isEmpty()) {
            return Label().text();
        }
        return QAccessibleWidget::text(kind);
    }

private:
    LabelWidget& Label() const { return *static_cast<LabelWidget*>(widget()); }
};

// What a screen reader sees of a picture box: a graphic, or a button that it can press.
class AccessibleImage : public QAccessibleWidget {
public:
    explicit AccessibleImage(ImageWidget& image)
        : QAccessibleWidget(&image, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        return Image().clickable ? QAccessible::Button : QAccessible::Graphic;
    }

    QStringList actionNames() const override {
        return Image().clickable ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        if (action != pressAction() || !Image().clickable || !Image().isEnabled()) {
            return;
        }
        // Queued, so that the screen reader's request returns before the handler runs, which
        // may open a modal box or end the program.
        QMetaObject::invokeMethod(
            &Image(), [image = &Image()] { image->events.Activated(); }, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ImageWidget& Image() const { return *static_cast<ImageWidget*>(widget()); }
};

// A factory of Qt's accessibility that gives every `Widget` the interface `Interface`, made from
// the widget as a `Widget&`, in place of the one that Qt makes for a plain widget.
template <class Widget, class Interface>
QAccessibleInterface* Make(const QString& className, QObject* object) {
    if (className != QLatin1String(Widget::staticMetaObject.className())) {
        return nullptr;
    }
    return new Interface(*static_cast<Widget*>(object));
}

}  // namespace

void InstallAccessibleInterfaces() {
    // Once for the process, however many applications a test starts in it.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(Make<FormWidget, AccessibleForm>);
        QAccessible::installFactory(Make<LabelWidget, AccessibleLabel>);
        QAccessible::installFactory(Make<ImageWidget, AccessibleImage>);
        return true;
    }();
}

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
