// SPDX-License-Identifier: MIT
#include "platform/TLabel.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "platform/accessible_factory.h"
#include "platform/qt_windows1253.h"

namespace {

// What a screen reader sees of a label: its caption, as static text or, for a notification, as
// a notification. Orca 43 drops the showing and name changes of static text; it speaks a
// notification that comes into view, each time it does.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(TLabel& label) : QAccessibleWidget(&label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return Label().Notification() ? QAccessible::Notification : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Label().accessibleName().isEmpty()) {
            return Label().text();
        }
        return QAccessibleWidget::text(kind);
    }

private:
    TLabel& Label() const { return *static_cast<TLabel*>(widget()); }
};

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    // A caption may carry what the user typed: never interpret it as markup.
    setTextFormat(Qt::PlainText);
    InstallAccessibleFactory<TLabel, AccessibleLabel>();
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
    notification_ = isHidden();
    designedWidth_ = width();
    AdjustBounds();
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
