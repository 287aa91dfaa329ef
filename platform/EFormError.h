// Σφάλμα περιγραφής φόρμας (form description error): a form description that is missing or
// malformed, or that does not match the form's members and handlers, or a picture in it that
// cannot be decoded. Raised while a form is built, before the message loop starts.
#pragma once

#include <stdexcept>

class EFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
