#pragma once

// Shared entry of every test executable: isolates the process (see TestEnvironment)
// before the application object exists, then runs the test object.
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QtTest>

#define DECKHAND_TEST_MAIN_IMPL(TestObject, AppClass)         \
    int main(int argc, char* argv[])                           \
    {                                                          \
        TestEnvironment environment;                           \
        AppClass app(argc, argv);                              \
        TestEnvironment::afterApplication();                   \
        TestObject tc;                                         \
        QTEST_SET_MAIN_SOURCE_PATH                             \
        return QTest::qExec(&tc, argc, argv);                  \
    }

#define DECKHAND_TEST_MAIN(TestObject) DECKHAND_TEST_MAIN_IMPL(TestObject, QApplication)
#define DECKHAND_TEST_GUILESS_MAIN(TestObject) DECKHAND_TEST_MAIN_IMPL(TestObject, QCoreApplication)
