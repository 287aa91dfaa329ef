// SPDX-License-Identifier: MIT
// Χρώματα και γραμματοσειρές (colours and fonts) of the form descriptions: the named colours and
// the font settings that forms and controls take from their description.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace Graphics {
Q_NAMESPACE

// A colour as a form description names it. The system colours follow the palette, so they
// change with the desktop's theme; clRed is a fixed colour.
enum TColor {
    clBtnFace,        // the face of windows and buttons: palette Window and Button
    clWindowText,     // text on a window: palette WindowText
    clMenuHighlight,  // the highlight of a selected menu item: palette Highlight
    clRed,            // #FF0000
};
Q_ENUM_NS(TColor)

// Sets the family of `widget`'s own font: `family` when it is installed, else its first installed
// substitute among Qt's font substitutions (see TApplication), else `family` still. Never fails.
void SetFontName(QWidget& widget, const QString& family);

// Sets the size of `widget`'s own font from a font height at 96 pixels per inch: a negative
// height -n is a character height of n pixels (Qt's pixel size), a positive one a cell height,
// taken as the pixel size too. Zero leaves the size as inherited. Never fails.
void SetFontHeight(QWidget& widget, int height);

// Draws `widget`'s text in `color`: a system colour becomes the widget's foreground role, clRed
// sets the text roles of the widget's palette. Never fails.
void SetFontColor(QWidget& widget, TColor color);

// Fills `widget`'s background with `color`, as SetFontColor does for the text. Never fails.
void SetColor(QWidget& widget, TColor color);

}  // namespace Graphics
