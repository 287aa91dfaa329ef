// SPDX-License-Identifier: MIT
#include "platform/TLabel.h"

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    ApplyStyle();
    AdjustSize();
}

void TLabel::SetAlignment(Graphics::TAlignment alignment) {
    alignment_ = alignment;
    ApplyStyle();
    AdjustSize();
}

void TLabel::SetCaption(std::string_view windows1253) {
    ShowCaption(windows1253);
    AdjustSize();
}

void TLabel::Loaded() {
    loaded_ = true;
    notification_ = !Visible();
    AdjustSize();
}

void TLabel::AdjustSize() {
    if (loaded_ && autoSize_) {
        FitText();
    }
}
