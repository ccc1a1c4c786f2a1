// The R75 window's system frames: device settings, battery and versions reaching their
// widgets silently, and the firmware check with its update offer, against the emulated
// R75 and manifests served on 127.0.0.1.
#include "mainwindow/MainWindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "dialogs/MessageBoxS3M1.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "sections/FieldHeadS1M1.h"
#include "support/AppSettings.h"
#include "support/FirmwareManifest.h"
#include "support/HttpFixture.h"
#include "support/TestMain.h"
#include "widgets/gauges/BatteryS1M1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

using namespace MainWindowFixture;

namespace {

// Sets the two fields the window tests here vary and leaves the others at whatever FrameInfo gives
// them by default, so it suits frames emitted straight into the window and not frames meant to be
// encoded and written to a device.
DeviceType1::FrameInfo frame(int address, int value)
{
    DeviceType1::FrameInfo f;
    f.address = address;
    f.value = value;
    return f;
}

} // namespace

// Frames reach the window by two routes. Some cases only construct a window and emit
// newFrameReceived on its own device object, so nothing is plugged and openDevice() is not called.
// The others plug an emulated R75 and go through authentication, so they must wait for what the
// connection itself sends before they judge a frame.
class TstMainWindowDeviceState : public QObject
{
    Q_OBJECT

private:
    // One server serves all cases: its base address is stored in the settings once, in
    // initTestCase(), so it has to live as long as the test object. Only the manifest behind it
    // changes.
    HttpFixture mHttp;

    // An empty string stands for a manifest that offers nothing. QVERIFY returns from this helper
    // alone: when serving fails, the test is marked failed but the calling function runs on.
    void serve(const QString& firmware) { QVERIFY(FirmwareManifest::serve(mHttp, QStringLiteral("R75"), firmware)); }

    // Feeds the five firmware parts (and the hardware version) as the device's frames.
    static void feedFirmware(MainWindow_R75& window, const QList<int>& parts)
    {
        // The position in the list picks the address: five parts go to 0x1202 up to 0x1206. The
        // emits run in the window's own thread, and callers look for the prompt right after the
        // last one without waiting.
        for (int i = 0; i < parts.size(); ++i)
            emit window.device().newFrameReceived(frame(0x1202 + i, parts.at(i)));
    }

    // Turns the widget state behind a table row's target into text, so that one string column can
    // hold numbers, flags and item data alike.
    static QString read(MainWindow_R75& window, const QString& target)
    {
        R75_PrivateWidget7& page = window.deviceSettingsPage();
        auto combo = [&page](const char* name) {
            return page.findChild<QComboBox*>(QLatin1String(name));
        };
        auto button = [&page](const char* name) {
            return page.findChild<QPushButton*>(QLatin1String(name));
        };
        // All three page heads are read and joined, as in "80,80,80", so a page that was left out
        // of an update shows up as a differing entry.
        if (target == QLatin1String("battery") || target == QLatin1String("charging")) {
            QStringList values;
            for (FieldHeadS1M1* head :
                 {window.form()->PageMbleFieldHead, window.form()->PageLiveFieldHead, window.form()->PageProfFieldHead}) {
                auto* battery = head->findChild<BatteryS1M1*>(QStringLiteral("mBattery"));
                // The charging flag is a bool, hence the row that sends 2 expects "1,1,1" and not
                // "2,2,2".
                values.append(target == QLatin1String("battery") ? QString::number(battery->level())
                                                                 : QString::number(int(battery->isCharging())));
            }
            return values.join(QLatin1Char(','));
        }
        // Brightness and USB-C are compared by the item's data, the other combo boxes by index, so
        // these two rows do not depend on the order of the items.
        if (target == QLatin1String("brightness"))
            return combo("comboBox2")->currentData().toString();
        if (target == QLatin1String("otg"))
            return QString::number(combo("comboBox3")->currentIndex());
        if (target == QLatin1String("usbc"))
            return combo("comboBox4")->currentData().toString();
        if (target == QLatin1String("single"))
            return QString::number(combo("comboBox8")->currentIndex());
        if (target == QLatin1String("double"))
            return QString::number(combo("comboBox9")->currentIndex());
        if (target == QLatin1String("bluetooth"))
            return QString::number(int(button("button1")->isChecked()));
        // The sense is reversed against the frame: value 0 turns auto power-off off, which leaves
        // the "keep on" switch checked and reads as "1".
        if (target == QLatin1String("autopower")) // the switch shows "keep on"
            return QString::number(int(button("button6")->isChecked()));
        if (target == QLatin1String("hardware"))
            return window.aboutPage().findChild<QLabel*>(QStringLiteral("labelHard"))->text();
        // No row expects this text, so a mistyped target fails its comparison and does not pass by
        // accident.
        return QStringLiteral("?");
    }

