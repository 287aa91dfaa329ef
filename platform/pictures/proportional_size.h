// SPDX-License-Identifier: MIT
// Αναλογική κλιμάκωση (proportional scaling): the size at which a picture box shows a picture
// that must fit the box with its proportions kept.
#pragma once

#include "platform/geometry.h"

// Returns the size of `picture` scaled down to fit `box`, proportions kept, never enlarged.
// A picture that fits is returned unchanged. A wider picture first takes the box's width and
// the height truncate(width × picture height / picture width), then, if that is too tall, the
// box's height and the matching truncated width; a square or taller picture starts from the
// height. Truncation is exact (integer arithmetic), so 1280 × 768 in 57 × 33 gives 55 × 33.
// An empty picture is returned unchanged.
[[nodiscard]] Size ProportionalSize(Size picture, Size box);
