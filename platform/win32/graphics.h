// SPDX-License-Identifier: MIT
// Χρώματα (colours) as Windows draws the colours of the form descriptions.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/graphics.h"

namespace win32_graphics {

// The colour that `color` names, and a brush of it, which the caller does not delete.
[[nodiscard]] COLORREF ColorOf(Graphics::TColor color);
[[nodiscard]] HBRUSH BrushOf(Graphics::TColor color);

}  // namespace win32_graphics
