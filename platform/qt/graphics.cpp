// SPDX-License-Identifier: MIT
#include "platform/qt/graphics.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <optional>

namespace qt_graphics {

namespace {

// The palette role of a system colour; none for a fixed colour.
std::optional<QPalette::ColorRole> SystemRole(Graphics::TColor color) {
    switch (color) {
        case Graphics::clBtnFace:
            return QPalette::Window;
        case Graphics::clWindowText:
            return QPalette::WindowText;
        case Graphics::clMenuHighlight:
            return QPalette::Highlight;
        case Graphics::clRed:
            break;
    }
    return std::nullopt;
}

// The only fixed colour of the enumeration.
const QColor kRed(0xFF, 0x00, 0x00);

// `family` as the font database spells it, or a null string when it is not installed. The
// database lists a family that several foundries make once for each, as "family [foundry]".
QString ListedFamily(const QStringList& installed, const QString& family) {
    for (const QString& listed : installed) {
        if (listed.compare(family, Qt::CaseInsensitive) == 0 ||
            (listed.startsWith(family, Qt::CaseInsensitive) &&
             QStringView(listed).sliced(family.size()).startsWith(u" ["))) {
            return listed.left(family.size());
        }
    }
    return {};
}

// The family that Qt would draw `family` with: the family itself when installed, else its first
// installed substitute. Asking for that family by name spares Qt a search of fontconfig's
// fallbacks for the missing one, for each font size and script.
QString FindInstalledFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    if (!ListedFamily(installed, family).isNull()) {
        return family;
    }
    for (const QString& substitute : QFont::substitutes(family)) {
        if (QString listed = ListedFamily(installed, substitute); !listed.isNull()) {
            return listed;
        }
    }
    return family;
}

// Each family found once: every label's text is measured in its font several times.
QString InstalledFamily(const QString& family) {
    static std::map<QString, QString> found;
    auto [at, made] = found.try_emplace(family);
    if (made) {
        at->second = FindInstalledFamily(family);
    }
    return at->second;
}

}  // namespace

QFont QtFont(const Font& font) {
    QFont made = QApplication::font();
    if (!font.name.empty()) {
        made.setFamily(InstalledFamily(QString::fromStdU16String(font.name)));
    }
    if (font.height != 0) {
        made.setPixelSize(std::abs(font.height));
    }
    return made;
}

void SetFontColor(QWidget& widget, Graphics::TColor color) {
    if (const auto role = SystemRole(color)) {
        widget.setForegroundRole(*role);
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, kRed);
    palette.setColor(QPalette::Text, kRed);
    widget.setPalette(palette);
    widget.setForegroundRole(QPalette::WindowText);
}

void SetColor(QWidget& widget, Graphics::TColor color) {
    if (const auto role = SystemRole(color)) {
        widget.setBackgroundRole(*role);
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, kRed);
    widget.setPalette(palette);
    widget.setBackgroundRole(QPalette::Window);
}

}  // namespace qt_graphics
