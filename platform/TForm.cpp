#include "platform/TForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/EFormError.h"
#include "platform/FormLoader.h"
#include "platform/TControl.h"
#include "platform/frame_placement.h"

namespace {

TForm::ExceptionDisplay& InstalledDisplay() {
    static TForm::ExceptionDisplay display;
    return display;
}

// Empties Qt's library paths while it lives, and puts them back however it ends.
class NoLibraryPaths {
public:
    NoLibraryPaths() : saved_(QCoreApplication::libraryPaths()) {
        QCoreApplication::setLibraryPaths({});
    }
    NoLibraryPaths(const NoLibraryPaths&) = delete;
    NoLibraryPaths& operator=(const NoLibraryPaths&) = delete;
    ~NoLibraryPaths() { QCoreApplication::setLibraryPaths(saved_); }

private:
    const QStringList saved_;
};

// Events are dynamic properties whose names begin with "On", as published events are named.
bool IsEvent(const QByteArray& property) {
    return property.size() > 2 && property.startsWith("On");
}

// The margins that the window manager's frame adds around the client area of `window`.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

[[noreturn]] void Fail(const QString& description, const QString& what) {
    throw EFormError(
        QStringLiteral("form description %1: %2").arg(description, what).toStdString());
}

// To screen readers a form is a frame, a window of its own; Qt makes a filler of a plain widget.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(TForm::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

TForm::TForm(QWidget* owner) : QWidget(owner) {
    // One factory serves every form; the first form installs it.
    [[maybe_unused]] static const bool factoryInstalled =
        (QAccessible::installFactory(MakeAccessible), true);
}

void TForm::SetExceptionDisplay(ExceptionDisplay display) {
    InstalledDisplay() = std::move(display);
}

void TForm::SetColor(Graphics::TColor color) {
    color_ = color;
    Graphics::SetColor(*this, color);
}

void TForm::SetFontColor(Graphics::TColor color) {
    fontColor_ = color;
    Graphics::SetFontColor(*this, color);
}

QString TForm::DescriptionName() const {
    return QStringLiteral(":/") + QString::fromLatin1(metaObject()->className()).toUpper();
}

void TForm::LoadDescription() {
    const QString name = DescriptionName();
    QFile description(name);
    if (!description.open(QIODevice::ReadOnly)) {
        Fail(name, QStringLiteral("not found among the program's resources"));
    }
    // QUiLoader loads every Designer plugin on the library paths as it is made; Debian's
    // Qt Quick plugin alone costs megabytes and milliseconds, and no form here needs one.
    std::optional<FormLoader> made;
    {
        const NoLibraryPaths noPlugins;
        made.emplace(*this);
    }
    FormLoader& loader = *made;
    if (const QStringList errors = loader.Load(description); !errors.isEmpty()) {
        Fail(name, errors.join(QStringLiteral("; ")));
    }
    try {
        CheckColors(*this);
        for (QWidget* control : loader.Controls()) {
            CheckColors(*control);
        }
        BindMembers(loader.Controls());
        BindEvents(*this);
        for (QWidget* control : loader.Controls()) {
            BindEvents(*control);
        }
        for (QWidget* control : loader.Controls()) {
            dynamic_cast<TControl&>(*control).Loaded();
        }
    } catch (const EFormError& error) {
        Fail(name, QString::fromStdString(error.what()));
    }
    // The loader sizes a top-level widget but drops its position.
    move(left_, top_);
}

void TForm::CheckColors(const QObject& component) {
    // The loader sets -1 for a colour name that TColor lacks, without a warning.
    const QMetaObject& type = *component.metaObject();
    const QMetaEnum colors = QMetaEnum::fromType<Graphics::TColor>();
    for (int i = 0; i < type.propertyCount(); ++i) {
        const QMetaProperty setting = type.property(i);
        if (setting.metaType() == QMetaType::fromType<Graphics::TColor>() &&
            colors.valueToKey(setting.read(&component).toInt()) == nullptr) {
            throw EFormError(QStringLiteral("%1.%2 is not a colour of TColor")
                                 .arg(component.objectName(), setting.name())
                                 .toStdString());
        }
    }
}

void TForm::BindMembers(const QList<QWidget*>& controls) {
    QList<QWidget*> unbound = controls;
    const QMetaObject& type = *metaObject();
    // Only the members that the derived form declares are bound.
    for (int i = staticMetaObject.propertyCount(); i < type.propertyCount(); ++i) {
        const QMetaProperty member = type.property(i);
        if (!(member.metaType().flags() & QMetaType::PointerToQObject)) {
            continue;
        }
        const auto found =
            std::find_if(unbound.begin(), unbound.end(), [&member](const QWidget* control) {
                return control->objectName() == QLatin1String(member.name());
            });
        if (found == unbound.end()) {
            throw EFormError(QStringLiteral("no control for the member %1::%2")
                                 .arg(type.className(), member.name())
                                 .toStdString());
        }
        if (!member.write(this, QVariant::fromValue(static_cast<QObject*>(*found)))) {
            throw EFormError(
                QStringLiteral("control '%1' is a %2, which the member %3::%1 "
                               "cannot hold")
                    .arg(member.name(), (*found)->metaObject()->className(), type.className())
                    .toStdString());
        }
        unbound.erase(found);
    }
    if (!unbound.isEmpty()) {
        throw EFormError(QStringLiteral("the form %1 has no member for control '%2'")
                             .arg(type.className(), unbound.front()->objectName())
                             .toStdString());
    }
}

void TForm::BindEvents(QObject& component) {
    const QMetaObject& type = *metaObject();
    for (const QByteArray& event : component.dynamicPropertyNames()) {
        if (!IsEvent(event)) {
            continue;
        }
        const QString handlerName = component.property(event).toString();
        const int index =
            type.indexOfMethod(QMetaObject::normalizedSignature((handlerName + "()").toLatin1()));
        const QMetaMethod handler = type.method(index);
        // Only the slots that the derived form declares are handlers, never QWidget's own.
        if (index < staticMetaObject.methodCount() || handler.methodType() != QMetaMethod::Slot ||
            handler.returnMetaType() != QMetaType::fromType<void>()) {
            throw EFormError(QStringLiteral("the form %1 has no handler %2 for %3.%4")
                                 .arg(type.className(), handlerName, component.objectName(),
                                      QString::fromLatin1(event))
                                 .toStdString());
        }
        auto* control = dynamic_cast<TControl*>(&component);
        if (control == nullptr ||
            !control->ConnectEvent(event, [this, handler] { Dispatch(handler); })) {
            throw EFormError(QStringLiteral("%1 has no event %2")
                                 .arg(component.objectName(), QString::fromLatin1(event))
                                 .toStdString());
        }
    }
}

void TForm::Dispatch(const QMetaMethod& handler) {
    // Called directly, the slot runs within this call, so the exception is caught here before
    // it could reach Qt's event loop.
    try {
        handler.invoke(this, Qt::DirectConnection);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("An exception of an unknown type left an event handler"));
    }
}

