// SPDX-License-Identifier: MIT
// Εικόνα (picture box): shows a JPEG or an uncompressed 24-bit BMP picture from the program's
// resources, scaled down in proportion when Proportional is on, drawn from its top-left corner,
// and clickable. Screen readers see a picture box as a graphic named by its accessible name; on
// Qt, one that has an OnClick as a button whose press action clicks it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TControl.h"

struct Bitmap;

class TImage : public TControl {
public:
    explicit TImage(TForm& owner);

    // The picture's name among the program's resources ("resources/tick.jpg"); read when the
    // form is loaded.
    void SetPicture(std::string_view resource);
    void SetProportional(bool proportional);

    // Decodes the picture at the size it is shown in the box (see DecodePicture), as the form is
    // loaded and again when the backend changes that size with the screen's resolution. Throws
    // EFormError naming the picture when it is not among the resources or cannot be decoded.
    void Loaded() override;

    // A left-button click, pressed and released within the box, or a screen reader's press,
    // run through Fire.
    std::function<void()> OnClick;

private:
    // Defined by the backend: the picture's stream among the program's resources, read in place
    // or unpacked into `unpacked`, or none when it is not there (throws EFormError when it cannot
    // be unpacked); the box's size in pixels on screen; shows `shown` (throws EFormError when it
    // cannot).
    [[nodiscard]] std::optional<std::string_view> Resource(std::string& unpacked) const;
    [[nodiscard]] Size BoxSize() const;
    void ShowBitmap(const Bitmap& shown);

    std::string picture_;
    bool proportional_ = false;
};
