#pragma once

// Shared entry of every test executable: isolates the process (see TestEnvironment)
// before the application object exists, then runs the test object, failing it on Qt's
// warnings about connections (see ConnectionWarningGuard). Tests of the device
// and services layers use DECKHAND_TEST_GUILESS_MAIN and need no Qt Gui or Widgets; the
// widget tests' main also registers the embedded resources (fonts, artwork, icons) and
// shortens the bound on device reads.
#include "support/ConnectionWarningGuard.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QtTest>

#ifdef QT_WIDGETS_LIB
#include "device/HidDevice.h"
#include "resources/ResourceLoader.h"

#include <QApplication>
#define DECKHAND_TEST_REGISTER_RESOURCES() ResourceLoader::init()
// A window or a strip bench stops its device's reader when it ends, and the reader of a
// quiet emulated device would hold each stop for the whole bound on reads (half a second):
// the widget tests shorten it. The device tests keep the product's own.
#define DECKHAND_TEST_SHORTEN_READS() HidDevice::setReadTimeout(20)
#else
#define DECKHAND_TEST_REGISTER_RESOURCES() ((void)0)
#define DECKHAND_TEST_SHORTEN_READS() ((void)0)
#endif

#define DECKHAND_TEST_MAIN_IMPL(TestObject, AppClass)         \
    int main(int argc, char* argv[])                           \
    {                                                          \
        TestEnvironment environment;                           \
        AppClass app(argc, argv);                              \
        DECKHAND_TEST_REGISTER_RESOURCES();                    \
        DECKHAND_TEST_SHORTEN_READS();                         \
        TestObject tc;                                         \
        QTEST_SET_MAIN_SOURCE_PATH                             \
        return ConnectionWarningGuard::run(&tc, argc, argv);   \
    }

#ifdef QT_WIDGETS_LIB
#define DECKHAND_TEST_MAIN(TestObject) DECKHAND_TEST_MAIN_IMPL(TestObject, QApplication)
#endif
#define DECKHAND_TEST_GUILESS_MAIN(TestObject) DECKHAND_TEST_MAIN_IMPL(TestObject, QCoreApplication)
