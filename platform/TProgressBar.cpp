// SPDX-License-Identifier: MIT
#include "platform/TProgressBar.h"

#include <algorithm>

TProgressBar::TProgressBar(TControl& owner) : TControl(ControlKind::ProgressBar, owner) {
    // The backend shows the defaults, 0 of 100, from the start.
    backend_.SetProgress(native_, position_, max_);
}

void TProgressBar::SetMax(int max) {
    max_ = std::max(max, 1);
    // The position is clamped again against the new Max: a position of 80 becomes 50 after
    // SetMax(50).
    SetPosition(position_);
}

void TProgressBar::SetPosition(int position) {
    position_ = std::clamp(position, 0, max_);
    backend_.SetProgress(native_, position_, max_);
}
