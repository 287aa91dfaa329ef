// SPDX-License-Identifier: MIT
#include "platform/TButton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/qt/native.h"
#include "platform/qt/qt_windows1253.h"

ButtonWidget::ButtonWidget(TButton& button, QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    // The handler runs here, inside Fire: nothing it throws reaches Qt's signal machinery.
    connect(this, &QAbstractButton::clicked, this, [&button] { TControl::Fire(button.OnClick); });
}

TButton::TButton(TForm& owner)
    : TControl(std::make_unique<Native>(new ButtonWidget(*this, NativeOf(&owner)))) {}

void TButton::SetCaption(std::string_view windows1253) {
    NativeOf(this)->setText(DecodeWindows1253(windows1253));
}

void TButton::SetWordWrap(bool wordWrap) {
    NativeOf(this)->setWordWrap(wordWrap);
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

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
    // QPushButton takes Enter only as an auto-default button, which would also make the focused
    // button the form's default; a focused button here answers Enter as it answers Space.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
