// SPDX-License-Identifier: MIT
// Χρώματα και γραμματοσειρές (colours and fonts) on Qt's widgets: the font and colour settings
// of forms and controls.
#pragma once

#include <QFont>
#include <QString>

#include "platform/Backend.h"
#include "platform/graphics.h"

class QWidget;

namespace qt_graphics {

// The application's font with the family and size of `font`: the family when it is installed,
// else its first installed substitute among Qt's font substitutions (see QtBackend), else the
// family still; a height -n (a character height) or n (a cell height) as a pixel size of n. An
// empty name or a zero height keep the application's. Never fails.
[[nodiscard]] QFont QtFont(const Font& font);

// Draws `widget`'s text in `color`: a system colour becomes the widget's foreground role, clRed
// sets the text roles of the widget's palette. Never fails.
void SetFontColor(QWidget& widget, Graphics::TColor color);

// Fills `widget`'s background with `color`, as SetFontColor does for the text. Never fails.
void SetColor(QWidget& widget, Graphics::TColor color);

}  // namespace qt_graphics
