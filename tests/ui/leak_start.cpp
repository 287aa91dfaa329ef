// SPDX-License-Identifier: MIT
// A program of the main window's shape that loses memory of its own before it ends, so that
// the sanitizer build can be seen to fail a leak of ours despite its suppressions.
#include <cstdlib>

#include "platform/TApplication.h"

namespace {

// Never inlined, so that no register or stack slot of main() still holds the pointer.
[[gnu::noinline]] void LoseMemory() {
    // A volatile write, so that the allocation cannot be left out.
    *static_cast<volatile char*>(std::malloc(1234)) = 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    LoseMemory();
    return 0;
}
