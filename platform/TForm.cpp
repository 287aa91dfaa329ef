// SPDX-License-Identifier: MIT
#include "platform/TForm.h"

void TForm::Loaded() {
    MoveToDesignedPlace();
    for (const auto& control : controls_) {
        control->Loaded();
    }
}
