// SPDX-License-Identifier: MIT
#include "platform/TForm.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "platform/TControl.h"
#include "platform/accessible_factory.h"
#include "platform/frame_placement.h"

namespace {

// The margins that the window manager's frame adds around the client area of `window`.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// To screen readers a form is a frame, a window of its own; Qt makes a filler of a plain widget.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(TForm& form) : QAccessibleWidget(&form, QAccessible::Window) {}
};

}  // namespace

TForm::TForm(QWidget* owner) : QWidget(owner) {
    InstallAccessibleFactory<TForm, AccessibleForm>();
}

void TForm::SetColor(Graphics::TColor color) {
    color_ = color;
    Graphics::SetColor(*this, color);
}

void TForm::SetFontColor(Graphics::TColor color) {
    fontColor_ = color;
    Graphics::SetFontColor(*this, color);
}

void TForm::Loaded() {
    move(left_, top_);
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* control = dynamic_cast<TControl*>(child)) {
            control->Loaded();
        }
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
