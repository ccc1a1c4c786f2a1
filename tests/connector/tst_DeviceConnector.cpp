/*
 * Drives a DeviceConnector against a fake HID bus and checks which page it shows, whether it
 * polls, and when it opens, drops or replaces the device window. A typical test plugs emulated
 * devices, calls start(), then lets the event loop run until a page, a window or a number of polls
 * is reached. Settings, the fake bus, the driver's version and the application subject are shared
 * by the whole process, so init() puts them into a known state before each test and cleanup()
 * destroys the connector afterwards. The closing test comes last because it runs the application's
 * own event loop.
 */
#include "app/AppSettingsSubject.h"
#include "app/DebugConsole.h"
#include "app/SingleInstanceManager.h"
#include "connector/DeviceConnector.h"
#include "connector/DeviceConnectorViewBase.h"
#include "connector/UpdaterBase.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_Base.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/AppSettings.h"
#include "support/HttpFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <hidapi/hidapi.h>

#include <memory>

namespace {

// The product id is a parameter so that a test can offer a model that does not match the plugged
// device (0x0001), or match a device plugged under another id (0x875D).
QHash<QString, DeviceUsbId> r75Table(const QString& productId = QStringLiteral("0x875C"))
{
    return {{QStringLiteral("R75"), DeviceUsbId{QStringLiteral("0x152A"), productId}}};
}

// Gives -1 while there is no view, which equals no page number, so a comparison fails instead of
// dereferencing null.
int pageOf(const DeviceConnector& connector)
{
    return connector.connectView() ? connector.connectView()->currentPage() : -1;
}

// Waits until the connector has polled the bus at least twice more: every poll enumerates
// the devices the same number of times, as many as the first one just did.
bool waitTwoMorePolls(int callsOfOnePoll)
{
    // With 3 calls per poll and the counter at 3, the target is 9. A count of zero returns false,
    // since otherwise the target would be reached at once without any poll having happened. The
    // count must be read before anything else enumerates, which is why callers pass it right after
    // start().
    const int target = FakeHid::enumerateCalls() + 2 * callsOfOnePoll;
    return callsOfOnePoll > 0 && QTest::qWaitFor([&] { return FakeHid::enumerateCalls() >= target; }, 20000);
}

// A missing label yields an empty string, so a wrong object name shows up as a failed comparison
// rather than a crash.
QString labelText(const DeviceConnector& connector, const char* name)
{
    auto* label = connector.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

} // namespace

class TstDeviceConnector : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceConnector> mConnector;

    // The first poll takes place inside showSeries(), so devices plugged before this call are
    // already counted when it returns. The reference stays valid until cleanup() or another
    // start() replaces the connector.
    DeviceConnector& start(const QHash<QString, DeviceUsbId>& table = r75Table())
    {
        mConnector = std::make_unique<DeviceConnector>();
        mConnector->showSeries(QStringLiteral("SeriesR"), table);
        return *mConnector;
    }

    // Waits until a device window is connected: shown, with the connector hidden.
    static bool waitConnected(DeviceConnector& connector, int timeoutMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (connector.mainWindow() && connector.mainWindow()->isVisible() && !connector.isVisible())
                return true;
            // The wait runs the event loop; without it the connector's timers could not fire and
            // the window would never appear.
            QTest::qWait(20);
        }
        return false;
    }

    // Sends key releases only, because that is the event the connector's filter acts on. Qt's key
    // codes for letters are the uppercase characters, so 'a' goes out as 0x41, Qt::Key_A.
    // Characters that are neither letter nor digit are sent as a space.
    static void typeLetters(QWidget* target, const QString& letters)
    {
        for (QChar c : letters) {
            if (c.isLetter())
                QTest::keyRelease(target, Qt::Key(c.toUpper().unicode()));
            else if (c.isDigit())
                QTest::keyRelease(target, Qt::Key(c.unicode()));
            else
                QTest::keyRelease(target, Qt::Key_Space);
        }
    }

