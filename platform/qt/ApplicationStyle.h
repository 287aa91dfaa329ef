// SPDX-License-Identifier: MIT
// Στυλ εφαρμογής (application style): the application's style with the platform's tooltip timing,
// and one icon for each of the style's standard pictures.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <map>

class ApplicationStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    // Gives a widget that has a tooltip, but no duration of its own,
    // kHintHidePause. Qt polishes
    // a window's widgets before it first shows them.
    void polish(QWidget* widget) override;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

    // The same icon each time a standard picture is asked for without a style option. Qt caches
    // the pixmaps drawn from an icon under that icon's identity, so a new icon for every error
    // box and its OK button would add entries to that cache until its limit of megabytes.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;

private:
    mutable std::map<StandardPixmap, QIcon> icons_;
};
