// SPDX-License-Identifier: MIT
// The identifier checks: pure functions from a typed text to a verdict on
// whether it is a well-formed AFM, AMKA or Greek IBAN, with the text and
// number primitives and the calendar test they share. C++ standard library
// only; no state, no allocation except when building an error message.
// CheckAfm("123456783") is true; CheckAmka("A1018012342") throws
// EConvertError "'A1' is not a valid integer value".
#pragma once

#include "checks/EConvertError.h"
#include "checks/afm.h"
#include "checks/amka.h"
#include "checks/calendar.h"
#include "checks/exception_message.h"
#include "checks/iban.h"
#include "checks/primitives.h"
