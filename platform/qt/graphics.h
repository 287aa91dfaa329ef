// SPDX-License-Identifier: MIT
// Χρώματα και γραμματοσειρές (colours and fonts) on Qt's widgets: the font and colour settings
// of forms and controls.
#pragma once

#include <QString>

#include "platform/graphics.h"

class QWidget;

namespace qt_graphics {

// Sets the family of `widget`'s own font: `family` when it is installed, else its first installed
// substitute among Qt's font substitutions (see TApplication), else `family` still. Never fails.
void SetFontName(QWidget& widget, const QString& family);

// Sets the size of `widget`'s own font from a font height at 96 pixels per inch: a negative
// height -n is a character height of n pixels (Qt's pixel size), a positive one a cell height,
// taken as the pixel size too. Zero leaves the size as inherited. Never fails.
void SetFontHeight(QWidget& widget, int height);

// Draws `widget`'s text in `color`: a system colour becomes the widget's foreground role, clRed
// sets the text roles of the widget's palette. Never fails.
void SetFontColor(QWidget& widget, Graphics::TColor color);

// Fills `widget`'s background with `color`, as SetFontColor does for the text. Never fails.
void SetColor(QWidget& widget, Graphics::TColor color);

}  // namespace qt_graphics
