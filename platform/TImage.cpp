#include "platform/TImage.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <string_view>

#include "platform/EFormError.h"
#include "platform/JpegDecoder.h"
#include "platform/ProportionalSize.h"

namespace {

QImage Decode(const QByteArray& data) {
    const std::string_view bytes(data.constData(), static_cast<std::size_t>(data.size()));
    if (bytes.starts_with("\xFF\xD8")) {
        return DecodeJpeg(bytes);
    }
    if (bytes.starts_with("BM")) {
        QImage image = QImage::fromData(data, "BMP");
        if (image.isNull()) {
            throw EFormError("the BMP picture cannot be decoded");
        }
        return image;
    }
    throw EFormError("neither a JPEG nor a BMP picture");
}

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetProportional(bool proportional) {
    proportional_ = proportional;
    ScalePicture();
}

QRect TImage::PictureRect() const {
    return {QPoint(0, 0), proportional_ ? ProportionalSize(image_.size(), size()) : image_.size()};
}

void TImage::Loaded() {
    if (picture_.isEmpty()) {
        return;
    }
    QFile file(picture_);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFormError("picture " + picture_.toStdString() + ": " +
                         file.errorString().toStdString());
    }
    try {
        image_ = Decode(file.readAll());
    } catch (const EFormError& error) {
        throw EFormError("picture " + picture_.toStdString() + ": " + error.what());
    }
    ScalePicture();
}

void TImage::ScalePicture() {
    const QRect rect = PictureRect();
    shown_ = rect.size() == image_.size()
                 ? image_
                 : image_.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown_);
}

void TImage::resizeEvent(QResizeEvent*) {
    ScalePicture();
}

void TImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit Clicked();
    }
}
