// The ZT40 window's system frames end to end, through the device connector and against the
// emulated ZT40: the versions on the About page, the firmware check against a manifest served
// on 127.0.0.1, the update offer and its answers, the firmware hand-over and a device lost
// while the offer is open.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "connector/DeviceConnectorViewBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "dialogs/MessageBoxS3M1.h"
#include "support/AppSettings.h"
#include "support/FirmwareManifest.h"
#include "support/HttpFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

using namespace ZT40WindowFixture;

namespace {

// The signal triple that marks the hand-over to the connector, with an empty value. Tests count it
// in the connection's spy: exactly one after the update is accepted, none after it is declined.
const Triple kHandOver{QStringLiteral("ZT40"), QStringLiteral("UpdateFirmware"), QString()};

} // namespace

// A test serves a manifest, sets up the emulated device, connects and then waits with the QTRY
// macros, because frames from the device arrive through the event loop. The manifest and the
// auto-check setting must be in place before the version is complete, since a window runs its
// check once. The HTTP fixture, the settings and the updater singleton outlive a single test, so
// init() puts them back to a known state.
class TstZT40WindowSystem : public QObject
{
    Q_OBJECT

    HttpFixture mHttp;

    // A QVERIFY that fails inside a helper returns from the helper alone: the failure is recorded,
    // but the calling test runs on. The same holds for press().
    void serve(const QString& firmware) { QVERIFY(FirmwareManifest::serve(mHttp, QStringLiteral("ZT40"), firmware)); }

    // Spreads the parts over consecutive addresses, first part lowest: five parts fill
    // FirmwarePartAddress to FirmwarePartAddress + 4.
    static void feedFirmware(const Connection& connection, const QList<int>& parts)
    {
        for (int i = 0; i < parts.size(); ++i)
            connection.feed(FirmwarePartAddress + i, parts.at(i));
    }

    // A missing label gives "?", so a polling comparison fails with a readable text instead of
    // dereferencing null.
    static QString hardwareText(MainWindow_ZT40* window)
    {
        auto* label = window->aboutPage().findChild<QLabel*>(QStringLiteral("labelHard"));
        return label ? label->text() : QStringLiteral("?");
    }

    // Finds the button by object name; PushButton1 declines the update and PushButton2 accepts it.
    // The box may be destroyed as a result, so callers that look at it afterwards hold it in a
    // QPointer.
    static void press(MessageBoxS3M1* box, const char* name)
    {
        auto* button = box->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(prepareProcess());
        AppSettings().setValue(QStringLiteral("UpdateServer"), mHttp.base());
    }

    // The updater is one instance for the whole process. If its version were left over, a later
    // wait for the same version would succeed at once, before the new device had reported
    // anything. Auto-check is switched on again because two tests turn it off.
    void init()
    {
        resetEachTest();
        UpdaterFirmwareM1::instance()->mVersion.clear();
        AppSettingsSubject::setAutoCheckForUpdates(true);
        serve(QString());
    }

