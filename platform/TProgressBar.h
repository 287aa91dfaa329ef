// SPDX-License-Identifier: MIT
// Γραμμή προόδου (progress bar): how much of a piece of work is done, as a bar filled Position
// of Max; a progress bar to screen readers, which read its value.
#pragma once

#include "platform/TControl.h"

class TProgressBar : public TControl {
public:
    explicit TProgressBar(TControl& owner);

    // The position that fills the bar, 100 unless set; one below 1 is taken as 1. The position
    // is kept within it.
    void SetMax(int max);
    // Within 0..Max: a position outside is taken as the nearer end.
    void SetPosition(int position);

    [[nodiscard]] int Position() const { return position_; }
    [[nodiscard]] int Max() const { return max_; }

private:
    int position_ = 0;
    int max_ = 100;
};
