#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QProcess;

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

    // Starts this test program again as child, in this process's world and working folder,
    // with DECKHAND_TEST_ROLE set to role and the variables of more; the arguments are handed
    // over as they are (such as currentTestCase(), to run the current row alone). The
    // child's channel mode is set by the caller beforehand.
    static void startAgain(QProcess& child, const QString& role, const QStringList& arguments = {},
                           const QHash<QString, QString>& more = {});
    // Runs the current test function (and row) again in such a child, in the role named,
    // with the variables of more, and waits for it (four minutes at most); true once it has
    // ended well. What it said is shown where it did not.
    static bool passesAgain(const QString& role, const QHash<QString, QString>& more = {});
    // The running test function and, where it has one, its row: "function:row".
    static QString currentTestCase();

private:
    QString mRoot;
};