private slots:
    void initTestCase()
    {
        AppSettingsSubject::instance();
        // The console collects from now on; the test framework's handler (and the one in
        // front of it) stays in place for the reports.
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        installDebugConsole();
        qInstallMessageHandler(testHandler);
        QCOMPARE(hid_init(), 0);
        QVERIFY(USBAudioAPI::instance().Init());
    }

    void init()
    {
        FakeHid::reset();
        LinuxUsbAudioDriver::instance().setApiVersion(5, 13);
        AppSettings settings;
        // Clearing also removes keys a previous test added, such as UpdateServer. English is then
        // set because the label checks compare English texts.
        settings.clear();
        settings.setValue("Language", "English");
        settings.setValue("ScaleFactor", "1.5");
        settings.setValue("AutoCheckForUpdates", false);
        // Dropped here so that a window registered by an earlier test cannot satisfy a check in
        // this one.
        AppSettingsSubject::instance().mMainWindow = nullptr;
    }

    void cleanup()
    {
        // The connector goes before the bus is reset, so it no longer polls when the devices
        // disappear.
        mConnector.reset();
        FakeHid::reset();
        QTest::qWait(20); // deferred deletions of windows handed back to the event loop
    }

    void unknownSeriesShowsNothing()
    {
        // The capture has to exist before the call that logs. The connector is a local one because
        // start() passes SeriesR, a registered series.
        LogCapture log;
        DeviceConnector connector;
        connector.showSeries("SeriesQ", r75Table());
        QVERIFY(
            log.contains("DeviceConnector::showSeries // series SeriesQ is not registered in mConnectViewCreators"));
        QVERIFY(!connector.isVisible());
        QVERIFY(!connector.connectView());
        QVERIFY(!connector.isPolling());
    }

    void noDeviceWaits()
    {
        DeviceConnector& connector = start();
        QVERIFY(connector.isVisible());
        QCOMPARE(connector.size(), QSize(510, 390));
        QCOMPARE(pageOf(connector), 0);
        QCOMPARE(labelText(connector, "Page0Label1"), QStringLiteral("No device connected"));
        QVERIFY(connector.isPolling());
        // One look at page 0 could come too early, so the page must still be 0 after further
        // polls.
        QVERIFY(waitTwoMorePolls(FakeHid::enumerateCalls()));
        QCOMPARE(pageOf(connector), 0);
        QVERIFY(!connector.mainWindow());
    }

    void authenticates_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Mobile") << 1;
        QTest::newRow("Live") << 2;
        QTest::newRow("Pro audio") << 3;
    }
    void authenticates()
    {
        QFETCH(int, mode);
        FakeHid::plug(EmulatedModel::R75)->setAuthMode(mode);
        DeviceConnector& connector = start();
        QVERIFY(waitConnected(connector));
        // Polling stops while a device window is up; the unplug test shows it resuming once that
        // window is gone.
        QVERIFY(!connector.isPolling());
        QCOMPARE(AppSettingsSubject::instance().mMainWindow.data(), connector.mainWindow());
        QCOMPARE(connector.mainWindow()->windowTitle(), QStringLiteral("R Deckhand"));
        // Without a Qt parent, the window is not deleted along with the connector by Qt's object
        // tree.
        QVERIFY(connector.mainWindow()->parent() == nullptr);
    }

    // The product offers the R75 only: a ZT40 waits until the model is added, then gets
    // its own window; the driver bridge serves the ids of every offered model.
    void addedModelIsFoundAndOpened()
    {
        FakeHid::plug(EmulatedModel::ZT40)->setAuthMode(2);
        // Product id 0x0001 does not match the plugged ZT40, so the connector keeps polling on
        // page 0 until addModel() supplies the matching ids.
        DeviceConnector& connector = start(r75Table(QStringLiteral("0x0001")));
        QVERIFY(waitTwoMorePolls(FakeHid::enumerateCalls()));
        QVERIFY(!connector.mainWindow());
        QCOMPARE(pageOf(connector), 0);

        connector.addModel("ZT40", DeviceUsbId{"0x152A", "0x875C"}, DeviceConnector::mainWindowCreator("ZT40"));
        QVERIFY(waitConnected(connector));
        // The class is checked by name through the meta-object, so this test needs no header of
        // the ZT40 window.
        QVERIFY(connector.mainWindow()->inherits("MainWindow_ZT40"));
        QCOMPARE(connector.mainWindow()->windowTitle(), QStringLiteral("ZT Deckhand"));
        QVERIFY(!connector.mainWindow()->windowIcon().isNull());
        QCOMPARE(connector.mainWindow()->modelName(), QStringLiteral("ZT40"));
    }

    void modelWithoutCreatorIsRefused()
    {
        FakeHid::plug(EmulatedModel::ZT40)->setAuthMode(2);
        LogCapture log;
        DeviceConnector& connector = start();
        // An unknown model name yields an empty creator, the same kind of value that addModel() is
        // handed below and has to refuse.
        QVERIFY(!DeviceConnector::mainWindowCreator("Q9"));
        connector.addModel("ZT40", DeviceUsbId{"0x152A", "0x875C"}, DeviceConnector::MainWindowCreator());
        QVERIFY(log.contains("DeviceConnector::addModel // model ZT40 comes without a window creator"));
        // The default table already holds the ids that the ZT40 shares with the R75, so this also
        // checks that matching ids alone do not open a window for the wrong model.
        QVERIFY(waitTwoMorePolls(FakeHid::enumerateCalls()));
        QVERIFY(!connector.mainWindow());
    }

    // Both models share their USB ids; with both offered and both plugged in, the
    // connector cannot tell which one to open and opens neither.
    void bothModelsPluggedPickNeither()
    {
        DeviceConnector& connector = start();
        connector.addModel("ZT40", DeviceUsbId{"0x152A", "0x875C"}, DeviceConnector::mainWindowCreator("ZT40"));
        // Both devices are plugged before the event loop runs again, so its next poll finds the
        // two together and not one of them alone.
        FakeHid::plug(EmulatedModel::R75)->setAuthMode(2);
        FakeHid::plug(EmulatedModel::ZT40)->setAuthMode(2);
        QVERIFY(waitTwoMorePolls(FakeHid::enumerateCalls()));
        // This wait is longer than the first, because the counter now includes the earlier polls.
        // If one poll makes 2 calls, the first wait ends at 6 or more; passing 6 here sets the
        // target to 18, six polls later.
        QVERIFY(waitTwoMorePolls(FakeHid::enumerateCalls()));
        QVERIFY(!connector.mainWindow());
    }

    void failedAuthenticationWaitsTwoSeconds()
    {
        auto device = FakeHid::plug(EmulatedModel::R75);
        // Mode 0 makes the authentication fail, while modes 1 to 3 succeed in the authenticates()
        // test.
        device->setAuthMode(0);
        DeviceConnector& connector = start();
        // The pause is timed from the page changes themselves, not from when the test sees them.
        auto* stack = connector.connectView()->findChild<QStackedWidget*>();
        QVERIFY(stack);
        QElapsedTimer clock;
        clock.start();
        qint64 failedAt = -1;
        qint64 leftAt = -1;
        // Records only the first arrival on page 3 and the first departure after it. The
        // connection is made after start(), so the test relies on page 3 being reached later, from
        // the event loop. Arriving at 150 ms and leaving at 2150 ms gives a pause of 2000 ms.
        connect(stack, &QStackedWidget::currentChanged, this, [&](int index) {
            if (index == 3 && failedAt < 0)
                failedAt = clock.elapsed();
            else if (index != 3 && failedAt >= 0 && leftAt < 0)
                leftAt = clock.elapsed();
        });
        QTRY_COMPARE_WITH_TIMEOUT(pageOf(connector), 3, 30000);
        QCOMPARE(labelText(connector, "Page3Label1"), QStringLiteral("Connection failed"));
        QTRY_VERIFY(!connector.mainWindow());
        // No poll may run during the pause, or the device would be tried again before the two
        // seconds are over.
        QVERIFY(!connector.isPolling());
        // The device now answers properly: the poll after the pause connects it.
        device->setAuthMode(2);
        QTRY_VERIFY_WITH_TIMEOUT(pageOf(connector) != 3, 30000);
        QVERIFY(failedAt >= 0 && leftAt >= 0);
        // The limit lies 10 ms under two seconds to tolerate a timer that fires slightly early.
        QVERIFY2(leftAt - failedAt >= 1990, qPrintable(QString::number(leftAt - failedAt)));
        QVERIFY(waitConnected(connector));
    }

    void duplicatesAskToDisconnect()
    {
        auto first = FakeHid::plug(EmulatedModel::R75);
        auto second = FakeHid::plug(EmulatedModel::R75);
        DeviceConnector& connector = start();
        // Checked without waiting, since the first poll inside start() has already found both
        // devices.
        QCOMPARE(pageOf(connector), 4);
        QCOMPARE(labelText(connector, "Page4Label1"),
                 QStringLiteral("Multiple devices detected. Please disconnect extra devices."));
        QVERIFY(connector.isPolling());
        QVERIFY(waitTwoMorePolls(FakeHid::enumerateCalls()));
        QCOMPARE(pageOf(connector), 4);
        QVERIFY(!connector.mainWindow());
        // Polling never stopped on page 4, so a later poll finds the single remaining device and
        // connects it without further action.
        second->unplug();
        QVERIFY(waitConnected(connector));
    }

    void unplugDeletesWindowAndWaitsAgain()
    {
        auto device = FakeHid::plug(EmulatedModel::R75);
        DeviceConnector& connector = start();
        QVERIFY(waitConnected(connector));
        // The QPointer turns null only when the window object is destroyed, which tells a deleted
        // window from one that is merely hidden.
        QPointer<MainWindow_Base> window = connector.mainWindow();
        device->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 30000);
        QVERIFY(!connector.mainWindow());
        QVERIFY(connector.isVisible());
        QCOMPARE(pageOf(connector), 0);
        QVERIFY(connector.isPolling());
        // And it comes back.
        device->plugBack();
        QVERIFY(waitConnected(connector));
    }

    // The driver lists the device, but the window cannot open it over HID: the window shows
    // its factory page, and the presence check ends it once the driver no longer lists it.
    void deviceThatNeverOpens()
    {
        auto device = FakeHid::plug(EmulatedModel::R75, EmulatedDevice::DefaultVendorId, 0x875D);
        DeviceConnector& connector = start(r75Table(QStringLiteral("0x875D")));
        QVERIFY(waitConnected(connector));
        QPointer<MainWindow_Base> window = connector.mainWindow();
        // Exactly one of the two timers runs here: the presence check. The heartbeat stays off
        // because no HID connection was opened.
        QVERIFY(window->onlineTimer().isActive());
        QVERIFY(!window->heartBeatTimer().isActive());
        device->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 30000);
        QCOMPARE(pageOf(connector), 0);
        QVERIFY(connector.isVisible());
        QVERIFY(connector.isPolling());
    }

    // Listed, but its node refuses to open (no access without a udev rule): the window takes
    // the path of a device that cannot be opened, and one warning names the node and says why.
    void deviceListedButRefusedIsExplained()
    {
        auto device = FakeHid::plug(EmulatedModel::R75);
        device->setOpenRefused(true);
        // Capturing starts before the connector, because the warning is logged while the window
        // tries to open the device.
        LogCapture log;
        DeviceConnector& connector = start();
        QVERIFY(waitConnected(connector, 30000));
        QVERIFY(connector.mainWindow()->onlineTimer().isActive());
        QVERIFY(!connector.mainWindow()->heartBeatTimer().isActive());
        const QStringList warnings = log.warnings().filter(QStringLiteral("MainWindow_Base::openDevice //cannot open"));
        // Comparing the whole filtered list, rather than searching it, also fails when the warning
        // is repeated.
        QCOMPARE(warnings,
                 QStringList{"MainWindow_Base::openDevice //cannot open " + device->path(0) + ": Permission denied"});
    }

    void followsLanguage()
    {
        DeviceConnector& connector = start();
        // The language changes while the connector is already on screen, so its labels must be
        // translated again in place.
        AppSettingsSubject::instance().changeLanguage("Chinese");
        QCOMPARE(labelText(connector, "Page0Label1"), QStringLiteral("无设备连接"));
        AppSettingsSubject::instance().changeScaleFactor("2");
        // The window keeps the size it has at factor 1.5 in noDeviceWaits().
        QCOMPARE(connector.size(), QSize(510, 390));
        AppSettingsSubject::instance().changeLanguage("English");
        QCOMPARE(labelText(connector, "Page0Label1"), QStringLiteral("No device connected"));
    }

    void debugWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shown");
        const QString word = QStringLiteral(DECKHAND_DEBUG_WORD);
        QTest::newRow("the word") << word << true;
        QTest::newRow("after other letters") << QStringLiteral("abcdef") + word << true;
        // Digits and blanks must not break the word: its first three letters, then "1 2", then the
        // rest still count as the word.
        QTest::newRow("digits and blanks between") << word.left(3) + "1 2" + word.mid(3) << true;
        // The word has nine letters, so 22 fillers plus 9 make 31. The buffer empties at that
        // letter, before the word can be recognised.
        QTest::newRow("completed by the 31st letter") << QString(22, QLatin1Char('x')) + word << false;
        QTest::newRow("a different word") << QStringLiteral("qmzrwolfx") << false;
        QTest::newRow("part of it") << word.left(8) << false;
    }
    void debugWord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, shown);
        DeviceConnector& connector = start();
        DebugConsole* console = debugConsole();
        QVERIFY(console);
        // The console is one object shared by all rows, so it is hidden first; being visible
        // afterwards can then only come from the letters typed in this row.
        console->hide();
        typeLetters(&connector, QString(31, QLatin1Char('x'))); // the buffer empties at 31 letters
        typeLetters(&connector, typed);
        QCOMPARE(console->isVisible(), shown);
        console->hide();
    }

    void keyReleasesAreConsumed_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("letter") << int(Qt::Key_A);
        QTest::newRow("digit") << int(Qt::Key_5);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void keyReleasesAreConsumed()
    {
        QFETCH(int, key);
        DeviceConnector& connector = start();
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        // The filter is called directly to read its result: true means the release is swallowed,
        // false lets the press travel on to the widget.
        QVERIFY(connector.eventFilter(&connector, &release));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QVERIFY(!connector.eventFilter(&connector, &press));
    }

    void windowRequestsFirmwareUpdate()
    {
        HttpFixture server;
        server.route("/Jsons/UpdaterSeriesR.json", {200, R"({"Device":{"R75":{"Version":"1.0.1","URL":")" +
                                                             server.base().toUtf8() + R"(/fw/R75.bin"}}})"});
        // The manifest is served but the firmware file answers 404, so the update starts and then
        // fails in a predictable way.
        server.route("/fw/R75.bin", {404, "gone"});
        AppSettings().setValue("UpdateServer", server.base());

        FakeHid::plug(EmulatedModel::R75);
        DeviceConnector& connector = start();
        QVERIFY(waitConnected(connector));
        // The manifest arrives asynchronously. The request below needs the firmware address from
        // it, so the test waits until that address is known.
        QTRY_VERIFY_WITH_TIMEOUT(!UpdaterBase::manifestString({"Device", "R75", "URL"}).isEmpty(), 30000);
        QPointer<MainWindow_Base> window = connector.mainWindow();
        // Emitting the window's signal stands in for a user's request. The connector reacts within
        // the emit, so the next three checks need no waiting.
        emit window->attributeChanged("R75", "UpdateFirmware", "");
        QVERIFY(connector.isVisible());
        QVERIFY(!connector.mainWindow());
        QCOMPARE(pageOf(connector), 8);
        // The window is destroyed only later, from the event loop, because it is still emitting
        // the signal when the connector lets go of it.
        QTRY_VERIFY(window.isNull());
        QTRY_COMPARE(pageOf(connector), 10);
        // One request for the manifest and one for the firmware: the failed download is not tried
        // again.
        QCOMPARE(server.requestCount(), 2);
        QVERIFY(!connector.isPolling());
    }

    void windowRequestsSoftwareUpdate()
    {
        FakeHid::plug(EmulatedModel::R75);
        DeviceConnector& connector = start();
        QVERIFY(waitConnected(connector));
        QPointer<MainWindow_Base> window = connector.mainWindow();
        // No manifest address for the installer: the download fails at once.
        emit window->attributeChanged("R75", "UpdateSoftware", "");
        QVERIFY(connector.isVisible());
        QCOMPARE(pageOf(connector), 8);
        QTRY_VERIFY(window.isNull());
        // A failed software download ends on page 9, whereas a failed firmware download ends on
        // page 10.
        QTRY_COMPARE(pageOf(connector), 9);
    }

    // Last: it runs the application's own event loop. Without a tray icon (none exists on
    // the offscreen platform) closing the connector outside the update flow ends the
    // application with 0; during the update flow (pages 5 to 12) it only hides.
    void closingWithoutTray_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("quits");
        // Gives thirteen rows: pages 0 to 4 expect the application to quit, pages 5 to 12 expect
        // the connector only to hide. The two Escape rows take one page from each group.
        for (int page = 0; page <= 12; ++page)
            QTest::addRow("page %d", page) << page << false << (page <= 4);
        QTest::newRow("Escape on page 3") << 3 << true << true;
        QTest::newRow("Escape on page 8") << 8 << true << false;
    }
    void closingWithoutTray()
    {
        QFETCH(int, page);
        QFETCH(bool, escape);
        QFETCH(bool, quits);
        QVERIFY(!SingleInstanceManager::instance().trayIcon());
        DeviceConnector& connector = start();
        // The page is set by hand; no update is running, so the outcome depends on the page alone.
        connector.connectView()->setCurrentPage(page);
        connector.done(7); // not the close result: nothing happens
        QVERIFY(connector.isVisible());
        const bool polling = connector.isPolling();

        // The zero timer fires only once exec() below is running. Closing earlier would ask a loop
        // that has not started to quit, and that request would be lost.
        QTimer::singleShot(0, &connector, [&connector, escape] {
            if (escape)
                QTest::keyClick(&connector, Qt::Key_Escape);
            else
                connector.done(connector.closeResult());
        });
        // A connector that only hides leaves ending the loop to this timer; one that should
        // quit but does not is caught by it too.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(42); });
        // Rows that should quit get 20 seconds as a safety net, while the hiding rows need just
        // 300 ms to show that nothing else ends the loop.
        guard.start(quits ? 20000 : 300);
        // Exit code 42 comes only from the guard. Page 3 must therefore give 0, and page 8 must
        // give 42.
        QCOMPARE(QCoreApplication::exec(), quits ? 0 : 42);
        QVERIFY(!connector.isVisible());
        // Closing must leave the polling state and the page as they were, whether the connector
        // quit or only hid.
        QCOMPARE(connector.isPolling(), polling);
        QCOMPARE(pageOf(connector), page);
    }
};

// The generated moc source is included after this line because the Q_OBJECT class is defined in a
// source file, not in a header.
DECKHAND_TEST_MAIN(TstDeviceConnector)
#include "tst_DeviceConnector.moc"
