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

void Display(const std::exception& error) {
    if (InstalledDisplay()) {
        InstalledDisplay()(error);
    } else {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

}  // namespace

void TControl::SetBounds(int left, int top, int width, int height) {
    bounds_ = {{left, top}, {width, height}};
    ApplyBounds();
}

void TControl::SetExceptionDisplay(ExceptionDisplay display) {
    InstalledDisplay() = std::move(display);
}

void TControl::Fire(const std::function<void()>& handler) noexcept {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        Display(error);
    } catch (...) {
        Display(std::runtime_error("An exception of an unknown type left an event handler"));
    }
}
