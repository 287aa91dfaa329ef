// SPDX-License-Identifier: MIT
#include "platform/frame_placement.h"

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

Point FramePlacement(Rect frame, Rect available) {
    if (available.size.Empty()) {
        return frame.at;
    }
    return {Fit(frame.at.x, frame.size.width, available.at.x, available.size.width),
            Fit(frame.at.y, frame.size.height, available.at.y, available.size.height)};
}
