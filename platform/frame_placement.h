// SPDX-License-Identifier: MIT
// Πλαίσιο στην οθόνη (frame on screen): where a window's frame goes so that the user sees all of
// it, with its close box, on a screen smaller than the one it was designed on.
#pragma once

#include "platform/geometry.h"

// Returns the top-left corner for `frame` within `available`, the part of the screen that windows
// may take. Where `frame` lies wholly inside `available`, its own top-left; otherwise the nearest
// position at which it does, moving each direction on its own. In a direction in which `frame` is
// larger than `available`, it goes to the top or left edge of `available`, so that the title bar
// and the top-left of the window stay in view. An empty `available` leaves `frame` where it is.
[[nodiscard]] Point FramePlacement(Rect frame, Rect available);
