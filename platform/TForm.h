// SPDX-License-Identifier: MIT
// Φόρμα (form): a window whose controls and settings come from its form description, a Qt
// Designer .ui file that uic compiles into the derived form's class: the derived form's
// constructor sets itself up from the generated code, which also connects each control's events
// to the form's handlers by the names that the description gives.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QWidget>

#include "platform/FontNameSetting.h"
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

    // The designed screen position of the window's frame, applied by Loaded().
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

    // Called once the form has set itself up from its description: moves the window to Left,
    // Top and calls each control's Loaded(), in the description's order. Throws EFormError, with
    // a message naming what is wrong, when a control cannot honour its settings (an unreadable
    // picture).
    void Loaded();

    // Shows or hides the window; the first show places it on screen, as Left says.
    void setVisible(bool visible) override;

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
