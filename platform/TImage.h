// SPDX-License-Identifier: MIT
// Εικόνα (picture box): shows a JPEG or an uncompressed 24-bit BMP picture from the program's
// resources, scaled down in proportion when Proportional is on, drawn from its
// top-left corner, and clickable. Screen readers see a picture box as a graphic, or, once
// something listens to its clicks, as a button whose press action clicks it.
#pragma once

#include <QImage>
#include <QWidget>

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
    void SetProportional(bool proportional) noexcept;

    // The picture's own size; empty before loading or without a picture.
    [[nodiscard]] QSize PictureSize() const { return pictureSize_; }
    // The rectangle, within the box, in which the picture is drawn.
    [[nodiscard]] QRect PictureRect() const;

    // Decodes the picture at the size it is shown in the box as loaded: a JPEG whole with
    // libjpeg, then smooth scaled; a BMP with our own reader, which shrinks it as it reads. Throws
    // EFormError naming the picture when it is not among the resources, does not uncompress,
    // is neither, or cannot be read to its end.
    void Loaded() override;

    // Whether anything listens to OnClick, which makes the box a button to screen readers.
    [[nodiscard]] bool Clickable() const;

    // A left-button click, pressed and released within the box, or a screen reader's press.
    // What a handler throws goes to the exception display.
    void Click();

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString picture_;
    bool proportional_ = false;
    bool pressed_ = false;
    QSize pictureSize_;
    QImage shown_;  // the picture at the size it is drawn
};
