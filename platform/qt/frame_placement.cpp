// SPDX-License-Identifier: MIT
#include "platform/qt/frame_placement.h"

#include <algorithm>

namespace {

// The start of a span of `size` at `start`, moved the least to lie within [`low`, `low + room`).
int Fit(int start, int size, int low, int room) {
    if (size >= room) {
        return low;
    }
    return std::clamp(start, low, low + room - size);
}

}  // namespace

QPoint FramePlacement(QRect frame, QRect available) {
    if (available.isEmpty()) {
        return frame.topLeft();
    }
    return {Fit(frame.x(), frame.width(), available.x(), available.width()),
            Fit(frame.y(), frame.height(), available.y(), available.height())};
}
