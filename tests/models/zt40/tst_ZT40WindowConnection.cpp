// The ZT40 window's connection life cycle end to end, through the device connector and
// against the emulated ZT40: the frames of connecting and of a fresh load, the page each
// authentication answer selects, and the loading indicator.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/WorkspaceSubject.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QStackedWidget>

using namespace ZT40WindowFixture;

class TstZT40WindowConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(); }

    // Authentication first; after the answer the stored state goes out between the two
    // load brackets, then the full-state request and the first heart beat.
    void connectingWritesAuthThenFreshLoad()
    {
        Connection connection(2);
        QVERIFY(connection.connect());
        QTRY_VERIFY_WITH_TIMEOUT(countAddress(connection.device, HeartBeatAddress) >= 1, 15000);

        const QList<EmulatedDevice::Frame> list = frames(connection.device);
        QVERIFY(!list.isEmpty());
        QCOMPARE(list.first().address, AuthAddress);
        QCOMPARE(list.first().value, 1);
        const int open = indexOfFrame(list, SyncBracketAddress, 1);
        const int close = indexOfFrame(list, SyncBracketAddress, 0, open);
        const int sync = indexOfFrame(list, NeedSyncAddress, 1, close);
        const int beat = indexOfFrame(list, HeartBeatAddress, 1, sync);
        QVERIFY2(open > 0 && close > open + 1 && sync > close && beat > sync,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(open).arg(close).arg(sync).arg(beat)));
        // Nothing but the authentication comes before the answer.
        for (int i = 0; i < open; ++i)
            QCOMPARE(list.at(i).address, AuthAddress);
    }

    void answerSelectsPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("observed"); // the workspace store serves the page

        QTest::newRow("factory") << -1 << int(MainWindow_ZT40::PageFcty) << false;
        QTest::newRow("mode 1") << 1 << int(MainWindow_ZT40::PageProf) << true;
        QTest::newRow("mode 2") << 2 << int(MainWindow_ZT40::PageProf) << true;
        QTest::newRow("HiFi") << 3 << int(MainWindow_ZT40::PageHiFi) << false;
    }

    void answerSelectsPage()
    {
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(bool, observed);

        resetEachTest(QStringLiteral("1.5"));
        Connection connection(mode);
        QVERIFY(connection.connect());
        MainWindow_ZT40* window = connection.window();
        QCOMPARE(window->currentPage(), page);
        QCOMPARE(window->form()->stackedWidget->currentIndex(), page);
        // Every page asks the device for its full state.
        QTRY_COMPARE_WITH_TIMEOUT(valuesAt(connection.device, NeedSyncAddress), QList<qint32>{1}, 15000);

        WorkspaceSubject& store = WorkspaceSubject::instance();
        if (observed) {
            QVERIFY(!window->observersProf().isEmpty());
            QVERIFY(store.observers() == window->observersProf());
            QCOMPARE(store.filePrefix(), QStringLiteral("ZT40_Prof_"));
        } else {
            QVERIFY(store.observers().isEmpty());
        }

        if (page == MainWindow_ZT40::PageFcty) {
            QCOMPARE(window->size(), QSize(1650, 967));
            QCOMPARE(window->minimumSize(), window->maximumSize());
            connection.watch();
            window->form()->PageFctyPushButton1->click();
            QCOMPARE(connection.reports().value(0),
                     (Triple{QStringLiteral("ZT40"), QStringLiteral("UpdateFirmware"), QString()}));
        }
    }
};

DECKHAND_TEST_MAIN(TstZT40WindowConnection)
#include "tst_ZT40WindowConnection.moc"
