// SPDX-License-Identifier: MIT
// Πλαίσιο κειμένου (edit box): one line of text typed by the user.
#pragma once

#include <string>

#include "platform/TControl.h"

class TEdit : public TControl {
public:
    explicit TEdit(TControl& owner);

    // The text as Windows-1253 bytes, the system's 8-bit code page: one byte per character, a
    // character outside the code page (an emoji, a full-width digit, ...) as one "?", whatever
    // the system's own code page. The edit box is not changed. Never fails.
    [[nodiscard]] std::string Text() const;
};
