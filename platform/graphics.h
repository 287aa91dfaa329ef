// SPDX-License-Identifier: MIT
// Χρώματα και στοίχιση (colours and alignment) as form descriptions name them.
#pragma once

namespace Graphics {

// A colour as a form description names it. The system colours follow the desktop's theme;
// clRed is a fixed colour, #FF0000.
enum TColor {
    clBtnFace,        // the face of windows and buttons
    clWindowText,     // text on a window
    clMenuHighlight,  // the highlight of a selected menu item
    clRed,
};

// How a label places its lines within its width.
enum TAlignment {
    taLeftJustify,
    taCenter,
};

}  // namespace Graphics
