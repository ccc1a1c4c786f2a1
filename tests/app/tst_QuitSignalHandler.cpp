#include "app/QuitSignalHandler.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QSignalSpy>

#include <csignal>

namespace {

bool handledByDefault(int signal)
{
    struct sigaction current;
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

} // namespace

// The signal reaches the event loop instead of ending the process on the spot; the whole
// start-to-exit path is covered by tst_StartUp with the emulated application.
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
