// Στυλ υποδείξεων (hint style): the application's style with the platform's tooltip timing.
#pragma once

#include <QProxyStyle>

class HintStyle : public QProxyStyle {
    Q_OBJECT

public:
    // A tooltip shows after the pointer has rested this long on its control.
    static constexpr int kHintPause = 500;
    // A tooltip hides after showing this long, unless its control says otherwise.
    static constexpr int kHintHidePause = 2500;

    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
