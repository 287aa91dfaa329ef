// SPDX-License-Identifier: MIT
// Αποκωδικοποίηση JPEG (JPEG decoding) with libjpeg, for the picture boxes.
#pragma once

#include <QImage>
#include <string_view>

// Decodes the JPEG stream `data` into an RGB image. Throws EFormError with libjpeg's own
// message ("Premature end of JPEG file", "Not a JPEG file: starts with 0x42 0x4d", ...) when the
// stream is corrupt, truncated or not a JPEG; libjpeg's warnings about damaged data count as
// errors, so a truncated stream never yields a half-grey picture.
[[nodiscard]] QImage DecodeJpeg(std::string_view data);
