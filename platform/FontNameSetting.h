// SPDX-License-Identifier: MIT
// Γραμματοσειρά ελέγχου (a control's font name): the FontName setting of forms and controls.
#pragma once

#include <QString>

class QWidget;

namespace Graphics {

// A control's FontName setting: the family as set, which the control's own font has only when
// it is installed (see SetFontName).
class FontNameSetting {
public:
    // The family as set; until it is, the family of `widget`'s font.
    [[nodiscard]] QString Get(const QWidget& widget) const;
    // Keeps `family` and sets it on `widget` with SetFontName. Never fails.
    void Set(QWidget& widget, const QString& family);

private:
    QString family_;
};

}  // namespace Graphics
