// SPDX-License-Identifier: MIT
// Ετικέτα (label): a text on a form, never focused, shown as plain text. A label that its form's
// description hides is a message that the form shows when something has happened (a verdict):
// to screen readers it is a notification, which Orca speaks each time it comes into view.
#pragma once

#include <QLabel>
#include <string>
#include <string_view>

#include "platform/FontNameSetting.h"
#include "platform/TControl.h"
#include "platform/graphics.h"

class TLabel : public QLabel, public TControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(Graphics::TColor FontColor READ FontColor WRITE SetFontColor)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // With AutoSize on (the default), the label takes the size its text needs, keeping its left
    // edge; a word-wrapped label first wraps its text within the width it was designed with.
    [[nodiscard]] bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    [[nodiscard]] QString FontName() const { return fontName_.Get(*this); }
    void SetFontName(const QString& family) { fontName_.Set(*this, family); }
    [[nodiscard]] int FontHeight() const { return -font().pixelSize(); }
    void SetFontHeight(int height) { Graphics::SetFontHeight(*this, height); }
    [[nodiscard]] Graphics::TColor FontColor() const { return fontColor_; }
    void SetFontColor(Graphics::TColor color);

    // The caption as Windows-1253 bytes, the system's 8-bit code page: set decodes them (an
    // unassigned byte shows as U+FFFD), get encodes the shown text (a character outside the
    // code page gives "?"). Setting resizes the label when AutoSize is on. Never fails.
    [[nodiscard]] std::string Caption() const;
    void SetCaption(std::string_view windows1253);

    void Loaded() override;

    // Whether the label is a notification: one that its form's description hides.
    [[nodiscard]] bool Notification() const { return notification_; }

private:
    void AdjustBounds();

    bool autoSize_ = true;
    bool loaded_ = false;
    bool notification_ = false;
    int designedWidth_ = 0;
    Graphics::FontNameSetting fontName_;
    Graphics::TColor fontColor_ = Graphics::clWindowText;
};
