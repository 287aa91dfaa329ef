// SPDX-License-Identifier: MIT
// Bitmap (decoded picture): the pixels of a picture at the size it is shown, and the box filter
// by which every decoder shrinks the rows it reads to that size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
