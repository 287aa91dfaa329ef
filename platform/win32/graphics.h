// SPDX-License-Identifier: MIT
// Χρώματα (colours) as Windows draws the colours of the form descriptions.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/graphics.h"

namespace win32_graphics {

// A brush of the colour that `color` names, which the caller does not delete; a system colour's
// follows the theme.
[[nodiscard]] HBRUSH BrushOf(Graphics::TColor color);

}  // namespace win32_graphics
