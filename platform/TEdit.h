// SPDX-License-Identifier: MIT
// Πλαίσιο κειμένου (edit box): one line of text typed by the user.
#pragma once

#include <QLineEdit>
#include <string>

#include "platform/FontNameSetting.h"
#include "platform/TControl.h"
#include "platform/graphics.h"

class TEdit : public QLineEdit, public TControl {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)

public:
    explicit TEdit(QWidget* parent = nullptr);

    [[nodiscard]] QString FontName() const { return fontName_.Get(*this); }
    void SetFontName(const QString& family) { fontName_.Set(*this, family); }
    [[nodiscard]] int FontHeight() const { return -font().pixelSize(); }
    void SetFontHeight(int height) { Graphics::SetFontHeight(*this, height); }

    // The text as Windows-1253 bytes, the system's 8-bit code page: one byte per character, a
    // character outside the code page (an emoji, a full-width digit, ...) as one "?". The edit
    // box is not changed. Never fails.
    [[nodiscard]] std::string Text() const;

private:
    Graphics::FontNameSetting fontName_;
};
