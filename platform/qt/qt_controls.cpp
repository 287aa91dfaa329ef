// SPDX-License-Identifier: MIT
// The Qt backend's controls: each hook on the widget of its kind.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>
#include <algorithm>

#include "platform/EFormError.h"
#include "platform/pictures/bitmap.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/graphics.h"
#include "platform/qt/native.h"

namespace {

template <class Widget>
Widget& As(Native* control) {
    return static_cast<Widget&>(*control->widget);
}

}  // namespace

Native* QtBackend::Create(ControlKind kind, Native* form, NativeEvents& events) {
    QWidget* parent = form != nullptr ? form->widget.get() : nullptr;
    QWidget* made = nullptr;
    switch (kind) {
        case ControlKind::Form:
            made = new FormWidget(events);
            break;
        case ControlKind::Label:
            made = new LabelWidget(events, parent);
            break;
        case ControlKind::Edit:
            made = new EditWidget(events, parent);
            break;
        case ControlKind::Button:
            made = new ButtonWidget(events, parent);
            break;
        case ControlKind::Image:
            made = new ImageWidget(events, parent);
            break;
        case ControlKind::ProgressBar:
            made = new QProgressBar(parent);
            break;
    }
    return new Native{kind, std::unique_ptr<QWidget>(made)};
}

void QtBackend::Destroy(Native* control) {
    delete control;
}

void QtBackend::SetName(Native* control, std::string_view name) {
    control->widget->setObjectName(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void QtBackend::Place(Native* control, Rect bounds) {
    control->widget->setGeometry(bounds.at.x, bounds.at.y, bounds.size.width, bounds.size.height);
}

// A window manager frames the client size: the outer size is not the program's to set.
void QtBackend::SizeForm(Native* form, Size client, Size) {
    form->widget->resize(client.width, client.height);
}

void QtBackend::SetText(Native* control, std::u16string_view text) {
    switch (control->kind) {
        case ControlKind::Form:
            control->widget->setWindowTitle(Q(text));
            break;
        case ControlKind::Label:
            As<QLabel>(control).setText(Q(text));
            break;
        case ControlKind::Button:
            As<QPushButton>(control).setText(Q(text));
            break;
        case ControlKind::Edit:
            As<QLineEdit>(control).setText(Q(text));
            break;
        case ControlKind::Image:
        case ControlKind::ProgressBar:
            break;
    }
}

std::u16string QtBackend::Text(Native* control) const {
    return As<QLineEdit>(control).text().toStdU16String();
}

void QtBackend::SetLayout(Native* control, bool wrap, bool centre) {
    if (control->kind == ControlKind::Button) {
        As<ButtonWidget>(control).setWordWrap(wrap);
        return;
    }
    auto& label = As<QLabel>(control);
    label.setWordWrap(wrap);
    label.setAlignment(centre ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
}

void QtBackend::SetFont(Native* control, const Font& font) {
    control->widget->setFont(qt_graphics::QtFont(font));
    qt_graphics::SetFontColor(*control->widget, font.color);
}

void QtBackend::SetColor(Native* form, Graphics::TColor color) {
    qt_graphics::SetColor(*form->widget, color);
}

void QtBackend::SetVisible(Native* control, bool visible) {
    control->widget->setVisible(visible);
}

void QtBackend::SetHint(Native* control, std::u16string_view hint) {
    control->widget->setToolTip(Q(hint));
}

void QtBackend::Focus(Native* control) {
    control->widget->setFocus(Qt::TabFocusReason);
}

void QtBackend::Press(Native* button) {
    As<QPushButton>(button).click();
}

void QtBackend::SetProgress(Native* bar, int position, int max) {
    auto& progress = As<QProgressBar>(bar);
    progress.setRange(0, max);
    progress.setValue(position);
}

Size QtBackend::MeasureText(Native*, const Font& font, std::u16string_view text) const {
    const QSize size = QFontMetrics(qt_graphics::QtFont(font)).size(Qt::TextSingleLine, Q(text));
    return {size.width(), size.height()};
}

std::optional<std::string_view> QtBackend::Resource(std::string_view name,
                                                    std::string& unpacked) const {
    const QResource resource(QStringLiteral(":/") +
                             QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!resource.isValid()) {
        return std::nullopt;
    }
    // In place when stored uncompressed, as the program's pictures are.
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return std::string_view(reinterpret_cast<const char*>(resource.data()),
                                static_cast<std::size_t>(resource.size()));
    }
    unpacked = resource.uncompressedData().toStdString();
    if (unpacked.empty() && resource.size() > 0) {
        throw EFormError("compressed picture damaged");
    }
    return unpacked;
}

void QtBackend::ShowPicture(Native* image, const Bitmap& shown) {
    auto& widget = As<ImageWidget>(image);
    // The pixels are 0xFFRRGGBB: Qt's RGB32.
    widget.shown = QImage(shown.width, shown.height, QImage::Format_RGB32);
    for (int y = 0; y < shown.height; ++y) {
        std::copy_n(shown.pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width),
                    shown.width, reinterpret_cast<QRgb*>(widget.shown.scanLine(y)));
    }
    widget.update();
}

Size QtBackend::FrameSize(Native* form) const {
    const QRect frame = form->widget->frameGeometry();
    return {frame.width(), frame.height()};
}

Rect QtBackend::WorkArea(Native* form, Rect frame) const {
    const QScreen* screen = QGuiApplication::screenAt({frame.at.x, frame.at.y});
    if (screen == nullptr) {
        screen = form->widget->screen();
    }
    if (screen == nullptr) {
        return {};
    }
    const QRect area = screen->availableGeometry();
    return {{area.x(), area.y()}, {area.width(), area.height()}};
}

void QtBackend::MoveFrame(Native* form, Point at) {
    As<FormWidget>(form).MoveFrame({at.x, at.y});
}

void QtBackend::ShowForm(Native* form) {
    form->widget->show();
}
