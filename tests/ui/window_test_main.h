// SPDX-License-Identifier: MIT
// The entry point of a test of the main window: the application and Form1 as the program makes
// them, then the test class's cases, as QTEST_MAIN runs them; and the showing of Form1.
#pragma once

#include <QtTest>

#include "platform/TApplication.h"
#include "platform/qt/native.h"
#include "ui/Unit1.h"

// Shows Form1 and waits until it is on screen; false when there is no Form1 or it never shows.
[[nodiscard]] inline bool ShowForm1() {
    if (Form1 == nullptr) {
        return false;
    }
    NativeOf(Form1)->show();
    return QTest::qWaitForWindowExposed(NativeOf(Form1));
}

#define ELEGXOI_WINDOW_TEST_MAIN(TestClass)     \
    int main(int argc, char* argv[]) {          \
        TApplication application(argc, argv);   \
        Application->CreateForm(Form1);         \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
