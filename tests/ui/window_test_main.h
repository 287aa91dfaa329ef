// The entry point of a test of the main window: the application and Form1 as the program makes
// them, then the test class's cases, as QTEST_MAIN runs them.
#pragma once

#include <QtTest>

#include "platform/TApplication.h"
#include "ui/Unit1.h"

#define ELEGXOI_WINDOW_TEST_MAIN(TestClass)     \
    int main(int argc, char* argv[]) {          \
        TApplication application(argc, argv);   \
        Application->CreateForm(Form1);         \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
