// SPDX-License-Identifier: MIT
// Μήνυμα σφάλματος (error message): the text with which an EConvertError is shown, by the
// window's exception display and by the batch command alike, a Windows-1253 message as the bytes
// it is. ExceptionMessage("'' is not a valid integer value") ends in ".".
#pragma once

#include <string>
#include <string_view>

// Returns `message` with "." appended when its last byte sorts after "." (0x2E) in unsigned byte
// order, and `message` unchanged otherwise ("x" → "x.", "x." → "x.", "x!" → "x!"). An empty
// message stays empty. Works on the bytes, so Windows-1253 Greek letters (0xC1..) get the period.
namespace checks {

[[nodiscard]] std::string ExceptionMessage(std::string_view message);

}  // namespace checks
