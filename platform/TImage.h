// Εικόνα (picture box): shows a JPEG or BMP picture from the program's resources, scaled down
// in proportion when Proportional is on, drawn from its top-left corner, and clickable. Screen
// readers see a picture box as a graphic, or, once something listens to its clicks, as a button
// whose press action clicks it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <string_view>

#include "platform/TControl.h"

class TImage : public QWidget, public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)

public:
    explicit TImage(QWidget* parent = nullptr);

    // The resource path of the picture (":/resources/tick.jpg"); read when the form is loaded.
    [[nodiscard]] QString Picture() const { return picture_; }
    void SetPicture(const QString& path) { picture_ = path; }

    [[nodiscard]] bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);

    // The picture's own size; empty before loading or without a picture.
    [[nodiscard]] QSize PictureSize() const { return pictureSize_; }
    // The rectangle, within the box, in which the picture is drawn.
    [[nodiscard]] QRect PictureRect() const;

    // Reads the picture: a JPEG with libjpeg, a BMP with our own reader. Throws EFormError
    // naming the picture when it is not among the resources or cannot be decoded.
    void Loaded() override;

    // Whether anything listens to Clicked, which makes the box a button to screen readers.
    [[nodiscard]] bool Clickable() const;

signals:
    // A left-button click, pressed and released within the box, or a screen reader's press.
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ScalePicture();

    QString picture_;
    bool proportional_ = false;
    bool pressed_ = false;
    QSize pictureSize_;
    // A BMP is kept as its file, viewed in place in the resources, compressed or not, and
    // decoded at the shown size; a JPEG, small, is kept decoded.
    std::string_view zlibBmp_;
    QByteArray bmp_;
    QImage jpeg_;
    QImage shown_;  // the picture at the size it is drawn, made once rather than on every paint
};
