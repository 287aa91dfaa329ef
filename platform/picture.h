// SPDX-License-Identifier: MIT
// Εικόνες (pictures): the picture boxes' JPEG and BMP pictures decoded at the size they are
// shown, by one rule for every backend, so that each shows the same pixels.
//
// Example: the exit sign, a 1280 × 768 BMP, in a 57 × 33 box with Proportional on:
//     const Bitmap shown = DecodePicture(bytes, {57, 33}, true);  // 55 × 33 pixels
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/EFormError.h"
#include "platform/geometry.h"

// Pixels as 0xFFRRGGBB, row after row from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    [[nodiscard]] Size GetSize() const { return {width, height}; }
    [[nodiscard]] std::uint32_t Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Shrinks the picture of `picture` size whose rows of 24-bit pixels, stored blue, green, red,
// start at `rows`, `stride` bytes apart, the top row first (the bottom row first when
// `bottomUp`), to `size`, no larger than the picture in either direction: each pixel is the mean
// of the picture's pixels that fall into it (a box filter), so shrinking keeps thin lines
// visible. Rows are read once, in the order stored. An empty `size` gives an empty bitmap.
[[nodiscard]] Bitmap ShrinkRows(const unsigned char* rows, std::size_t stride, Size picture,
                                bool bottomUp, Size size);

// The size of the JPEG or BMP picture `stream`. Throws EFormError when it is neither, or is
// damaged as DecodeJpeg or BmpSize tell.
[[nodiscard]] Size PictureSize(std::string_view stream);

// Decodes the JPEG or BMP picture `stream` for a box of size `box`: at ProportionalSize when
// `proportional`, else at its own size, which the box clips. Throws EFormError as PictureSize does.
[[nodiscard]] Bitmap DecodePicture(std::string_view stream, Size box, bool proportional);

// The error of a picture box whose picture, `name` among the program's resources, cannot be
// shown for `reason`: "picture resources/tick.jpg: Premature end of JPEG file".
[[nodiscard]] EFormError PictureError(std::string_view name, std::string_view reason);

// The reason for a picture that is not among the program's resources.
inline constexpr std::string_view kNotAmongResources = "not found among the program's resources";
