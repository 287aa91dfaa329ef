// SPDX-License-Identifier: MIT
// Κουμπί (push button): pressed by a click, or by Space, Enter or keypad Enter when focused;
// never a default button, so Enter elsewhere on the form does not press it.
#pragma once

#include <QPushButton>

#include "platform/TControl.h"

class TButton : public QPushButton, public TControl {
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)

public:
    explicit TButton(QWidget* parent = nullptr);

    // With wordWrap on, the caption is broken into lines at spaces to fit the button's width,
    // each line centred; QPushButton alone draws one line. Named as QLabel's wordWrap, so that a
    // form description writes word wrapping one way for every control.
    [[nodiscard]] bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);

signals:
    // A click, or Space, Enter or keypad Enter while focused. What a handler throws goes to the
    // exception display.
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter and keypad Enter without Shift, Ctrl or Alt press the focused button at once.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool wordWrap_ = false;
};
