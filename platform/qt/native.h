// SPDX-License-Identifier: MIT
// The Qt backend's native controls: the widget behind each of the platform's controls, and
// NativeOf, the one way from a control to its widget, for the backend and its tests.
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPoint>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "platform/TButton.h"
#include "platform/TControl.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

struct TControl::Native {
    explicit Native(QWidget* made) : widget(made) {}
    std::unique_ptr<QWidget> widget;
};

// A form's window. When it is first shown, and again when the window manager first tells the
// size of its frame, the frame is moved the least that keeps all of it on the available part of
// the screen (FramePlacement); a frame that fits stays exactly at Left, Top.
class FormWidget : public QWidget {
    Q_OBJECT

public:
    explicit FormWidget(TForm& form);

    // The designed screen position of the frame: the form's Left and Top.
    QPoint designed;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void PlaceOnScreen();
    void FollowFrame();

    TForm& form_;
    // Where PlaceOnScreen put the frame, and the frame's margins then; unset before it runs.
    bool placed_ = false;
    QPoint placedAt_;
    QMargins placedMargins_;
};

class LabelWidget : public QLabel {
    Q_OBJECT

public:
    LabelWidget(const TLabel& label, QWidget* parent);

    const TLabel& label;
};

// Enter and keypad Enter without Shift, Ctrl or Alt press the focused button at once, as Space
// does; QPushButton takes Enter only as a default button.
class ButtonWidget : public QPushButton {
    Q_OBJECT

public:
    ButtonWidget(TButton& button, QWidget* parent);

    [[nodiscard]] bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool wordWrap_ = false;
};

class ImageWidget : public QWidget {
    Q_OBJECT

public:
    ImageWidget(TImage& image, QWidget* parent);

    // Whether the box has an OnClick, which makes it a button to screen readers.
    [[nodiscard]] bool Clickable() const { return static_cast<bool>(image_.OnClick); }
    void Click() { TControl::Fire(image_.OnClick); }

    // The rectangle, within the box, in which the picture is drawn.
    [[nodiscard]] QRect PictureRect() const { return {QPoint(0, 0), shown.size()}; }

    QImage shown;  // the picture at the size it is drawn

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TImage& image_;
    bool pressed_ = false;
};

// The widget behind a control, as the class that the backend made it of.
inline QWidget* NativeOf(const TControl* control) {
    return control->GetNative().widget.get();
}
inline FormWidget* NativeOf(const TForm* form) {
    return static_cast<FormWidget*>(form->GetNative().widget.get());
}
inline LabelWidget* NativeOf(const TLabel* label) {
    return static_cast<LabelWidget*>(label->GetNative().widget.get());
}
inline QLineEdit* NativeOf(const TEdit* edit) {
    return static_cast<QLineEdit*>(edit->GetNative().widget.get());
}
inline ButtonWidget* NativeOf(const TButton* button) {
    return static_cast<ButtonWidget*>(button->GetNative().widget.get());
}
inline ImageWidget* NativeOf(const TImage* image) {
    return static_cast<ImageWidget*>(image->GetNative().widget.get());
}
