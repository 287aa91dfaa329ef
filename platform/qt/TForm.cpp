// SPDX-License-Identifier: MIT
#include "platform/TForm.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "platform/frame_placement.h"

#include "platform/qt/accessible_factory.h"
#include "platform/qt/graphics.h"
#include "platform/qt/native.h"
#include "platform/qt/qt_windows1253.h"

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
    explicit AccessibleForm(FormWidget& form) : QAccessibleWidget(&form, QAccessible::Window) {}
};

}  // namespace

FormWidget::FormWidget(TForm& form) : form_(form) {
    InstallAccessibleFactory<FormWidget, AccessibleForm>();
}

TForm::TForm() : TControl(std::make_unique<Native>(new FormWidget(*this))) {}

TForm::~TForm() = default;

void TForm::SetLeft(int left) {
    NativeOf(this)->designed.setX(left);
}

void TForm::SetTop(int top) {
    NativeOf(this)->designed.setY(top);
}

void TForm::SetClientSize(int width, int height) {
    NativeOf(this)->resize(width, height);
}

void TForm::SetWidth(int) {}

void TForm::SetHeight(int) {}

void TForm::SetCaption(std::string_view windows1253) {
    NativeOf(this)->setWindowTitle(DecodeWindows1253(windows1253));
}

void TForm::SetColor(Graphics::TColor color) {
    qt_graphics::SetColor(*NativeOf(this), color);
}

void TForm::SetTabOrder(std::initializer_list<TControl*> order) {
    const TControl* previous = nullptr;
    for (TControl* control : order) {
        if (previous != nullptr) {
            QWidget::setTabOrder(NativeOf(previous), NativeOf(control));
        }
        previous = control;
    }
}

void TForm::MoveToDesignedPlace() {
    NativeOf(this)->move(NativeOf(this)->designed);
}

void TForm::ShowWindow() {
    NativeOf(this)->show();
}

void FormWidget::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    TControl::Fire(form_.OnClose);
}

void FormWidget::setVisible(bool visible) {
    // Placed before the window exists, the position is the frame's, whatever frame the window
    // manager draws; placed later, it would be the client area's.
    if (visible && !placed_ && isWindow()) {
        PlaceOnScreen();
    }
    QWidget::setVisible(visible);
}

void FormWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowFrame();
}

void FormWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FollowFrame();
}

void FormWidget::FollowFrame() {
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

void FormWidget::PlaceOnScreen() {
    const QScreen* screen = QGuiApplication::screenAt(designed);
    if (screen == nullptr) {
        screen = this->screen();
    }
    placed_ = true;
    if (screen == nullptr) {
        return;  // no screen to fit: the designed place stands
    }
    placedMargins_ = FrameMargins(*this);
    const QRect area = screen->availableGeometry();
    const Point at = FramePlacement(
        {{designed.x(), designed.y()}, {frameGeometry().width(), frameGeometry().height()}},
        {{area.x(), area.y()}, {area.width(), area.height()}});
    placedAt_ = QPoint(at.x, at.y);
    if (pos() != placedAt_) {
        move(placedAt_);
    }
}
