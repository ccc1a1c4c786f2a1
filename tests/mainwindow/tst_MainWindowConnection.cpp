// The connection life cycle of the R75 window against the emulated device: opening,
// authentication, heart beat, page choice by device mode and the loading indicator.
#include "mainwindow/MainWindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/WorkspaceSubject.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "sections/FieldInputS1M1.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

using namespace MainWindowFixture;

namespace {

// A frame the emulated R75 stores and answers nothing to: a marker in the write log.
DeviceType1::FrameInfo markerFrame()
{
    DeviceType1::FrameInfo frame;
    frame.address = 0x0F01;
    frame.value = 1;
    frame.command1 = 0x01;
    frame.command2 = 0x01;
    frame.type = 0x20;
    return frame;
}

// The authentication requests (A), heart beats (B) and markers (M) written to the device, in
// order, with the times the device recorded the beats at.
struct BeatLog
{
    QString sequence;
    QList<int> beatPositions; // of each beat in sequence
    QList<qint64> beatTimesMs;
};

BeatLog beatLog(const FakeHid::Device& device)
{
    BeatLog log;
    const DeviceType1::FrameInfo marker = markerFrame();
    for (const EmulatedDevice::WrittenReport& record : device->writtenReportRecords()) {
        const auto frame = EmulatedDevice::decodeOutputReport(record.bytes);
        if (!frame)
            continue;
        if (frame->address == AuthAddress) {
            log.sequence += QLatin1Char('A');
        } else if (frame->address == HeartBeatAddress) {
            log.beatPositions.append(int(log.sequence.size()));
            log.beatTimesMs.append(
                std::chrono::duration_cast<std::chrono::milliseconds>(record.at.time_since_epoch()).count());
            log.sequence += QLatin1Char('B');
        } else if (frame->address == marker.address && frame->value == marker.value) {
            log.sequence += QLatin1Char('M');
        }
    }
    return log;
}

} // namespace

class TstMainWindowConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(QStringLiteral("1")); }

    void openWithoutDeviceShowsFactoryPage()
    {
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QCOMPARE(FakeHid::openCalls(), 201);
        QCOMPARE(triples(spy), QList<Triple>{success()});
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageFcty));
        QCOMPARE(window.form()->stackedWidget->currentIndex(), int(MainWindow_R75::PageFcty));
        QVERIFY(window.isVisible());
        QVERIFY(window.onlineTimer().isActive());
        QVERIFY(!window.heartBeatTimer().isActive());
        QVERIFY(!window.authTimer().isActive());
        // The driver lists no device: the presence check reports the loss on every tick.
        QVERIFY(spy.wait(10000));
        QCOMPARE(triples(spy).last(), (Triple{QString(), QStringLiteral("Disconnected"), QStringLiteral("1")}));
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.count(), 3);
    }

    void unansweredAuthFailsOnTenthTick()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setSilent(true);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        QSignalSpy settingsSpy(&AppSettingsSubject::instance(), &AppSettingsSubject::attributeChanged);
        QElapsedTimer clock;
        clock.start();
        window.openDevice();
        QVERIFY(window.authTimer().isActive());
        QCOMPARE(window.authTimer().interval(), 500);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(triples(spy), QList<Triple>{failed()});
        // Ten 500 ms ticks; coarse timers may fire up to 5 % early. A loaded machine may deliver
        // ticks late, so there is no upper bound: the count of requests below tells ten ticks.
        QVERIFY2(elapsed >= 4700, qPrintable(QString::number(elapsed)));
        // One request per tick, the tenth one included.
        QTRY_COMPARE(countAddress(device, AuthAddress), 10);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.authTimer().isActive());
        QCOMPARE(window.authTickCount(), 0);
        QVERIFY(settingsSpy.isEmpty()); // neither language nor scale applied
    }

    void modeSelectsPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("storedPage"); // 0: no "R75/PageID" stored
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("pageIdAfter");

        QTest::newRow("factory") << -1 << 4 << 1 << QString() << QString() << 4;
        QTest::newRow("mobile") << 1 << 4 << 2 << "./Workspace/R75/Mble"
                                << "R75_Mble_" << 4;
        QTest::newRow("live") << 2 << 3 << 3 << "./Workspace/R75/Live"
                              << "R75_Live_" << 3;
        QTest::newRow("live by default") << 2 << 0 << 3 << "./Workspace/R75/Live"
                                         << "R75_Live_" << 3;
        QTest::newRow("easy") << 2 << 4 << 4 << "./Workspace/R75/Tyro"
                              << "R75_Tyro_" << 4;
        QTest::newRow("pro audio") << 3 << 4 << 5 << "./Workspace/R75/Prof"
                                   << "R75_Prof_" << 4;
    }

    void modeSelectsPage()
    {
        QFETCH(int, mode);
        QFETCH(int, storedPage);
        QFETCH(int, page);
        QFETCH(QString, folder);
        QFETCH(QString, prefix);
        QFETCH(int, pageIdAfter);

        if (storedPage)
            AppSettings().setValue(QStringLiteral("R75/PageID"), storedPage);
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(mode);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        QCOMPARE(window.currentPage(), page);
        QCOMPARE(window.form()->stackedWidget->currentIndex(), page);
        QCOMPARE(AppSettings().value(QStringLiteral("R75/PageID")).toInt(), pageIdAfter);
        QVERIFY(window.isVisible());
        QCOMPARE(AppSettingsSubject::instance().mMainWindow.data(), &window);

        WorkspaceSubject& store = WorkspaceSubject::instance();
        if (!folder.isEmpty()) {
            QCOMPARE(store.model(), QStringLiteral("R75"));
            QCOMPARE(store.rootFolder(), folder);
            QCOMPARE(store.filePrefix(), prefix);
        }
        if (page == MainWindow_R75::PageTyro) {
            QVERIFY(QFileInfo::exists(store.workspacePath(QStringLiteral("configFile"))));
            QCOMPARE(AppSettings().value(QStringLiteral("R75/R75_Tyro_Workspace")).toString(),
                     QStringLiteral("configFile"));
        }

        // "NeedSync" follows the switch, once for each answer taken (see authSettled); its
        // answer ends with the loading-finished frame.
        QTRY_COMPARE(countAddress(device, NeedSyncAddress), countTriple(spy, success()));
        QVERIFY(addresses(device).indexOf(NeedSyncAddress) > addresses(device).indexOf(AuthAddress));
        QTRY_VERIFY(!window.loadingWindow().isVisible());

        // Mode -1 from the device itself: no poller, no heart beat, no presence check.
        QCOMPARE(window.heartBeatTimer().isActive(), mode != -1);
        QVERIFY(!window.onlineTimer().isActive());
    }

    void newAuthAnswerSwitchesAgain()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(1);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageMble));
        const int answers = countTriple(spy, success());
        QTRY_COMPARE(countAddress(device, NeedSyncAddress), answers);

        device->sendFrame(AuthAddress, 3);
        QTRY_COMPARE(countTriple(spy, success()), answers + 1);
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageProf));
        QCOMPARE(WorkspaceSubject::instance().filePrefix(), QStringLiteral("R75_Prof_"));
        QTRY_COMPARE(countAddress(device, NeedSyncAddress), answers + 1);
    }

    // The window asked twice before an answer came (a slow device, a loaded machine), and
    // the device answers each request in turn. The later answer belongs to the same
    // authentication: with the same mode it selects nothing again (which would load the
    // workspace again before the device's state came back); with another mode it is taken.
    // An answer that never comes is not awaited once the device has answered a heart beat:
    // the device's own authentication after that is taken.
    void answersToRequestsSentAgain_data()
    {
        QTest::addColumn<QList<int>>("answers"); // to the first two requests, in order
        QTest::addColumn<bool>("againLater");    // then the device authenticates by itself
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("taken");

        QTest::newRow("same mode") << QList<int>{1, 1} << false << int(MainWindow_R75::PageMble) << 1;
        QTest::newRow("another mode") << QList<int>{1, 3} << false << int(MainWindow_R75::PageProf) << 2;
        QTest::newRow("one answer lost, then the device's own")
            << QList<int>{1} << true << int(MainWindow_R75::PageMble) << 2;
    }

    void answersToRequestsSentAgain()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, againLater);
        QFETCH(int, page);
        QFETCH(int, taken);

        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setSilent(true);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(countAddress(device, AuthAddress) >= 2, 10000);
        device->setSilent(false);
        for (int mode : answers) {
            device->setAuthMode(mode);
            device->sendFrame(AuthAddress, mode);
        }
        // Every answer due has come, or the device has answered a heart beat after them.
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        if (againLater)
            device->sendFrame(AuthAddress, answers.last());
        QTRY_COMPARE_WITH_TIMEOUT(countTriple(spy, success()), taken, 10000);
        QCOMPARE(window.currentPage(), page);
        // One state request per answer taken.
        waitForMarker(window, device);
        QCOMPARE(countAddress(device, NeedSyncAddress), taken);
    }

    void settingsStoreForgetsADestroyedWindow()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        {
            MainWindow_R75 window;
            QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
            window.openDevice();
            QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
            QCOMPARE(AppSettingsSubject::instance().mMainWindow.data(), &window);
        }
        QVERIFY(AppSettingsSubject::instance().mMainWindow.isNull());
        QWidget* main = AppSettingsSubject::instance().mMainWindow;
        QVERIFY(!main);
    }

    void authAnswerZeroFailsWithoutLoading()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setSilent(true);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        device->sendFrame(AuthAddress, 0);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(triples(spy), QList<Triple>{failed()});
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageLive));
        QVERIFY(!window.loadingWindow().isVisible());
        QVERIFY(!window.isVisible());
        QVERIFY(!window.authTimer().isActive());
    }

    // A stored language the application has no texts for is applied as English: the
    // sections keep their titles, the panels their names, and English is what is stored.
    void unknownLanguageIsAppliedAsEnglish()
    {
        AppSettings().setValue(QStringLiteral("Language"), QStringLiteral("Klingon"));
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(2);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        QSignalSpy settingsSpy(&AppSettingsSubject::instance(), &AppSettingsSubject::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);

        QVERIFY(triples(settingsSpy).contains(
            Triple{QStringLiteral("AppSettings"), QStringLiteral("ModifyLanguage"), QStringLiteral("English")}));
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageLive));
        QCOMPARE(window.form()->PageLiveFieldInput->title(), QStringLiteral("Input"));
        QCOMPARE(window.livePage().effect->findChild<QLineEdit*>(QStringLiteral("lineEditCompress"))->text(),
                 QStringLiteral("Compressor"));
        QCOMPARE(AppSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
    }

    void heartBeatEveryTwoSecondsAndSettingsApplied()
    {
        AppSettings().setValue(QStringLiteral("Language"), QStringLiteral("Chinese"));
        AppSettings().setValue(QStringLiteral("ScaleFactor"), QStringLiteral("1.25"));
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(3);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        QSignalSpy settingsSpy(&AppSettingsSubject::instance(), &AppSettingsSubject::attributeChanged);
        // "Success" is the last step of taking an answer. A frame queued from inside that report
        // is written after everything the answer queued (the writer keeps the order) and before
        // any beat of the heart-beat timer, which cannot fire while the report runs.
        connect(&window, &MainWindow_Base::attributeChanged, &window,
                [&window](const QString&, const QString& attribute, const QString& value) {
                    if (attribute == QLatin1String("AuthResult") && value == QLatin1String("Success"))
                        window.device().sendFrame(markerFrame());
                });
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);

        // Language and scale were announced, the page chosen first.
        QList<Triple> announced = triples(settingsSpy);
        QVERIFY(announced.contains(
            Triple{QStringLiteral("AppSettings"), QStringLiteral("ModifyLanguage"), QStringLiteral("Chinese")}));
        QVERIFY(announced.contains(
            Triple{QStringLiteral("AppSettings"), QStringLiteral("ModifyScaleFactor"), QStringLiteral("1.25")}));
        QVERIFY(window.form()->PageFctyLabel->styleSheet().contains(QStringLiteral("FactoryNoticeCN.png")));
        QCOMPARE(window.height(), int(1.25 * 645));
        QVERIFY(window.heartBeatTimer().isActive());
        QCOMPARE(window.heartBeatTimer().interval(), 2000);

        // On a loaded machine the window may have asked more than once before it took the first
        // answer; each answer it takes sends a beat at once and starts the timer again. Wait for a
        // beat of the timer after the last answer's beat, however long authentication took.
        const int answers = countTriple(spy, success());
        QTRY_VERIFY_WITH_TIMEOUT(beatLog(device).sequence.count(QLatin1Char('M')) == answers &&
                                     beatLog(device).sequence.endsWith(QLatin1Char('B')),
                                 20000);
        const BeatLog log = beatLog(device);
        const QString& sequence = log.sequence;
        // Authentication first: no request follows a beat.
        QVERIFY2(sequence.lastIndexOf(QLatin1Char('A')) < sequence.indexOf(QLatin1Char('B')), qPrintable(sequence));
        // Each answer taken sent its beat at once: a beat comes right before each answer's marker.
        QVERIFY2(!sequence.startsWith(QLatin1Char('M')) && !sequence.contains(QLatin1String("AM")) &&
                     !sequence.contains(QLatin1String("MM")),
                 qPrintable(sequence));
        // Every other beat is the timer's: 2 s after the beat before it, timed between the two
        // writes. Coarse timers may fire 5 % early (1,900 ms) and a loaded machine may delay the
        // two writes unequally, hence the margin; a busy machine may deliver a beat late, so
        // there is no upper bound.
        int timerBeats = 0;
        for (int beat = 1; beat < log.beatPositions.size(); ++beat) {
            const int position = log.beatPositions.at(beat);
            if (position + 1 < sequence.size() && sequence.at(position + 1) == QLatin1Char('M'))
                continue; // an answer's beat
            ++timerBeats;
            const qint64 gap = log.beatTimesMs.at(beat) - log.beatTimesMs.at(beat - 1);
            QVERIFY2(gap >= 1600,
                     qPrintable(QStringLiteral("%1 ms before beat %2 in %3").arg(gap).arg(beat).arg(sequence)));
        }
        QVERIFY2(timerBeats >= 1, qPrintable(sequence));
    }

    void loadingWindowFollowsAuthAnswer()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setSilent(true);
        MainWindow_R75 window;
        window.openDevice();
        device->sendFrame(AuthAddress, 2);
        QTRY_VERIFY(window.loadingWindow().isVisible());
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageLive));
        const int side = int(0.12 * window.height());
        QCOMPARE(window.loadingWindow().geometry().size(), QSize(side, side));
        const QPoint centre = window.geometry().center();
        QCOMPARE(window.loadingWindow().geometry().topLeft(), QPoint(centre.x() - side / 2, centre.y() - side / 2));
        // Frames of unlisted blocks change nothing.
        device->sendFrame(0x7101, 5);
        device->sendFrame(0xF101, 5);
        device->sendFrame(LoadingDoneAddress, 0);
        QTRY_VERIFY(!window.loadingWindow().isVisible());
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageLive));
    }

    void loadingWindowHidesAfterTenSeconds()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setSilent(true);
        MainWindow_R75 window;
        window.openDevice();
        // The clock starts before the answer that shows the loading window: what it
        // measures is never shorter than the time the window was shown.
        QElapsedTimer clock;
        clock.start();
        device->sendFrame(AuthAddress, 1);
        QTRY_VERIFY(window.loadingWindow().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window.loadingWindow().isVisible(), 30000);
        QVERIFY2(clock.elapsed() >= 9400, qPrintable(QString::number(clock.elapsed())));
    }

    void lostDeviceReportsDisconnected()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        device->unplug();
        QTRY_COMPARE(countTriple(spy, (Triple{QString(), QStringLiteral("Disconnected"), QStringLiteral("1")})), 1);
    }
};

DECKHAND_TEST_MAIN(TstMainWindowConnection)
#include "tst_MainWindowConnection.moc"
