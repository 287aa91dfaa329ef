// The identifier checks: pure functions from a typed text to a verdict on
// whether it is a well-formed AFM, AMKA or Greek IBAN, with the text and
// number primitives they share. C++ standard library only; no state, no
// allocation except when building an error message. Each check is a lenient
// positional rule under DigitsVerdict (verdict.h), which also asks for the
// text without its surrounding blanks to be ASCII digits that pass the rule.
#pragma once

#include "checks/afm.h"
#include "checks/amka.h"
#include "checks/calendar.h"
#include "checks/iban.h"
#include "checks/luhn.h"
#include "checks/mod97.h"
#include "checks/primitives.h"
#include "checks/verdict.h"
