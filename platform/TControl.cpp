// SPDX-License-Identifier: MIT
#include "platform/TControl.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

TControl::ExceptionDisplay& InstalledDisplay() {
    static TControl::ExceptionDisplay display;
    return display;
}

void Show(const std::exception& error) {
    if (InstalledDisplay()) {
        InstalledDisplay()(error);
    } else {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

}  // namespace

void TControl::SetExceptionDisplay(ExceptionDisplay display) {
    InstalledDisplay() = std::move(display);
}

void TControl::Fire(const std::function<void()>& emitEvent) noexcept {
    // The handlers run within the emission, connected directly, so what they throw is caught
    // here.
    try {
        emitEvent();
    } catch (const std::exception& error) {
        Show(error);
    } catch (...) {
        Show(std::runtime_error("An exception of an unknown type left an event handler"));
    }
}
