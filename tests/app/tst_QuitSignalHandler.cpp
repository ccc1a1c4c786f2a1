#include "app/QuitSignalHandler.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QSignalSpy>

#include <csignal>

namespace {

bool handledByDefault(int signal)
{
    struct sigaction current;
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

} // namespace

// The signal reaches the event loop instead of ending the process on the spot, unless the
// loop does not run yet; the whole start-to-exit path is covered by tst_StartUp with the
// emulated application.
class TstQuitSignalHandler : public QObject
{
    Q_OBJECT

private slots:
    void signalReachesTheEventLoopOnce_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalReachesTheEventLoopOnce()
    {
        QFETCH(int, signal);
        LogCapture log;
        QuitSignalHandler handler;
        QVERIFY(handler.isInstalled());
        for (int s : {SIGTERM, SIGINT, SIGHUP})
            QVERIFY(!handledByDefault(s));
        QSignalSpy requested(&handler, &QuitSignalHandler::quitRequested);
        QCOMPARE(::raise(signal), 0);
        QTRY_COMPARE_WITH_TIMEOUT(requested.size(), 1, 10000);
        QCOMPARE(requested.first().first().toInt(), signal);
        QVERIFY(log.contains("received, quitting"));
        // A second signal would end a hanging shut-down at once.
        for (int s : {SIGTERM, SIGINT, SIGHUP})
            QVERIFY(handledByDefault(s));
    }

    // Before the event loop runs (setEndsAtOnce) a signal ends the process at once, by the
    // signal itself, and says so; once the loop runs again it reaches the loop. The first is
    // this program started again (DECKHAND_TEST_ROLE "at once"), which ends there.
    void signalBeforeTheLoopEndsTheProcess_data() { signalReachesTheEventLoopOnce_data(); }

    void signalBeforeTheLoopEndsTheProcess()
    {
        QFETCH(int, signal);
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("at once")) {
            QuitSignalHandler handler;
            QVERIFY(handler.isInstalled());
            handler.setEndsAtOnce(true);
            ::raise(signal);
            QFAIL("the process lives on after the signal");
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        TestEnvironment::startAgain(child, QStringLiteral("at once"), {TestEnvironment::currentTestCase()});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray said = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, said.constData());
        QVERIFY2(said.contains("before the event loop ran: ending at once"), said.constData());

        // Handed back to the loop, the signal reaches it.
        QuitSignalHandler handler;
        handler.setEndsAtOnce(true);
        handler.setEndsAtOnce(false);
        QSignalSpy requested(&handler, &QuitSignalHandler::quitRequested);
        QCOMPARE(::raise(signal), 0);
        QTRY_COMPARE_WITH_TIMEOUT(requested.size(), 1, 10000);
        QCOMPARE(requested.first().first().toInt(), signal);
    }

    void goingAwayRestoresTheDefault()
    {
        {
            QuitSignalHandler handler;
            QVERIFY(handler.isInstalled());
            QVERIFY(!handledByDefault(SIGTERM));
        }
        for (int s : {SIGTERM, SIGINT, SIGHUP})
            QVERIFY(handledByDefault(s));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstQuitSignalHandler)
#include "tst_QuitSignalHandler.moc"
