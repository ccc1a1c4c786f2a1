// The ZT40 window's connection life cycle end to end, through the device connector and
// against the emulated ZT40: the frames of connecting and of a fresh load, the page each
// authentication answer selects, and the loading indicator.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/WorkspaceSubject.h"
#include "dialogs/FileChoice.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "support/AppSettings.h"
#include "support/FileChoiceRecorder.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>

#include <atomic>
#include <set>
#include <thread>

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

    // A fresh workspace: the effects page stores its defaults and sends its whole state once,
    // inside the load brackets, in its own order (delay before reverb, the FX level last).
    void freshLoadSendsTheEffectsPageInOrder()
    {
        Connection connection(2);
        QVERIFY(connection.connect());
        // The page's workspace is loaded once, however many authentication requests the
        // window sent (see authSettled): a fresh one.
        QVERIFY(connection.waitSynced());

        const QList<EmulatedDevice::Frame> list = frames(connection.device);
        const int open = indexOfFrame(list, SyncBracketAddress, 1);
        const int close = indexOfFrame(list, SyncBracketAddress, 0, open);
        QVERIFY(open >= 0 && close > open);
        auto text = [](const EmulatedDevice::Frame& f) {
            return QStringLiteral("0x%1=%2").arg(f.address, 4, 16, QLatin1Char('0')).arg(f.value);
        };
        QStringList inside;
        for (int i = open + 1; i < close; ++i) {
            if ((list.at(i).address & 0xF000) == 0x8000)
                inside << text(list.at(i));
        }
        QCOMPARE(inside, (QStringList{"0x8101=0", "0x8105=0", "0x8201=0", "0x8205=0", "0x8505=0", "0x8507=4",
                                      "0x8502=0", "0x8506=0", "0x8503=0", "0x8508=0", "0x8304=0", "0x8601=1",
                                      "0x8603=0", "0x8602=4", "0x8604=0", "0x8605=0", "0x8303=0", "0x8301=0"}));
        // Nothing of the effects page goes out outside a load.
        QStringList outside;
        bool loading = false;
        for (const EmulatedDevice::Frame& f : list) {
            if (f.address == SyncBracketAddress)
                loading = f.value == 1;
            else if (!loading && (f.address & 0xF000) == 0x8000)
                outside << text(f);
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char(' '))));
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
        // Every page asks the device for its full state, once, however many authentication
        // requests the window sent before it took an answer (see authSettled).
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(window), 15000);
        // Whatever the window queued before this heart beat has been written once it arrives.
        const int beats = countAddress(connection.device, HeartBeatAddress);
        window->device().in_fieldSystem_attributeChanged(QStringLiteral("MainWindow"), QStringLiteral("HeartBeat"),
                                                         QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(countAddress(connection.device, HeartBeatAddress) > beats, 10000);
        QCOMPARE(valuesAt(connection.device, NeedSyncAddress), QList<qint32>{1});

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

    void factoryManualButtonChoosesFirmwareFile_data()
    {
        QTest::addColumn<QString>("answer");

        QTest::newRow("chosen") << "/media/stick/ZT40_FW_2.0.bin";
        QTest::newRow("cancelled") << "";
    }

    void factoryManualButtonChoosesFirmwareFile()
    {
        QFETCH(QString, answer);

        Connection connection(-1);
        QVERIFY(connection.connect());
        connection.watch();
        FileChoiceRecorder user({answer});
        connection.window()->form()->PageFctyPushButton2->click();
        QCOMPARE(user.asked.size(), 1);
        QCOMPARE(user.asked[0].caption, QStringLiteral("Select Firmware File"));
        QCOMPARE(user.asked[0].filter, QStringLiteral("ZT40_FW Files (ZT40_FW*.bin ZT40_FW*.zip)"));
        if (answer.isEmpty())
            QVERIFY(connection.reports().isEmpty());
        else
            QCOMPARE(connection.reports(), (QList<Triple>{{"ZT40", "UpdateFirmware", answer}}));
    }

    // The device goes while the user picks a file: the window ends meanwhile, and the
    // choice that comes back after it touches nothing.
    void deviceLostWhileChoosingFirmwareFile()
    {
        Connection connection(-1);
        QVERIFY(connection.connect());
        QPointer<MainWindow_ZT40> window = connection.window();
        connection.watch();
        bool ended = false;
        FileChoice::Override user([&](const FileChoice::Request&) {
            connection.device->unplug();
            ended = QTest::qWaitFor([&window] { return window.isNull(); }, 20000);
            return QStringLiteral("/media/stick/ZT40_FW_2.0.bin");
        });
        QTimer::singleShot(0, window, [window] { window->form()->PageFctyPushButton2->click(); });
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 30000);
        QVERIFY(ended);
        QVERIFY(!connection.reports().contains((Triple{"ZT40", "UpdateFirmware", "/media/stick/ZT40_FW_2.0.bin"})));
        QTRY_VERIFY(connection.connector->isVisible());
    }

    // The loading indicator follows any answer but failure, until the device reports its
    // state loaded or ten seconds have passed.
    void loadingFollowsTheAnswer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("loaded"); // the device reports the load finished

        QTest::newRow("Prof, loaded") << 2 << true;
        QTest::newRow("factory, loaded") << -1 << true;
        QTest::newRow("Prof, never loaded") << 2 << false;
    }

    void loadingFollowsTheAnswer()
    {
        QFETCH(int, mode);
        QFETCH(bool, loaded);

        Connection connection;
        connection.device->setSilent(true);
        QVERIFY(connection.start());
        MainWindow_ZT40* window = connection.window();
        QVERIFY(!window->loadingWindow().isVisible());
        QElapsedTimer clock;
        clock.start();
        connection.device->sendFrame(AuthAddress, mode);
        QVERIFY(connection.waitConnected());
        QVERIFY(window->loadingWindow().isVisible());
        if (loaded) {
            connection.device->sendFrame(LoadingDoneAddress, 1);
            QTRY_VERIFY_WITH_TIMEOUT(!window->loadingWindow().isVisible(), 5000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!window->loadingWindow().isVisible(), 30000);
            QVERIFY2(clock.elapsed() >= MainWindow_Base::LoadingTimeoutMs - 500, qPrintable(QString::number(clock.elapsed())));
        }
        QVERIFY(window->isVisible());
    }

    void failedAnswerEndsTheWindowWithoutLoading()
    {
        Connection connection;
        connection.device->setSilent(true);
        QVERIFY(connection.start());
        QPointer<MainWindow_ZT40> window = connection.window();
        connection.watch();
        connection.device->sendFrame(AuthAddress, 0);
        QTRY_COMPARE_WITH_TIMEOUT(countTriple(*connection.spy, failed()), 1, 10000);
        QVERIFY(!window || !window->loadingWindow().isVisible());
        QTRY_VERIFY(!window);
        QVERIFY(!connection.connector->mainWindow());
    }

    // The window's own keys changed on a disk without room even for the settings' lock (the
    // page a first start stores, the layout a scale announcement drops): the failure is told
    // once in the log, and the change is written once there is room.
    void rememberedKeysOnAFullDiskAreTold_data()
    {
        QTest::addColumn<bool>("firstStart");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // empty: the key is removed
        QTest::newRow("first start") << true << "ZT40/PageID"
                                     << "2";
        // On the factory page, where no layout writes the key again.
        QTest::newRow("scale announced again") << false << "ZT40/PageProfWidth" << QString();
    }

    void rememberedKeysOnAFullDiskAreTold()
    {
        QFETCH(bool, firstStart);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        std::unique_ptr<MainWindow_ZT40> window;
        if (!firstStart) {
            window = std::make_unique<MainWindow_ZT40>();
            window->setPage(MainWindow_ZT40::PageFcty);
            // Not the first announcement of the process: this one drops the layout.
            AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1"));
            AppSettingsSubject::setValue(key, 999);
        }
        // A write that succeeds: a failure before is no longer pending, so this one is told.
        QVERIFY(AppSettingsSubject::saveStore());
        const QString file = AppSettings().fileName();
        const QVariant before = WorkspaceFileReader(file).value(key);
        LogCapture log;
        {
            FullDisk disk;
            QVERIFY(disk.isFull());
            if (firstStart)
                window = std::make_unique<MainWindow_ZT40>();
            else
                AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1"));
            // The gathered write, made while the disk is full.
            QVERIFY(!AppSettingsSubject::saveStore());
        }
        QCOMPARE(log.warningsContaining(QStringLiteral("AppSettingsSubject //cannot save ") + file), 1);
        QCOMPARE(WorkspaceFileReader(file).value(key), before);
        QVERIFY(AppSettingsSubject::saveStore());
        const WorkspaceFileReader after(file);
        QCOMPARE(after.contains(key), !stored.isEmpty());
        if (!stored.isEmpty())
            QCOMPARE(after.value(key).toString(), stored);
    }

    // Whoever reads the settings while the Prof page is laid out finds no width other than
    // the one the window takes (1665 at the scale 1.5, held by its minimum width), never the
    // page's designed 1650 on its way there: a reader that saw the file in between may keep
    // that copy, as a rewrite of the same size within the same clock tick looks unchanged.
    void storedProfWidthIsOnlyTheOneTheWindowTakes()
    {
        resetEachTest(QStringLiteral("1.5"));
        MainWindow_ZT40 window;
        const QString key = QStringLiteral("ZT40/PageProfWidth");
        const QString path = AppSettings().fileName();
        std::atomic<bool> stop{false};
        std::set<QString> seen;
        std::thread reader([&] {
            const QRegularExpression width(QStringLiteral("PageProfWidth=(\\d+)"));
            while (!stop) {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QRegularExpressionMatch match = width.match(QString::fromUtf8(file.readAll()));
                if (match.hasMatch())
                    seen.insert(match.captured(1));
            }
        });
        bool written = true;
        for (int layout = 0; layout < 100; ++layout) {
            AppSettings().remove(key);
            window.setPage(MainWindow_ZT40::PageProf);
            // What the layout stored, written for the reader.
            written = AppSettings().sync() && written;
        }
        stop = true;
        reader.join();
        QVERIFY(written);
        QCOMPARE(window.width(), 1665);
        QCOMPARE(AppSettings().value(key).toInt(), 1665);
        QCOMPARE(QStringList(seen.begin(), seen.end()).join(QLatin1Char(' ')), QStringLiteral("1665"));
    }

    // A scale announcement after the first one of the process drops the remembered Prof
    // layout: the page is laid out with the defaults again.
    void scaleAnnouncementResetsTheProfLayout()
    {
        resetEachTest(QStringLiteral("1.5"));
        Connection connection;
        QVERIFY(connection.connect());
        MainWindow_ZT40* window = connection.window();
        QTRY_COMPARE(window->size(), QSize(1665, 967));
        AppSettings settings;
        QCOMPARE(settings.value(QStringLiteral("ZT40/PageID")).toInt(), 2);
        QTRY_COMPARE(settings.value(QStringLiteral("ZT40/PageProfWidth")).toInt(), 1665);
        QSplitter* splitter = window->form()->PageProfSplitterIE_MLO;
        const QByteArray defaultState = settings.value(QStringLiteral("ZT40/PageProfFactor1")).toByteArray();
        QVERIFY(!defaultState.isEmpty());
        QVERIFY(settings.contains(QStringLiteral("ZT40/PageProfFactor2")));

        // The user widens the window and moves a splitter.
        window->resize(1800, window->height());
        QTRY_COMPARE(settings.value(QStringLiteral("ZT40/PageProfWidth")).toInt(), 1800);
        splitter->setSizes({100, 1600});
        emit splitter->splitterMoved(100, 1);
        // Stored once the drag has rested.
        QTRY_VERIFY(settings.value(QStringLiteral("ZT40/PageProfFactor1")).toByteArray() != defaultState);
        const QByteArray moved = settings.value(QStringLiteral("ZT40/PageProfFactor1")).toByteArray();
        QCOMPARE(moved, splitter->saveState());

        // The eleven dialogs follow the scale: sizes in proportion.
        QCOMPARE(window->duckingWindow().size(), QSize(796, 624));
        QList<QWidget*> dialogs{&window->settingsDialog(), &window->duckingWindow(), &window->equalizerIn1(),
                                &window->equalizerIn2(),   &window->equalizerHp(),   &window->compressorIn1(),
                                &window->compressorIn2(),  &window->expanderIn1(),   &window->expanderIn2(),
                                &window->denoiseIn1(),     &window->denoiseIn2()};
        QList<QSize> before;
        for (QWidget* dialog : dialogs)
            before.append(dialog->size());

        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        // Stored again with the default proportions (405 : 800), not the moved ones.
        QVERIFY(settings.value(QStringLiteral("ZT40/PageProfFactor1")).toByteArray() != moved);
        QTRY_VERIFY(splitter->sizes().value(0) > 2 * 100);
        QTRY_COMPARE(settings.value(QStringLiteral("ZT40/PageProfWidth")).toInt(), 1665);
        QTRY_COMPARE(window->size(), QSize(1665, 967));
        // Announced again with the window already as wide as the page allows: what is
        // remembered is the window's width, though no resize comes to report it.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        QCOMPARE(window->width(), 1665);
        QCOMPARE(settings.value(QStringLiteral("ZT40/PageProfWidth")).toInt(), 1665);

        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1"));
        for (int i = 0; i < dialogs.size(); ++i) {
            const QSize expected = before.at(i) / 1.5;
            const QSize now = dialogs.at(i)->size();
            QVERIFY2(qAbs(now.width() - expected.width()) <= 1 && qAbs(now.height() - expected.height()) <= 1,
                     qPrintable(QStringLiteral("%1: %2x%3, expected about %4x%5")
                                    .arg(dialogs.at(i)->objectName())
                                    .arg(now.width())
                                    .arg(now.height())
                                    .arg(expected.width())
                                    .arg(expected.height())));
        }
    }

    // A drag moves a Prof splitter many times: its state is stored once the drag has rested,
    // never at each move (each would be a settings write); a move not yet stored when a scale
    // change returns the page to its defaults is dropped, and the defaults stay.
    void profSplittersAreStoredOnceTheyRest_data()
    {
        QTest::addColumn<QString>("splitter");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("scaled"); // the scale changes before the drag has rested
        QTest::newRow("outer") << "PageProfSplitterIE_MLO" << "ZT40/PageProfFactor1" << false;
        QTest::newRow("inner") << "PageProfSplitterL_O" << "ZT40/PageProfFactor2" << false;
        QTest::newRow("outer, the scale changed at once") << "PageProfSplitterIE_MLO" << "ZT40/PageProfFactor1"
                                                          << true;
    }
    void profSplittersAreStoredOnceTheyRest()
    {
        QFETCH(QString, splitter);
        QFETCH(QString, key);
        QFETCH(bool, scaled);
        resetEachTest(QStringLiteral("1.5"));
        MainWindow_ZT40 window;
        window.setPage(MainWindow_ZT40::PageProf);
        window.show();
        // Not the first announcement of the process, whatever ran before.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        auto* widget = window.findChild<QSplitter*>(splitter);
        QVERIFY(widget);
        const QByteArray defaults = AppSettingsSubject::value(key).toByteArray();
        const QList<int> defaultSizes = widget->sizes();
        QVERIFY(!defaults.isEmpty());

        widget->setSizes({defaultSizes.at(0) + 100, defaultSizes.at(1) - 100});
        const QByteArray moved = widget->saveState();
        QVERIFY(moved != defaults);
        for (int move = 0; move < 20; ++move)
            emit widget->splitterMoved(defaultSizes.at(0) + 100, 1);
        QCOMPARE(AppSettingsSubject::value(key).toByteArray(), defaults);
        if (!scaled) {
            QTRY_COMPARE_WITH_TIMEOUT(AppSettingsSubject::value(key).toByteArray(), moved, 10000);
            return;
        }
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        QCOMPARE(widget->sizes(), defaultSizes);
        QCOMPARE(AppSettingsSubject::value(key).toByteArray(), defaults);
    }

    // Unplugged and plugged back, the device gets a new window whose authentication applies
    // the stored scale again: that is no change of the user's, the Prof layout stays.
    void reconnectingKeepsTheProfLayout()
    {
        resetEachTest(QStringLiteral("1.5"));
        Connection connection;
        QVERIFY(connection.connect());
        QPointer<MainWindow_ZT40> window = connection.window();
        QTRY_COMPARE(window->size(), QSize(1665, 967));
        AppSettings settings;
        QTRY_VERIFY(settings.contains(QStringLiteral("ZT40/PageProfWidth")));

        // The user widens the window and moves both splitters.
        window->resize(1800, window->height());
        QTRY_COMPARE(settings.value(QStringLiteral("ZT40/PageProfWidth")).toInt(), 1800);
        QSplitter* outer = window->form()->PageProfSplitterIE_MLO;
        QSplitter* inner = window->form()->PageProfSplitterL_O;
        outer->setSizes({100, 1600});
        emit outer->splitterMoved(100, 1);
        inner->setSizes({600, 100});
        emit inner->splitterMoved(600, 1);
        // Stored as the window goes, the drag not yet rested.
        const QByteArray outerState = outer->saveState();
        const QByteArray innerState = inner->saveState();
        const QList<int> outerSizes = outer->sizes();
        const QList<int> innerSizes = inner->sizes();

        connection.device->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!window, 15000);
        connection.device->plugBack();
        QVERIFY(connection.waitConnected());
        window = connection.window();
        QVERIFY(window);
        QTRY_COMPARE(window->size(), QSize(1800, 967));
        QCOMPARE(settings.value(QStringLiteral("ZT40/PageProfWidth")).toInt(), 1800);
        QCOMPARE(settings.value(QStringLiteral("ZT40/PageProfFactor1")).toByteArray(), outerState);
        QCOMPARE(settings.value(QStringLiteral("ZT40/PageProfFactor2")).toByteArray(), innerState);
        QTRY_COMPARE(window->form()->PageProfSplitterIE_MLO->sizes(), outerSizes);
        QTRY_COMPARE(window->form()->PageProfSplitterL_O->sizes(), innerSizes);

        // A change of the user's still returns the page to its defaults.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        QVERIFY(settings.value(QStringLiteral("ZT40/PageProfFactor1")).toByteArray() != outerState);
        QTRY_COMPARE(window->size(), QSize(1665, 967));
    }

    void endingTheWindowLeavesNoObserver_data()
    {
        QTest::addColumn<bool>("unplug"); // else the connector itself goes

        QTest::newRow("device unplugged") << true;
        QTest::newRow("connector deleted") << false;
    }

    void endingTheWindowLeavesNoObserver()
    {
        QFETCH(bool, unplug);

        Connection connection;
        QVERIFY(connection.connect());
        QPointer<MainWindow_ZT40> window = connection.window();
        QVERIFY(!WorkspaceSubject::instance().observers().isEmpty());
        QVERIFY(!AppSettingsSubject::instance().observers().isEmpty());
        if (unplug) {
            connection.device->unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!window, 15000);
        } else {
            connection.connector.reset();
            QVERIFY(!window);
        }
        QVERIFY(WorkspaceSubject::instance().observers().isEmpty());
        QVERIFY(AppSettingsSubject::instance().observers().isEmpty());
        QVERIFY(AppSettingsSubject::instance().mMainWindow.isNull());
        // Announcements after that reach nothing of the window.
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("Chinese"));
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.25"));
    }

    // Last: it runs the application's own event loop. The window's dialogs, open or not,
    // close with it.
    void closingHidesAndQuitsWithoutTray()
    {
        Connection connection;
        QVERIFY(connection.connect());
        MainWindow_ZT40* window = connection.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QList<QWidget*> dialogs{&window->settingsDialog(), &window->duckingWindow(), &window->equalizerIn1(),
                                      &window->equalizerIn2(),   &window->equalizerHp(),   &window->compressorIn1(),
                                      &window->compressorIn2(),  &window->expanderIn1(),   &window->expanderIn2(),
                                      &window->denoiseIn1(),     &window->denoiseIn2()};
        for (QWidget* dialog : dialogs)
            dialog->show();
        // Without a tray icon the close must end the event loop, or nothing could.
        QTimer::singleShot(0, window, [window] { window->close(); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(42); });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window->isVisible());
        QStringList open;
        for (QWidget* dialog : dialogs)
            if (dialog->isVisible())
                open.append(dialog->objectName());
        QCOMPARE(open.join(QStringLiteral(", ")), QString());
        // Closing only hides: the window and its device stay.
        QCOMPARE(connection.window(), window);
    }
};

DECKHAND_TEST_MAIN(TstZT40WindowConnection)
#include "tst_ZT40WindowConnection.moc"
