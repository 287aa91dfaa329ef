// SPDX-License-Identifier: MIT
// Εικόνα (picture box): shows a JPEG or an uncompressed 24-bit BMP picture from the program's
// resources, scaled down in proportion when Proportional is on, drawn from its top-left corner,
// and clickable. Screen readers see a picture box as a graphic named by its accessible name, and
// one that has an OnClick as a button whose press action clicks it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/TControl.h"

class TImage : public TControl {
public:
    explicit TImage(TControl& owner);

    // The picture's name among the program's resources ("resources/tick.jpg"); read when the
    // form is loaded.
    void SetPicture(std::string_view resource);
    void SetProportional(bool proportional);

    // Decodes the picture at the size it is shown in the box (see DecodePicture), as the form is
    // loaded and again when the resolution changes that size. Throws EFormError naming the
    // picture when it is not among the resources or cannot be decoded.
    void Loaded() override;

    // A left-button click, pressed and released within the box, or a screen reader's press,
    // run through Fire.
    std::function<void()> OnClick;

private:
    void Rescale() override;
    void Pressed(Point at) override;
    void Released(std::optional<Point> at) override;
    void Activated() override;

    std::string picture_;
    bool proportional_ = false;
    // A left-button press within the box that has not been released yet.
    bool pressed_ = false;
};
