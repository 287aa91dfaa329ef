// SPDX-License-Identifier: MIT
// Αποκωδικοποίηση JPEG (JPEG decoding) with libjpeg, for the picture boxes.
#pragma once

#include <string_view>

#include "platform/pictures/bitmap.h"

// The size of the JPEG stream `data`, read from its header. Throws EFormError as DecodeJpeg
// does for a damaged header.
[[nodiscard]] Size JpegSize(std::string_view data);

// Decodes the JPEG stream `data` whole, then shrinks it to `size` by ShrinkRows. Throws
// EFormError with libjpeg's own message ("Premature end of JPEG file", "Not a JPEG file: starts
// with 0x42 0x4d", ...) when the stream is corrupt, truncated or not a JPEG; libjpeg's warnings
// about damaged data count as errors, so a truncated stream never yields a half-grey picture.
[[nodiscard]] Bitmap DecodeJpeg(std::string_view data, Size size);
