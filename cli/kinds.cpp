// SPDX-License-Identifier: MIT
#include "cli/kinds.h"

namespace cli {

namespace {

// In the order of Kind.
constexpr KindFacts kKinds[] = {
    {Kind::kAfm, "afm", "ΑΦΜ", 9, "EL", false, checks::Identifier::kAfm, checks::CheckAfm,
     checks::WhyNotAfm},
    {Kind::kAmka, "amka", "ΑΜΚΑ", 11, "", false, checks::Identifier::kAmka, checks::CheckAmka,
     checks::WhyNotAmka},
    {Kind::kIban, "iban", "IBAN", 25, "GR", true, checks::Identifier::kIban, checks::CheckIban,
     checks::WhyNotIban},
};

// FactsOf indexes kKinds by the enum's integer value, so each row must sit at its kind's position.
// These asserts stop the build if a row is moved or the enum is reordered.
static_assert(kKinds[static_cast<int>(Kind::kAfm)].kind == Kind::kAfm);
static_assert(kKinds[static_cast<int>(Kind::kAmka)].kind == Kind::kAmka);
static_assert(kKinds[static_cast<int>(Kind::kIban)].kind == Kind::kIban);

}  // namespace

// Returns a reference into the constant table, valid for the whole program. The table is only
// indexed, so nothing can throw.
const KindFacts& FactsOf(Kind kind) noexcept {
    return kKinds[static_cast<int>(kind)];
}

}  // namespace cli
