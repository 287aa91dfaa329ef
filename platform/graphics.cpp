/*
 * Applies form colours and font settings to Qt widgets. System colours become palette roles, so
 * they follow the desktop's theme, while clRed is written into the widget's own palette.
 */
#include "platform/graphics.h"

#include <QPalette>
#include <QWidget>
#include <cstdlib>
#include <optional>

namespace Graphics {

namespace {

// The palette role of a system colour; none for a fixed colour.
std::optional<QPalette::ColorRole> SystemRole(TColor color) {
    // There is no default branch: clRed, and any value not listed, falls through to no role.
    switch (color) {
        case clBtnFace:
            return QPalette::Window;
        case clWindowText:
            return QPalette::WindowText;
        case clMenuHighlight:
            return QPalette::Highlight;
        case clRed:
            break;
    }
    return std::nullopt;
}

// The only fixed colour of the enumeration.
const QColor kRed(0xFF, 0x00, 0x00);

}  // namespace

void SetFontName(QWidget& widget, const QString& family) {
    QFont font = widget.font();
    font.setFamily(family);
    widget.setFont(font);
}

void SetFontHeight(QWidget& widget, int height) {
    // A height of 0 keeps the widget's current size. Otherwise the sign is ignored: −13 gives 13
    // pixels.
    if (height == 0) {
        return;
    }
    QFont font = widget.font();
    font.setPixelSize(std::abs(height));
    widget.setFont(font);
}

void SetFontColor(QWidget& widget, TColor color) {
    if (const auto role = SystemRole(color)) {
        widget.setForegroundRole(*role);
        return;
    }
    // Both WindowText and Text are set, so the colour shows both on labels and on text entries.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, kRed);
    palette.setColor(QPalette::Text, kRed);
    widget.setPalette(palette);
    widget.setForegroundRole(QPalette::WindowText);
}

void SetColor(QWidget& widget, TColor color) {
    if (const auto role = SystemRole(color)) {
        widget.setBackgroundRole(*role);
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, kRed);
    widget.setPalette(palette);
    widget.setBackgroundRole(QPalette::Window);
}

}  // namespace Graphics
