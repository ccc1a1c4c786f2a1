#include "support/ConnectionWarningGuard.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {
QMutex gMutex;
QStringList gWarnings;
// The handler the guard sits in front of. Any thread may log while run() installs or
// removes the guard.
std::atomic<QtMessageHandler> gNext{nullptr};

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (const QtMessageHandler next = gNext.load())
        next(type, context, message);
    if (ConnectionWarningGuard::isConnectionWarning(type, context, message))
        ConnectionWarningGuard::report(context, message);
}
} // namespace

bool ConnectionWarningGuard::isConnectionWarning(QtMsgType type, const QMessageLogContext& context,
                                                 const QString& message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return false;
    if (context.category && std::strcmp(context.category, "qt.core.qobject.connect") == 0)
        return true;
    return message.startsWith(QLatin1String("QObject::connect")) ||
           message.startsWith(QLatin1String("QObject::disconnect")) ||
           message.startsWith(QLatin1String("QMetaObject::invokeMethod: No such method"));
}

void ConnectionWarningGuard::report(const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&gMutex);
        gWarnings.append(message);
    }
    // The test framework's results belong to the thread that runs the test functions.
    if (QTest::currentTestFunction() && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        const QByteArray text = "Connection warning: " + message.toLocal8Bit();
        QTest::qFail(text.constData(), context.file ? context.file : __FILE__, context.file ? context.line : __LINE__);
    }
}

int ConnectionWarningGuard::count()
{
    QMutexLocker lock(&gMutex);
    return int(gWarnings.size());
}

int ConnectionWarningGuard::run(QObject* testObject, int argc, char* argv[])
{
    // The same steps as QTest::qExec, with the guard installed once the framework's own
    // handler is.
    QTest::qInit(testObject, argc, argv);
    gNext.store(qInstallMessageHandler(handler));
    int result = QTest::qRun();
    // gNext stays: a message another thread is logging through the guard just now still
    // reaches the handler it sits in front of.
    qInstallMessageHandler(gNext.load());
    QTest::qCleanup();

    QStringList warnings;
    {
        // A list of its own: a late warning from another thread may still be added.
        QMutexLocker lock(&gMutex);
        warnings = QStringList(gWarnings.cbegin(), gWarnings.cend());
    }
    if (!warnings.isEmpty()) {
        std::fprintf(stderr, "FAIL! %d connection warning(s) in this test program:\n", int(warnings.size()));
        for (const QString& warning : std::as_const(warnings))
            std::fprintf(stderr, "  %s\n", qPrintable(warning));
        std::fflush(stderr);
        if (result == 0)
            result = 1;
    }
    return result;
}
