// Κουμπί (push button): pressed by a click, or by Space, Enter or keypad Enter when focused;
// never a default button, so Enter elsewhere on the form does not press it.
#pragma once

#include <QPushButton>

#include "platform/TControl.h"

class TButton : public QPushButton, public TControl {
    Q_OBJECT
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

public:
    Q_INVOKABLE explicit TButton(QWidget* parent = nullptr);

    // With WordWrap on, the caption is broken into lines at spaces to fit the button's width,
    // each line centred; QPushButton alone draws one line.
    [[nodiscard]] bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    // OnClick: a click, or Space, Enter or keypad Enter while focused.
    [[nodiscard]] bool ConnectEvent(QByteArrayView event, std::function<void()> handler) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter and keypad Enter without Shift, Ctrl or Alt press the focused button at once.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool wordWrap_ = false;
};
