#pragma once

#include <QString>

// Gives one test process a private, empty world: HOME, the XDG folders, TMPDIR,
// XDG_RUNTIME_DIR (0700) and the working directory all point into a fresh temporary
// folder, created before the application object exists and removed afterwards. A
// process started with DECKHAND_TEST_SHARED_ROOT in its environment (a child of a test)
// keeps the environment it inherited instead.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // The private root folder of this test process.
    static QString root();

private:
    QString mRoot;
};