    // The report counts hundredths, and the two digits after the point are padded: 7 becomes V0.07
    // and 1230 becomes V12.30.
    void hardwareVersionOnAboutPage_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("1.02") << 102 << "V1.02";
        QTest::newRow("0.07") << 7 << "V0.07";
        QTest::newRow("12.30") << 1230 << "V12.30";
    }

    void hardwareVersionOnAboutPage()
    {
        QFETCH(int, value);
        QFETCH(QString, text);

        Connection connection;
        QVERIFY(connection.connectSilently());
        connection.device->sendFrame(HardwareVersionAddress, value);
        QTRY_COMPARE_WITH_TIMEOUT(hardwareText(connection.window()), text, 10000);
    }

    // The device's own version reports after connecting: the parts arrive with its state.
    void connectingHandsTheVersionToTheUpdater()
    {
        Connection connection;
        // Set before connecting, so that the values are part of the state the device reports. The
        // parts are joined as two-digit hexadecimal: 0x02 gives "02" and 0x2b gives "2b".
        connection.device->setFirmwareVersion({0x74, 0x02, 0x33, 0x36, 0x2b});
        connection.device->setHardwareVersion(105);
        QVERIFY(connection.connect());
        QTRY_COMPARE_WITH_TIMEOUT(UpdaterFirmwareM1::instance()->mVersion, QStringLiteral("74.02.33.36.2b"), 15000);
        QCOMPARE(hardwareText(connection.window()), QStringLiteral("V1.05"));
        QVERIFY(!connection.window()->updatePrompt()); // the manifest offers nothing
    }

    // The version text is built from 0x1202 to 0x1206 in address order, whatever the order of
    // arrival. The list leaves out 0x1204, repeats 0x1203 and mixes in two addresses that are no
    // part of the text, so seven reports still leave the version incomplete.
    void partsInAnyOrderCheckOnce()
    {
        serve(QStringLiteral("74.02.33.36.23"));
        Connection connection;
        QVERIFY(connection.connectSilently());
        MainWindow_ZT40* window = connection.window();
        const QList<int> order{0x1206, 0x1203, 0x1201, 0x1203, 0x1202, 0x1207, 0x1205};
        const QMap<int, int> values{{0x1202, 0x74}, {0x1203, 0x02}, {0x1204, 0x33}, {0x1205, 0x36},
                                    {0x1206, 0x22}, {0x1201, 105},  {0x1207, 9}};
        // No prompt may appear after any of these reports. A check that counted reports instead of
        // distinct parts would fire on the repeated 0x1203.
        for (int address : order) {
            connection.feed(address, values.value(address));
            QVERIFY(!window->updatePrompt());
        }
        // The last missing part completes 74.02.33.36.22, which is below the offered .23, so the
        // prompt is there as soon as the feed returns.
        connection.feed(0x1204, 0x33);
        QPointer<MessageBoxS3M1> first = window->updatePrompt();
        QVERIFY(first);
        QCOMPARE(UpdaterFirmwareM1::instance()->mVersion, QStringLiteral("74.02.33.36.22"));
        press(first, "PushButton1");
        QTRY_VERIFY(!first);
        // Later reports renew nothing: the check ran once for this window.
        feedFirmware(connection, {0x74, 0x02, 0x33, 0x36, 0x20});
        // The parts just fed end in 0x20, also below the offer, so a second check would open a new
        // prompt and change the stored version. Neither may happen.
        connection.feed(HardwareVersionAddress, 106);
        QVERIFY(!window->updatePrompt());
        QCOMPARE(UpdaterFirmwareM1::instance()->mVersion, QStringLiteral("74.02.33.36.22"));
    }

    void firmwareCheck_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("autoCheck");
        QTest::addColumn<bool>("prompt");

        QTest::newRow("newer offered") << "74.02.33.36.22"
                                       << "74.02.33.36.23" << true << true;
        QTest::newRow("same offered") << "74.02.33.36.22"
                                      << "74.02.33.36.22" << true << false;
        // Parts are hexadecimal: 2b is above 22 and 30 above 2b.
        QTest::newRow("hex device, older offered") << "74.02.33.36.2b"
                                                   << "74.02.33.36.22" << true << false;
        QTest::newRow("hex device, newer offered") << "74.02.33.36.2b"
                                                   << "74.02.33.36.30" << true << true;
        // Auto-check off: only a device below the threshold 74.02.33.36.22 looks further.
        QTest::newRow("at threshold, auto-check off") << "74.02.33.36.22"
                                                      << "74.02.33.36.23" << false << false;
        QTest::newRow("below threshold, auto-check off") << "01.02.03.04.05"
                                                         << "74.02.33.36.23" << false << true;
        // The device is far below the threshold and auto-check is on, so the lack of an offer is
        // what keeps the prompt away.
        QTest::newRow("nothing offered") << "01.02.03.04.05" << QString() << true << false;
    }

    void firmwareCheck()
    {
        QFETCH(QString, device);
        QFETCH(QString, offered);
        QFETCH(bool, autoCheck);
        QFETCH(bool, prompt);

        // Replaces the empty manifest from init(). It has to happen before connecting, because the
        // check follows from the version reports.
        serve(offered);
        AppSettingsSubject::setAutoCheckForUpdates(autoCheck);
        Connection connection;
        connection.device->setFirmwareVersion(FirmwareManifest::parseParts(device));
        QVERIFY(connection.connect());
        // Waiting for the version first gives the rows without a prompt their meaning: by then the
        // check has had its input, and a missing prompt is a result rather than a matter of
        // timing.
        QTRY_COMPARE_WITH_TIMEOUT(UpdaterFirmwareM1::instance()->mVersion, device, 15000);
        MainWindow_ZT40* window = connection.window();
        QCOMPARE(window->updatePrompt() != nullptr, prompt);
        if (prompt) {
            MessageBoxS3M1* box = window->updatePrompt();
            QVERIFY(box->isModal());
            QVERIFY(box->isVisible());
            const int h = window->height();
            // Both sides are taken from the window's height and cut to whole pixels: a height of
            // 750 gives 397 by 300. The centre may be one pixel off, because QRect::center()
            // rounds for even sizes.
            QCOMPARE(box->size(), QSize(int(h * 0.53), int(h * 0.4)));
            const QPoint offset = box->geometry().center() - window->geometry().center();
            QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                     qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
        }
    }

    // Update: the device gets its update command, then the update goes to the connector,
    // in time even when the device never comes back, and the window keeps its event loop
    // running meanwhile.
    void updateHandsOverWhenTheDeviceStaysAway()
    {
        serve(QStringLiteral("74.02.33.36.23"));
        Connection connection;
        // Ten minutes is far beyond the 30 seconds waited below, so the device cannot return while
        // the test runs.
        connection.device->setUpdateAbsence(600000);
        QVERIFY(connection.connect());
        QTRY_VERIFY_WITH_TIMEOUT(connection.window()->updatePrompt(), 15000);
        QPointer<MessageBoxS3M1> box = connection.window()->updatePrompt();
        QVERIFY(QTest::qWaitForWindowExposed(box.data()));

        LogCapture log;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        // At one tick per 20 ms, a quarter of the possible ticks is required: a wait of 8000 ms
        // could give 400 and must give at least 100. That leaves room for a loaded machine but not
        // for a blocked event loop.
        ticker.start(20);
        QElapsedTimer clock;
        // Started before the click, so the measured time covers the whole wait and can be held
        // against the timeout as a lower bound.
        clock.start();
        press(box, "PushButton2");
        QTRY_COMPARE_WITH_TIMEOUT(countTriple(*connection.spy, kHandOver), 1, 30000);
        const qint64 elapsed = clock.elapsed();
        ticker.stop();

        QCOMPARE(valuesAt(connection.device, UpdateFirmwareAddress), QList<qint32>{1});
        QVERIFY2(elapsed >= MainWindow_Base::FirmwareReturnTimeoutMs, qPrintable(QString::number(elapsed)));
        // The wait ran on timers: the GUI thread kept serving events all along.
        QVERIFY2(ticks >= int(elapsed / 20 / 4), qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(elapsed)));
        QVERIFY(log.contains(QStringLiteral("did not come back")));
        // The device going away during the update is expected and must not be reported as a
        // disconnect.
        QVERIFY(!triples(*connection.spy).contains((Triple{QString(), QStringLiteral("Disconnected"), QStringLiteral("1")})));
        // The connector took the update over and ended the window.
        QTRY_VERIFY(!connection.connector->mainWindow());
    }

    // The device that comes back is handed over at once.
    void updateHandsOverWhenTheDeviceReturns()
    {
        serve(QStringLiteral("74.02.33.36.23"));
        Connection connection;
        // The device is back after 300 ms, so the hand-over must come without the timeout message
        // in the log.
        connection.device->setUpdateAbsence(300);
        QVERIFY(connection.connect());
        QTRY_VERIFY_WITH_TIMEOUT(connection.window()->updatePrompt(), 15000);
        LogCapture log;
        press(connection.window()->updatePrompt(), "PushButton2");
        QTRY_COMPARE_WITH_TIMEOUT(countTriple(*connection.spy, kHandOver), 1, 30000);
        QCOMPARE(valuesAt(connection.device, UpdateFirmwareAddress), QList<qint32>{1});
        QVERIFY(!log.contains(QStringLiteral("did not come back")));
    }

    void tickingThenCancelStoresAndSendsNothing()
    {
        serve(QStringLiteral("74.02.33.36.23"));
        Connection connection;
        QVERIFY(connection.connect());
        QTRY_VERIFY_WITH_TIMEOUT(connection.window()->updatePrompt(), 15000);
        QPointer<MessageBoxS3M1> box = connection.window()->updatePrompt();
        auto* check = box->findChild<QAbstractButton*>(QStringLiteral("CheckBox"));
        QVERIFY(check);
        // The tick is stored at once, while the box is still open, and declining the update
        // afterwards does not take it back.
        check->click();
        QVERIFY(box->isVisible());
        QCOMPARE(AppSettingsSubject::autoCheckForUpdates(), false);
        // Drops what was written while connecting, so that the check below sees just the traffic
        // after the answer.
        connection.device->clearWrittenReports();
        press(box, "PushButton1");
        QTRY_VERIFY(!box);
        QCOMPARE(AppSettingsSubject::autoCheckForUpdates(), false);
        // Still connected, nothing but the heart beat goes out.
        const int beats = countAddress(connection.device, HeartBeatAddress);
        // Waiting for one more heart beat gives a stray frame the time to show up before the
        // addresses are examined.
        QTRY_VERIFY_WITH_TIMEOUT(countAddress(connection.device, HeartBeatAddress) > beats, 15000);
        for (quint16 address : addresses(connection.device))
            QCOMPARE(address, HeartBeatAddress);
        QCOMPARE(countTriple(*connection.spy, kHandOver), 0);
        QVERIFY(connection.window());
    }

    void unplugWithPromptOpenIsClean()
    {
        serve(QStringLiteral("74.02.33.36.23"));
        Connection connection;
        QVERIFY(connection.connect());
        QTRY_VERIFY_WITH_TIMEOUT(connection.window()->updatePrompt(), 15000);
        QPointer<MessageBoxS3M1> box = connection.window()->updatePrompt();
        QPointer<MainWindow_ZT40> window = connection.window();
        connection.device->unplug();
        // Losing the device must destroy the open box and then the window. The QPointers turn null
        // when that happens, and the connector stays to show its first page.
        QTRY_VERIFY_WITH_TIMEOUT(!box, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!window, 15000);
        DeviceConnector& connector = *connection.connector;
        QTRY_VERIFY(connector.isVisible());
        QCOMPARE(connector.connectView()->currentPage(), 0);
        auto* label = connector.findChild<QLabel*>(QStringLiteral("Page0Label1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("No device connected"));
        // The box closing because of the unplug must not count as accepting the update.
        QCOMPARE(countAddress(connection.device, UpdateFirmwareAddress), 0);

        // Plugged back, the device gets a new window.
        connection.device->plugBack();
        QVERIFY(connection.waitConnected());
        QVERIFY(connection.window() != nullptr);
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included below
// it.
DECKHAND_TEST_MAIN(TstZT40WindowSystem)
#include "tst_ZT40WindowSystem.moc"
