// SPDX-License-Identifier: MIT
// The backend's widgets: how each draws and what it reports.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/qt/native.h"

namespace {

// The margins that the window manager's frame adds around the client area of `window`.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

void FormWidget::setVisible(bool visible) {
    // Placed before the window exists, the position is the frame's, whatever frame the window
    // manager draws; placed later, it would be the client area's.
    if (visible && !shown_ && isWindow()) {
        shown_ = true;
        events.Framed();
        events.FocusEntered();
    }
    QWidget::setVisible(visible);
}

void FormWidget::MoveFrame(QPoint at) {
    placedAt_ = at;
    placedMargins_ = FrameMargins(*this);
    if (pos() != at) {
        move(at);
    }
}

void FormWidget::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    events.CloseAsked();
}

void FormWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowFrame();
}

void FormWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FollowFrame();
}

NativeEvents& FormWidget::Focused() {
    auto* focused = dynamic_cast<Reporting*>(focusWidget());
    return focused != nullptr ? focused->events : events;
}

bool FormWidget::focusNextPrevChild(bool next) {
    return Focused().KeyDown(next ? Key::Tab : Key::BackTab);
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && (enter || event->key() == Qt::Key_Escape) &&
        Focused().KeyDown(enter ? Key::Enter : Key::Escape)) {
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormWidget::FollowFrame() {
    // Until the platform or the window manager has framed the window, its frame's size is a
    // guess. Once the frame is known, it is placed again, unless the user has moved the window
    // or changed its state since. Framing keeps either the frame's corner or the client area's
    // where it was placed, as the window manager honours the position.
    if (!shown_ || !isVisible() || windowState() != Qt::WindowNoState ||
        FrameMargins(*this) == placedMargins_) {
        return;
    }
    const QPoint placedClient = placedAt_ + QPoint(placedMargins_.left(), placedMargins_.top());
    if (frameGeometry().topLeft() == placedAt_ || geometry().topLeft() == placedClient) {
        events.Framed();
    }
}

LabelWidget::LabelWidget(NativeEvents& reported, QWidget* parent)
    : QLabel(parent), Reporting(reported) {
    // A caption may carry what the user typed: never interpret it as markup.
    setTextFormat(Qt::PlainText);
}

ButtonWidget::ButtonWidget(NativeEvents& reported, QWidget* parent)
    : QPushButton(parent), Reporting(reported) {
    setAutoDefault(false);
    // The handler runs inside Fire: nothing it throws reaches Qt's signal machinery.
    connect(this, &QAbstractButton::clicked, this, [this] { this->events.Activated(); });
}

void ButtonWidget::setWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    update();
}

void ButtonWidget::paintEvent(QPaintEvent* event) {
    if (!wordWrap_) {
        QPushButton::paintEvent(event);
        return;
    }
    // The style draws the bevel and the focus frame; the caption goes in the style's content
    // rectangle, wrapped.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const bool sunken = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const QRect shifted =
        sunken ? content.translated(
                     style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                     style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this))
               : content;
    painter.drawItemText(shifted, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         palette(), isEnabled(), caption, QPalette::ButtonText);
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        events.Pressed({event->position().toPoint().x(), event->position().toPoint().y()});
    } else {
        events.Released(std::nullopt);
    }
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        events.Released(Point{event->position().toPoint().x(), event->position().toPoint().y()});
    }
}