void TForm::ShowException(const std::exception& error) {
    if (InstalledDisplay()) {
        InstalledDisplay()(error);
    } else {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit Closed();
}

void TForm::setVisible(bool visible) {
    // Placed before the window exists, the position is the frame's, whatever frame the window
    // manager draws; placed later, it would be the client area's.
    if (visible && !placed_ && isWindow()) {
        PlaceOnScreen();
    }
    QWidget::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowFrame();
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FollowFrame();
}

void TForm::FollowFrame() {
    // Until the platform or the window manager has framed the window, its frame's size is a
    // guess. Once the frame is known, it is placed again, unless the user has moved the window
    // or changed its state since. Framing keeps either the frame's corner or the client area's
    // where it was placed, as the window manager honours the position.
    if (!placed_ || !isVisible() || windowState() != Qt::WindowNoState ||
        FrameMargins(*this) == placedMargins_) {
        return;
    }
    const QPoint placedClient = placedAt_ + QPoint(placedMargins_.left(), placedMargins_.top());
    if (frameGeometry().topLeft() == placedAt_ || geometry().topLeft() == placedClient) {
        PlaceOnScreen();
    }
}

void TForm::PlaceOnScreen() {
    const QPoint designed(left_, top_);
    const QScreen* screen = QGuiApplication::screenAt(designed);
    if (screen == nullptr) {
        screen = this->screen();
    }
    placed_ = true;
    if (screen == nullptr) {
        return;  // no screen to fit: the designed place stands
    }
    placedMargins_ = FrameMargins(*this);
    placedAt_ =
        FramePlacement(QRect(designed, frameGeometry().size()), screen->availableGeometry());
    if (pos() != placedAt_) {
        move(placedAt_);
    }
}
