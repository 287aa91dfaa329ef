// SPDX-License-Identifier: MIT
#include "platform/pictures/proportional_size.h"

#include <cstdint>

namespace {

// truncate(value × numerator / denominator) for non-negative sizes, without rounding errors.
int Scale(int value, int numerator, int denominator) {
    return static_cast<int>(std::int64_t{value} * numerator / denominator);
}

}  // namespace

Size ProportionalSize(Size picture, Size box) {
    const int w = picture.width;
    const int h = picture.height;
    if (w <= 0 || h <= 0 || (w <= box.width && h <= box.height)) {
        return picture;
    }
    if (w > h) {
        const int height = Scale(box.width, h, w);
        if (height > box.height) {
            return {Scale(box.height, w, h), box.height};
        }
        return {box.width, height};
    }
    const int width = Scale(box.height, w, h);
    if (width > box.width) {
        return {box.width, Scale(box.width, h, w)};
    }
    return {width, box.height};
}
