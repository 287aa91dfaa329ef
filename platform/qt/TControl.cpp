// SPDX-License-Identifier: MIT
// The settings that every control has, on its Qt widget.
#include <QString>

#include "platform/qt/graphics.h"
#include "platform/qt/qt_windows1253.h"
#include "platform/qt/widgets.h"

TControl::TControl(std::unique_ptr<Native> native) : native_(std::move(native)) {}

TControl::~TControl() = default;

void TControl::SetName(std::string_view name) {
    Widget(this)->setObjectName(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Widget(this)->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
    Widget(this)->setVisible(visible);
}

void TControl::SetFontName(std::string_view name) {
    Graphics::SetFontName(*Widget(this), DecodeWindows1253(name));
}

void TControl::SetFontHeight(int height) {
    Graphics::SetFontHeight(*Widget(this), height);
}

void TControl::SetFontColor(Graphics::TColor color) {
    Graphics::SetFontColor(*Widget(this), color);
}

void TControl::SetHint(std::string_view windows1253) {
    Widget(this)->setToolTip(DecodeWindows1253(windows1253));
}

void TControl::SetAccessibleName(std::string_view windows1253) {
    Widget(this)->setAccessibleName(DecodeWindows1253(windows1253));
}

void TControl::SetAccessibleDescription(std::string_view windows1253) {
    Widget(this)->setAccessibleDescription(DecodeWindows1253(windows1253));
}
