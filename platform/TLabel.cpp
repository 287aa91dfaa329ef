#include "platform/TLabel.h"

#include <QAccessible>
#include <QFontMetrics>

#include "platform/qt_windows1253.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    // A caption may carry what the user typed: never interpret it as markup.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetFontColor(Graphics::TColor color) {
    fontColor_ = color;
    Graphics::SetFontColor(*this, color);
}

std::string TLabel::Caption() const {
    return EncodeWindows1253(text());
}

void TLabel::SetCaption(std::string_view windows1253) {
    setText(DecodeWindows1253(windows1253));
    AdjustBounds();
}

void TLabel::Loaded() {
    loaded_ = true;
    designedWidth_ = width();
    AdjustBounds();
}

void TLabel::setVisible(bool visible) {
    const bool appears = visible && isHidden() && window()->isVisible();
    QLabel::setVisible(visible);
    // QLabel announces a new caption even while hidden, when no screen reader speaks it, and
    // nothing when it is shown.
    if (appears && isVisible()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TLabel::AdjustBounds() {
    // Until the form is loaded, the font and the designed width are not final.
    if (!loaded_ || !autoSize_) {
        return;
    }
    const QFontMetrics metrics(font());
    if (wordWrap()) {
        const QRect lines = metrics.boundingRect(QRect(0, 0, designedWidth_, QWIDGETSIZE_MAX),
                                                 Qt::TextWordWrap | Qt::AlignHCenter, text());
        resize(lines.size());
    } else {
        resize(metrics.size(Qt::TextSingleLine, text()));
    }
}
