// SPDX-License-Identifier: MIT
#include "platform/TImage.h"

#include <QAccessibleWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <algorithm>
#include <string_view>

#include "platform/EFormError.h"
#include "platform/pictures/bitmap.h"
#include "platform/qt/accessible_factory.h"
#include "platform/qt/native.h"

namespace {

// What a screen reader sees of a picture box.
class AccessibleImage : public QAccessibleWidget {
public:
    explicit AccessibleImage(ImageWidget& image)
        : QAccessibleWidget(&image, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        return Image().Clickable() ? QAccessible::Button : QAccessible::Graphic;
    }

    QStringList actionNames() const override {
        return Image().Clickable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        if (action != pressAction() || !Image().Clickable() || !Image().isEnabled()) {
            return;
        }
        // Queued, so that the screen reader's request returns before the handler runs, which
        // may open a modal box or end the program.
        QMetaObject::invokeMethod(
            &Image(), [image = &Image()] { image->Click(); }, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ImageWidget& Image() const { return *static_cast<ImageWidget*>(widget()); }
};

}  // namespace

ImageWidget::ImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    InstallAccessibleFactory<ImageWidget, AccessibleImage>();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        Click();
    }
}

TImage::TImage(TForm& owner)
    : TControl(std::make_unique<Native>(new ImageWidget(*this, NativeOf(&owner)))) {}

std::optional<std::string_view> TImage::Resource(std::string& unpacked) const {
    const QResource resource(QStringLiteral(":/") + QString::fromStdString(picture_));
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

Size TImage::BoxSize() const {
    return Bounds().size;
}

void TImage::ShowBitmap(const Bitmap& shown) {
    ImageWidget& image = *NativeOf(this);
    // The pixels are 0xFFRRGGBB: Qt's RGB32.
    image.shown = QImage(shown.width, shown.height, QImage::Format_RGB32);
    for (int y = 0; y < shown.height; ++y) {
        std::copy_n(shown.pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width),
                    shown.width, reinterpret_cast<QRgb*>(image.shown.scanLine(y)));
    }
    image.update();
}