    // Takes the object name of any push button in the box, the title bar's close button included.
    // click() runs the connected slots before it returns, so the box may already be closing when
    // the caller goes on.
    static void pressBodyButton(MessageBoxS3M1* box, const char* name)
    {
        auto* button = box->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY(button);
        button->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(prepareProcess());
        AppSettings().setValue(QStringLiteral("UpdateServer"), mHttp.base());
    }

    void init()
    {
        // Each row starts with automatic checks on and nothing offered. A case that wants a prompt
        // has to serve a newer version before its window receives the firmware parts.
        resetEachTest(QStringLiteral("1"));
        AppSettingsSubject::setAutoCheckForUpdates(true);
        serve(QString());
    }

    // The rows marked "ignored" sit just outside the accepted values (brightness -1 and 3, USB-C 0
    // and 4) and expect the emulated device's starting value to remain.
    void systemFramesReachTheirWidgetsSilently_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");

        // The emulated device starts at brightness "Normal", USB-C "Charge", battery 80.
        QTest::newRow("battery on three bars") << 0x1118 << 55 << "battery"
                                               << "55,55,55";
        QTest::newRow("charging on three bars") << 0x1119 << 2 << "charging"
                                                << "1,1,1";
        QTest::newRow("brightness dim") << 0x1104 << 0 << "brightness"
                                        << "Dim";
        QTest::newRow("brightness 3 ignored") << 0x1104 << 3 << "brightness"
                                              << "Normal";
        QTest::newRow("brightness -1 ignored") << 0x1104 << -1 << "brightness"
                                               << "Normal";
        QTest::newRow("usb-c disabled") << 0x111C << 3 << "usbc"
                                        << "Disabled";
        QTest::newRow("usb-c 0 ignored") << 0x111C << 0 << "usbc"
                                         << "Charge";
        QTest::newRow("usb-c 4 ignored") << 0x111C << 4 << "usbc"
                                         << "Charge";
        QTest::newRow("bluetooth off") << 0x111A << 0 << "bluetooth"
                                       << "0";
        // A nonzero value other than 1 counts as on, and on is the first entry of the box: 5 is
        // sent and index 0 expected.
        QTest::newRow("otg on") << 0x111B << 5 << "otg"
                                << "0";
        QTest::newRow("auto power-off off") << 0x111E << 0 << "autopower"
                                            << "1";
        QTest::newRow("main button single") << 0x1122 << 13 << "single"
                                            << "13";
        QTest::newRow("main button double") << 0x1123 << 4 << "double"
                                            << "4";
        // The number is hundredths of a version with two digits kept after the point: 7 gives
        // V0.07 and 1234 gives V12.34.
        QTest::newRow("hardware 7") << 0x1201 << 7 << "hardware"
                                    << "V0.07";
        QTest::newRow("hardware 1234") << 0x1201 << 1234 << "hardware"
                                       << "V12.34";
    }

    void systemFramesReachTheirWidgetsSilently()
    {
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(QString, target);
        QFETCH(QString, expected);

        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        // Every answer taken (see authSettled), and the request for the device's state each one
        // sends written: nothing of the connection comes after the log is cleared below.
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(countAddress(device, NeedSyncAddress), countTriple(spy, success()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!window.loadingWindow().isVisible(), 10000);
        // The level of 80 on all three bars shows that the device's state has reached the widgets.
        // Without this wait an "ignored" row could compare against a widget that had not received
        // its starting value yet.
        QTRY_COMPARE(read(window, QStringLiteral("battery")), QStringLiteral("80,80,80"));
        device->clearWrittenReports();

        device->deviceSideChange(quint16(address), value);
        // The hardware rows wait for their own text, because the marker used for the other rows
        // goes to the same address, 0x1201, and would overwrite the value under test.
        if (target == QLatin1String("hardware")) {
            QTRY_COMPARE(read(window, target), expected);
        } else {
            // Frames arrive in order: once the marker is shown, the frame before it was handled.
            device->deviceSideChange(0x1201, 4242);
            QTRY_COMPARE(read(window, QStringLiteral("hardware")), QStringLiteral("V42.42"));
            // Compared once, without polling: for an ignored value there is no change to wait for,
            // and the marker already proves that the frame was handled.
            QCOMPARE(read(window, target), expected);
        }
        // Nothing goes back to the device but the heart beat.
        for (quint16 written : addresses(device))
            QCOMPARE(written, HeartBeatAddress);
    }

    // A prompt needs an offered version newer than the device's, and besides that either automatic
    // checks on or a device below 74.02.33.36.22. The last parts as numbers: 2b is 43, so 22 (34)
    // is older and 30 (48) is newer.
    void firmwareCheck_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("autoCheck");
        QTest::addColumn<bool>("prompt");

        QTest::newRow("newer offered") << "74.02.33.36.22"
                                       << "74.02.33.36.23" << true << true;
        QTest::newRow("equal") << "74.02.33.36.22"
                               << "74.02.33.36.22" << true << false;
        QTest::newRow("nothing offered") << "74.02.33.36.22" << QString() << true << false;
        // Parts are hexadecimal: 2b is above 22 and 30, below 30.
        QTest::newRow("hex device, older offered") << "74.02.33.36.2b"
                                                   << "74.02.33.36.22" << true << false;
        QTest::newRow("hex device, newer offered") << "74.02.33.36.2b"
                                                   << "74.02.33.36.30" << true << true;
        QTest::newRow("hex device, auto-check off") << "74.02.33.36.2b"
                                                    << "74.02.33.36.30" << false << false;
        // This row and the next fix the edge of the threshold: with automatic checks off, a device
        // at 22 is left alone, while one at 21 is prompted for the same offer.
        QTest::newRow("at threshold, auto-check off") << "74.02.33.36.22"
                                                      << "74.02.33.36.23" << false << false;
        QTest::newRow("below threshold, auto-check off") << "74.02.33.36.21"
                                                         << "74.02.33.36.23" << false << true;
        QTest::newRow("offered text not hexadecimal") << "74.02.33.36.22"
                                                      << "74.02.33.36.zz" << true << false;
    }

    void firmwareCheck()
    {
        QFETCH(QString, device);
        QFETCH(QString, offered);
        QFETCH(bool, autoCheck);
        QFETCH(bool, prompt);

        serve(offered);
        AppSettingsSubject::setAutoCheckForUpdates(autoCheck);
        // Must be registered before the parts are fed, since the warning comes during the check.
        // Qt Test also fails the row if the expected message never arrives, so this asserts the
        // warning as well as hiding it.
        if (offered.endsWith(QLatin1String("zz")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not comparable")));
        MainWindow_R75 window;
        // Gives the window a known height for the prompt's size: at 645 the expected box is 341 by
        // 258, both fractions cut down to whole pixels.
        window.resize(1100, 645);
        feedFirmware(window, FirmwareManifest::parseParts(device));
        QCOMPARE(UpdaterFirmwareM1::instance()->mVersion, device);
        // Read without waiting, as the check is done by the time the last part's emit returns.
        // That also makes the rows that expect no prompt meaningful.
        QCOMPARE(window.updatePrompt() != nullptr, prompt);
        if (prompt) {
            QVERIFY(window.updatePrompt()->isModal());
            QVERIFY(window.updatePrompt()->isVisible());
            QCOMPARE(window.updatePrompt()->size(), QSize(int(0.53 * window.height()), int(0.4 * window.height())));
        }
    }

    void partsInAnyOrderCheckOnce()
    {
        serve(QStringLiteral("74.02.33.36.23"));
        MainWindow_R75 window;
        // Six frames, but only four of the five parts: 0x1204 is held back, and 0x1201 and 0x1207
        // are not parts. A check that counted frames, or that started on the highest address,
        // would prompt inside the loop.
        const QList<int> order{0x1206, 0x1203, 0x1201, 0x1202, 0x1207, 0x1205};
        const QMap<int, int> values{{0x1202, 0x74}, {0x1203, 0x02}, {0x1204, 0x33},
                                    {0x1205, 0x36}, {0x1206, 0x22}, {0x1201, 105}, {0x1207, 9}};
        for (int address : order) {
            emit window.device().newFrameReceived(frame(address, values.value(address)));
            QVERIFY(!window.updatePrompt());
        }
        emit window.device().newFrameReceived(frame(0x1204, 0x33));
        QPointer<MessageBoxS3M1> first = window.updatePrompt();
        QVERIFY(first);
        QCOMPARE(UpdaterFirmwareM1::instance()->mVersion, QStringLiteral("74.02.33.36.22"));
        first->done(2);
        // The pointer clears itself when the box is destroyed, which may need the event loop.
        // Waiting here keeps the old box from being mistaken for a second prompt below.
        QTRY_VERIFY(!first);
        // Later parts overwrite nothing that counts: the check ran once for this window.
        feedFirmware(window, {0x74, 0x02, 0x33, 0x36, 0x20});
        // The second set ends in 20, still older than the offered 23, so a repeated check would
        // open a prompt again and change the stored version.
        QVERIFY(!window.updatePrompt());
        QCOMPARE(UpdaterFirmwareM1::instance()->mVersion, QStringLiteral("74.02.33.36.22"));

        // Parts with letters are written in lower-case hexadecimal with two digits.
        MainWindow_R75 other;
        // The once-only rule belongs to the window, while mVersion belongs to the shared updater:
        // a new window checks afresh and replaces the text. The parts 10 and 255 become "0a" and
        // "ff".
        feedFirmware(other, {1, 2, 3, 0x0A, 0xFF});
        QCOMPARE(UpdaterFirmwareM1::instance()->mVersion, QStringLiteral("01.02.03.0a.ff"));
    }

    void promptAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("update");

        QTest::newRow("title-bar close") << "buttonClose" << false;
        QTest::newRow("cancel") << "PushButton1" << false;
        QTest::newRow("update") << "PushButton2" << true;
    }

    // Here the version comes from the emulated device after a real opening, so the answer to the
    // prompt can be followed to what is written to the device and reported by the window.
    void promptAnswers()
    {
        QFETCH(QString, action);
        QFETCH(bool, update);

        serve(QStringLiteral("74.02.33.36.23"));
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setFirmwareVersion({0x74, 0x02, 0x33, 0x36, 0x22});
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(window.updatePrompt(), 10000);
        QPointer<MessageBoxS3M1> box = window.updatePrompt();
        QVERIFY(QTest::qWaitForWindowExposed(box.data()));
        // The temporary byte array lives until the end of this statement, so the name stays valid
        // for the whole call.
        pressBodyButton(box, action.toLatin1().constData());
        QTRY_VERIFY(!box);

        const Triple handOver{QStringLiteral("R75"), QStringLiteral("UpdateFirmware"), QString()};
        if (update) {
            QTRY_COMPARE_WITH_TIMEOUT(countTriple(spy, handOver), 1, 15000);
            // Checked without waiting: the update request has to be written by the time the window
            // reports the hand-over. The window gives up the device on purpose here, so no
            // "Disconnected" may be among its reports.
            QCOMPARE(countAddress(device, UpdateFirmwareAddress), 1);
            QVERIFY(!triples(spy).contains((Triple{QString(), QStringLiteral("Disconnected"), QStringLiteral("1")})));
        } else {
            // The device stays connected with its threads running: the heart beat still flows.
            const int beats = countAddress(device, HeartBeatAddress);
            // Beats are counted after the box has gone, so one more shows that writing goes on
            // after the answer. It also gives an update request sent by mistake time to appear
            // before the zero counts below.
            QTRY_VERIFY_WITH_TIMEOUT(countAddress(device, HeartBeatAddress) > beats, 15000);
            QCOMPARE(countAddress(device, UpdateFirmwareAddress), 0);
            QCOMPARE(countTriple(spy, handOver), 0);
        }
    }

    void autoCheckBoxStoresTheSetting()
    {
        serve(QStringLiteral("74.02.33.36.23"));
        MainWindow_R75 window;
        feedFirmware(window, {0x74, 0x02, 0x33, 0x36, 0x22});
        QPointer<MessageBoxS3M1> box = window.updatePrompt();
        QVERIFY(box);
        auto* check = box->findChild<QAbstractButton*>(QStringLiteral("CheckBox"));
        QVERIFY(check);
        check->click();
        // A checked box means automatic checks are off, hence the negation. The two clicks cover
        // both directions whatever state the box starts in, and neither may close the prompt.
        QCOMPARE(AppSettingsSubject::autoCheckForUpdates(), !check->isChecked());
        QVERIFY(box->isVisible());
        check->click();
        QCOMPARE(AppSettingsSubject::autoCheckForUpdates(), !check->isChecked());
        QVERIFY(box->isVisible());
    }

    void unplugWithPromptOpenIsClean()
    {
        serve(QStringLiteral("74.02.33.36.23"));
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setFirmwareVersion({0x74, 0x02, 0x33, 0x36, 0x22});
        // Held by pointer so that the window can be destroyed in the middle of the test, while the
        // spy and the device handle are still in use.
        auto window = std::make_unique<MainWindow_R75>();
        QSignalSpy spy(window.get(), &MainWindow_Base::attributeChanged);
        window->openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(window->updatePrompt(), 10000);
        QPointer<MessageBoxS3M1> box = window->updatePrompt();
        device->unplug();
        const Triple lost{QString(), QStringLiteral("Disconnected"), QStringLiteral("1")};
        // Looks for the report and not for an exact count, so a loss reported more than once is
        // accepted.
        QTRY_VERIFY_WITH_TIMEOUT(triples(spy).contains(lost), 15000);
        // The prompt has to go while the window still exists: this shows that the loss closes it,
        // and not the window's destruction below.
        QTRY_VERIFY(!box);
        // The connector ends the window on the loss; frames or events after that touch nothing.
        window.reset();
        // Delivers what was still queued when the window was destroyed, so a handler that outlived
        // it would run here, inside the test.
        QCoreApplication::processEvents();
        // A prompt closed by the loss must not count as consent to the update.
        QCOMPARE(countAddress(device, UpdateFirmwareAddress), 0);
    }
};

DECKHAND_TEST_MAIN(TstMainWindowDeviceState)
#include "tst_MainWindowDeviceState.moc"
