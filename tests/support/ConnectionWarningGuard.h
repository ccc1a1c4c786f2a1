#pragma once

#include <QString>
#include <QtGlobal>

class QObject;

// Fails a test program on Qt's warnings about a connection that was not made or not
// undone ("No such signal", "No such slot", "invalid nullptr parameter", "Cannot
// connect", "Parentheses expected", "Cannot queue arguments" ...): a connection by name
// that no longer matches is otherwise only a line in the log. run() takes the place of
// QTest::qExec: while the test functions run, its handler sits in front of the test
// framework's, passes every message on, and marks the current test function failed for
// each such warning; the program's result counts them as failures as well, wherever they
// came from (another thread, between test functions).
//
// A handler installed by a test on top of it (LogCapture) hands such warnings back here.
class ConnectionWarningGuard
{
public:
    static int run(QObject* testObject, int argc, char* argv[]);

    // Whether the message is such a warning.
    static bool isConnectionWarning(QtMsgType type, const QMessageLogContext& context, const QString& message);

    // Records the warning, and fails the test function running on this thread if any.
    static void report(const QMessageLogContext& context, const QString& message);

    // The warnings recorded so far in this process.
    static int count();
};
