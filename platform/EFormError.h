// SPDX-License-Identifier: MIT
// Σφάλμα φόρμας (form error): a setting of a form's description that a control cannot honour,
// such as a picture that cannot be decoded. Raised while a form is loaded, before the message
// loop starts.
#pragma once

#include <stdexcept>

class EFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
