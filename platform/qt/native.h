// SPDX-License-Identifier: MIT
// The Qt backend's native controls: the widget behind each of the platform's controls, each
// reporting its events to its control, and NativeOf, the one way from a control to its widget,
// for the backend's tests.
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPoint>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string_view>

#include "platform/Backend.h"
#include "platform/TButton.h"
#include "platform/TControl.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/TProgressBar.h"

struct Native {
    ControlKind kind;
    std::unique_ptr<QWidget> widget;
};

// What every widget of the backend has: the events of its control, to report to.
class Reporting {
public:
    explicit Reporting(NativeEvents& reported) : events(reported) {}
    NativeEvents& events;
};

// A form's window. When it is first shown, and again when the window manager first tells the
// size of its frame, it reports that it has been framed, unless the user has moved it since.
class FormWidget : public QWidget, public Reporting {
    Q_OBJECT

public:
    explicit FormWidget(NativeEvents& reported) : Reporting(reported) {}

    void setVisible(bool visible) override;
    // Moves the frame to `at`, where it is then known to have been placed.
    void MoveFrame(QPoint at);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Tab and Shift+Tab are the form's keys, whichever control has the focus; so are Enter and
    // keypad Enter without Shift, Ctrl or Alt, and Escape, which the controls let go on to the
    // form. Each is reported on the focused control.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The events of the control that has the keyboard focus, or the form's.
    NativeEvents& Focused();
    void FollowFrame();

    bool shown_ = false;
    // Where the frame was last placed, and the frame's margins then.
    QPoint placedAt_;
    QMargins placedMargins_;
};

class LabelWidget : public QLabel, public Reporting {
    Q_OBJECT

public:
    LabelWidget(NativeEvents& reported, QWidget* parent);

    bool notification = false;
};

// The edit box, a plain QLineEdit to Qt and its screen readers.
class EditWidget : public QLineEdit, public Reporting {
public:
    EditWidget(NativeEvents& reported, QWidget* parent) : QLineEdit(parent), Reporting(reported) {}
};

// A button that takes no Enter itself (not a default button to Qt), which leaves it to the form.
class ButtonWidget : public QPushButton, public Reporting {
    Q_OBJECT

public:
    ButtonWidget(NativeEvents& reported, QWidget* parent);

    [[nodiscard]] bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool wordWrap_ = false;
};

class ImageWidget : public QWidget, public Reporting {
    Q_OBJECT

public:
    ImageWidget(NativeEvents& reported, QWidget* parent) : QWidget(parent), Reporting(reported) {}

    // The rectangle, within the box, in which the picture is drawn.
    [[nodiscard]] QRect PictureRect() const { return {QPoint(0, 0), shown.size()}; }

    QImage shown;            // the picture at the size it is drawn
    bool clickable = false;  // a button to screen readers

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Gives screen readers the backend's own interfaces of forms, labels and picture boxes, once.
void InstallAccessibleInterfaces();

// A text as it crosses the seam, for Qt.
inline QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The widget behind a control, as the class that the backend made it of.
inline QWidget* NativeOf(const TControl* control) {
    return control->Handle()->widget.get();
}
inline FormWidget* NativeOf(const TForm* form) {
    return static_cast<FormWidget*>(form->Handle()->widget.get());
}
inline LabelWidget* NativeOf(const TLabel* label) {
    return static_cast<LabelWidget*>(label->Handle()->widget.get());
}
inline QLineEdit* NativeOf(const TEdit* edit) {
    return static_cast<QLineEdit*>(edit->Handle()->widget.get());
}
inline ButtonWidget* NativeOf(const TButton* button) {
    return static_cast<ButtonWidget*>(button->Handle()->widget.get());
}
inline ImageWidget* NativeOf(const TImage* image) {
    return static_cast<ImageWidget*>(image->Handle()->widget.get());
}
inline QProgressBar* NativeOf(const TProgressBar* bar) {
    return static_cast<QProgressBar*>(bar->Handle()->widget.get());
}
