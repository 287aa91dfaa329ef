// SPDX-License-Identifier: MIT
// A replacement of the global operator new that counts its calls, for the
// programs that show the checks do not allocate (the allocation test and the
// benchmarks). Link counting_new.cpp into a program to use it.
#pragma once

namespace checks_test {

// The calls of the global operator new (any form) so far in this program.
[[nodiscard]] long NewCalls() noexcept;

}  // namespace checks_test
