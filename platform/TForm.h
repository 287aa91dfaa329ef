// Φόρμα (form): a window built from its form description, a Qt Designer .ui resource named
// after the form's class in capitals (":/TFORM1" for TForm1).
//
// A derived form publishes its controls as Q_PROPERTY members of control pointer types and its
// event handlers as slots without parameters. Loading the description binds each member to the
// control of the same name and each event that the description names on a control (the dynamic
// property OnClick = "afmButClick") to the slot of that name, through the control's own
// ConnectEvent. Every handler runs through one dispatch point that hands any exception it
// throws to the exception display.
#pragma once

#include <QMargins>
#include <QMetaMethod>
#include <QPoint>
#include <QWidget>
#include <exception>
#include <functional>

#include "platform/graphics.h"

class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(Graphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(Graphics::TColor FontColor READ FontColor WRITE SetFontColor)

public:
    explicit TForm(QWidget* owner = nullptr);

    // The designed screen position of the window's frame, applied when the description is loaded.
    // When the window is first shown, and again when the window manager first tells the size of
    // its frame, the frame is moved the least that keeps all of it on the available part of the
    // screen (FramePlacement); a frame that fits stays exactly at Left, Top.
    [[nodiscard]] int Left() const { return left_; }
    void SetLeft(int left) { left_ = left; }
    [[nodiscard]] int Top() const { return top_; }
    void SetTop(int top) { top_ = top; }

    // The window's background and its font, which controls without a font of their own inherit.
    [[nodiscard]] Graphics::TColor Color() const { return color_; }
    void SetColor(Graphics::TColor color);
    [[nodiscard]] QString FontName() const { return fontName_.Get(*this); }
    void SetFontName(const QString& family) { fontName_.Set(*this, family); }
    [[nodiscard]] int FontHeight() const { return -font().pixelSize(); }
    void SetFontHeight(int height) { Graphics::SetFontHeight(*this, height); }
    [[nodiscard]] Graphics::TColor FontColor() const { return fontColor_; }
    void SetFontColor(Graphics::TColor color);

    // Builds the window from the resource named after the form's class: its settings, its
    // controls, the bindings of members and events, then each control's Loaded(). The
    // description's geometry gives the client size, Left and Top the frame position. Throws
    // EFormError, with a message naming the description and what is wrong, when the resource is
    // missing or malformed, names a control class, control, event or handler that the form
    // lacks, leaves a published member without its control, or holds an unreadable picture.
    void LoadDescription();

    // The resource that LoadDescription reads: ":/" and the class name in capitals.
    [[nodiscard]] QString DescriptionName() const;

    // Shows or hides the window; the first show places it on screen, as Left says.
    void setVisible(bool visible) override;

    // What shows an exception that leaves an event handler of any form: the application sets
    // its display as it starts, and clears it with an empty function as it ends. Without one,
    // the message is written on stderr.
    using ExceptionDisplay = std::function<void(const std::exception&)>;
    static void SetExceptionDisplay(ExceptionDisplay display);

signals:
    // The window has been closed, by the user or by close().
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void PlaceOnScreen();
    void FollowFrame();
    void CheckColors(const QObject& component);
    void BindMembers(const QList<QWidget*>& controls);
    void BindEvents(QObject& component);
    void Dispatch(const QMetaMethod& handler);
    static void ShowException(const std::exception& error);

    int left_ = 0;
    int top_ = 0;
    // Where PlaceOnScreen put the frame, and the frame's margins then; unset before it runs.
    bool placed_ = false;
    QPoint placedAt_;
    QMargins placedMargins_;
    Graphics::TColor color_ = Graphics::clBtnFace;
    Graphics::FontNameSetting fontName_;
    Graphics::TColor fontColor_ = Graphics::clWindowText;
};
