/*
 * Runs a DeviceConnector against a local HTTP fixture, a fake HID layer and an adjustable audio
 * driver version, then checks its page number, label texts and polling state. A test sets up
 * settings, routes and driver version first and calls start() after that, because the start-up
 * check reads them there. From then on it either clicks buttons and lets the updaters work, or
 * emits their progress signal itself to test the display alone. The updaters, the settings and the
 * driver are shared by the whole process; settings and driver are put back before each test, while
 * the updater objects live on.
 */
#include "app/AppSettingsSubject.h"
#include "connector/DeviceConnector.h"
#include "connector/DeviceConnectorViewBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "device/USBAudioAPI.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/AppSettings.h"
#include "support/HttpFixture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <hidapi/hidapi.h>

#include <memory>

namespace {

const char* const kManifestPath = "/Jsons/UpdaterSeriesR.json";

// Builds the smallest manifest used here: manifest("1.8.0") gives
// {"Software":{"Win":{"Version":"1.8.0","URL":""}}}. Both values go in without JSON escaping, so
// they must not contain quotes or backslashes. There is no firmware entry, which
// firmwareRetryWithoutDeviceEntryFails depends on.
QByteArray manifest(const QString& version, const QString& url = QString())
{
    return QStringLiteral(R"({"Software":{"Win":{"Version":"%1","URL":"%2"}}})").arg(version, url).toUtf8();
}

using Reports = QList<QPair<QString, QString>>;

// Counts the software updater's answers to manifest fetches as they reach this thread. The
// updater emits them on its own thread: a spy connected there directly would record them on
// that thread while the test reads the record on this one.
class AnswerCounter : public QObject
{
public:
    AnswerCounter()
    {
        // Passing this as context makes Qt queue the lambda to the counter's thread, so count
        // changes only while that thread processes events. The connection must exist before the
        // answer is emitted, so create the counter ahead of the fetch.
        connect(UpdaterSoftware::instance(), &UpdaterBase::sigFetchUpdateDataFinish, this, [this] { ++count; });
    }
    int count = 0;
};

} // namespace

// Page numbers as the tests use them: 0 waiting for a device, 2 driver missing, 5 fetching the
// manifest, 6 update offered, 7 network error, 8 progress, 9 software update failed, 10 firmware
// download failed, 11 firmware update failed, 12 firmware done.
class TstDeviceConnectorUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<HttpFixture> mServer;
    // Declared after the server so that it is also destroyed before it, the same order cleanup()
    // uses.
    std::unique_ptr<DeviceConnector> mConnector;

    // Creates the connector and shows one series with a single device. With the check enabled, the
    // manifest answer has been handled by the time this returns: startUpCheck compares the page
    // and request count straight afterwards, without waiting.
    DeviceConnector& start()
    {
        mConnector = std::make_unique<DeviceConnector>();
        mConnector->showSeries(
            QStringLiteral("SeriesR"),
            {{QStringLiteral("R75"), DeviceUsbId{QStringLiteral("0x152A"), QStringLiteral("0x875C")}}});
        return *mConnector;
    }
    int page() const { return mConnector->connectView()->currentPage(); }
    QString text(const char* name) const
    {
        if (auto* label = mConnector->findChild<QLabel*>(QLatin1String(name)))
            return label->text();
        return QStringLiteral("<none>");
    }
    int progress() const { return mConnector->findChild<QProgressBar*>("Page8ProgressBar")->value(); }
    // The button must exist under that name. click() runs the connected slots on this thread
    // before returning, which is why tests can compare the page on the next line.
    void click(const char* name) { mConnector->findChild<QPushButton*>(QLatin1String(name))->click(); }
    // Stands in for a running download or update by emitting its key and value pairs in order. The
    // emission happens on the test thread, so handlers living there run at once and the labels can
    // be read as soon as this returns.
    static void report(UpdaterBase* updater, const Reports& reports)
    {
        for (const auto& r : reports)
            emit updater->sigProgress(r.first, r.second);
    }

private slots:
    void initTestCase()
    {
        AppSettingsSubject::instance();
        QCOMPARE(hid_init(), 0);
        QVERIFY(USBAudioAPI::instance().Init());
        // The expected "Current version" texts and the newer or older rows below are all built
        // around 1.8.0. If this fails, those numbers need changing too.
        QCOMPARE(UpdaterSoftware::instance()->mVersion, QStringLiteral("1.8.0"));
    }

    // Qt Test calls this before every data row as well as every plain test, so a row can change
    // settings or the driver without affecting the next one.
    void init()
    {
        FakeHid::reset();
        // 5.13 counts as a usable driver; tests switch to 4.0 to get the case without one.
        LinuxUsbAudioDriver::instance().setApiVersion(5, 13);
        mServer = std::make_unique<HttpFixture>();
        AppSettings settings;
        settings.clear();
        settings.setValue("Language", "English");
        settings.setValue("ScaleFactor", "1.5");
        settings.setValue("AutoCheckForUpdates", true);
        // The address comes from the fixture created just above, so request counts start from zero
        // in each test.
        settings.setValue("UpdateServer", mServer->base());
    }

    void cleanup()
    {
        // The connector goes first, while the server it was set up to use still exists.
        mConnector.reset();
        mServer.reset();
        FakeHid::reset();
    }

    void startUpCheck_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::addColumn<bool>("driver");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("expectedPage");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("current");
        // Versions are compared by their numbers: 1.10.0 is newer than 1.8.0.
        QTest::newRow("newer by number") << true << true << 200 << manifest("1.10.0") << 6
                                         << "Available version : V1.10.0"
                                         << "Current version : V1.8.0";
        // The manifest has no beta flag, so the suffix must be derived from the version: it is
        // expected for 1.8.1 but not for 1.10.0 here or 2.0.0 in retryAfterNetworkError.
        QTest::newRow("newer beta") << true << true << 200 << manifest("1.8.1") << 6
                                    << "Available version : V1.8.1 Beta"
                                    << "Current version : V1.8.0";
        // Empty label texts tell the test to skip the label comparison, since page 6 is not shown.
        QTest::newRow("same") << true << true << 200 << manifest("1.8.0") << 0 << ""
                              << "";
        // The second number decides: 7 is below 8, so the 99 that follows must not make this
        // version newer.
        QTest::newRow("older, text-wise larger") << true << true << 200 << manifest("1.7.99") << 0 << ""
                                                 << "";
        // Valid JSON without a version means there is nothing to offer, so the connector goes on
        // to waiting. Unparsable JSON, two rows down, is treated like a failed fetch instead.
        QTest::newRow("no version entry") << true << true << 200 << QByteArray("{}") << 0 << ""
                                          << "";
        QTest::newRow("not found") << true << true << 404 << QByteArray("nope") << 7 << ""
                                   << "";
        QTest::newRow("invalid json") << true << true << 200 << QByteArray("{oops") << 7 << ""
                                      << "";
        // Without a usable driver the manifest is fetched even with the automatic check off, and
        // page 6 appears although the version is equal.
        QTest::newRow("same, no driver") << false << false << 200 << manifest("1.8.0") << 6
                                         << "Available version : V1.8.0"
                                         << "Current version : V1.8.0";
    }
    void startUpCheck()
    {
        QFETCH(bool, autoCheck);
        QFETCH(bool, driver);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, expectedPage);
        QFETCH(QString, available);
        QFETCH(QString, current);
        AppSettings().setValue("AutoCheckForUpdates", autoCheck);
        if (!driver)
            LinuxUsbAudioDriver::instance().setApiVersion(4, 0);
        mServer->route(kManifestPath, {status, body});
        start();
        QCOMPARE(mServer->requestCount(), 1);
        QCOMPARE(page(), expectedPage);
        // Device polling runs only when the check ended on the waiting page; the offer and error
        // pages hold it back.
        QCOMPARE(mConnector->isPolling(), expectedPage == 0);
        if (!available.isEmpty()) {
            QCOMPARE(text("Page6Label1"), available);
            QCOMPARE(text("Page6Label2"), current);
        }
    }

    void noCheckWithoutAutoCheckOrServer_data()
    {
        QTest::addColumn<bool>("serverSet");
        QTest::newRow("auto check off") << true;
        QTest::newRow("no update server") << false;
    }
    void noCheckWithoutAutoCheckOrServer()
    {
        QFETCH(bool, serverSet);
        // Each row removes one condition and leaves the other as init() set it, so either one
        // alone must be enough to suppress the update page.
        if (serverSet)
            AppSettings().setValue("AutoCheckForUpdates", false);
        else
            AppSettings().setValue("UpdateServer", "");
        // 9.0.0 is far newer than 1.8.0, so staying on page 0 shows that the answer was ignored,
        // not that it had nothing to offer.
        mServer->route(kManifestPath, {200, manifest("9.0.0")});
        // Created before start() so that a quick background answer cannot be missed.
        const AnswerCounter fetched;
        start();
        QCOMPARE(page(), 0);
        QVERIFY(mConnector->isPolling());
        // The manifest is still fetched in the background (when there is a server), but
        // no update page follows its answer.
        if (serverSet)
            QTRY_COMPARE_WITH_TIMEOUT(fetched.count, 1, 20000);
        else
            QTest::qWait(300); // nothing may be asked for
        // Another handler of the same answer may be queued behind the counter; this lets it run
        // before the page is checked.
        QCoreApplication::processEvents();
        QCOMPARE(mServer->requestCount(), serverSet ? 1 : 0);
        QCOMPARE(page(), 0);
    }

    void retryAfterNetworkError()
    {
        mServer->route(kManifestPath, {404, "nope"});
        start();
        QCOMPARE(page(), 7);
        QCOMPARE(text("Page7Label1"), QStringLiteral("Network error"));
        // Replaces the earlier 404 answer for the same path, so the retry meets a working server.
        mServer->route(kManifestPath, {200, manifest("2.0.0")});
        click("Page7PushButton2");
        // Unlike the start-up check, the retry returns at once with the fetching page showing, and
        // the answer arrives later through the event loop.
        QCOMPARE(page(), 5);
        QTRY_COMPARE(page(), 6);
        QCOMPARE(text("Page6Label1"), QStringLiteral("Available version : V2.0.0"));
        // The answer handler served that one fetch only.
        const AnswerCounter fetched;
        UpdaterSoftware::instance()->fetchUpdateData();
        // Page 3 serves as a marker: a handler left over from the retry would move on to page 6
        // when this newer version is reported again.
        mConnector->connectView()->setCurrentPage(3);
        QTRY_COMPARE_WITH_TIMEOUT(fetched.count, 1, 20000);
        QCoreApplication::processEvents();
        // One request each from the start-up check, the retry and the direct fetch.
        QCOMPARE(mServer->requestCount(), 3);
        QCOMPARE(page(), 3);
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("driver");
        QTest::addColumn<int>("expectedPage");
        QTest::newRow("driver usable") << true << 0;
        QTest::newRow("no driver") << false << 2;
    }
    void cancel()
    {
        QFETCH(bool, driver);
        QFETCH(int, expectedPage);
        mServer->route(kManifestPath, {200, manifest("3.0.0")});
        start();
        QCOMPARE(page(), 6);
        // The driver is taken away only after page 6 is up, so the result shows that cancelling
        // looks at the driver again at that moment: page 0 with polling if usable, page 2 without
        // polling if not.
        if (!driver)
            LinuxUsbAudioDriver::instance().setApiVersion(4, 0);
        click("Page6PushButton1");
        QCOMPARE(page(), expectedPage);
        QCOMPARE(mConnector->isPolling(), driver);
        QCOMPARE(text("Page2Label1"), QStringLiteral("Please install the driver"));
    }

    void checkBoxWritesSetting()
    {
        mServer->route(kManifestPath, {200, manifest("3.0.0")});
        start();
        auto* box = mConnector->findChild<QCheckBox*>("Page6CheckBox");
        // The box has the opposite sense of the setting: checked stores false, unchecked stores
        // true. The value is written on the toggle itself, before the page is left.
        box->setChecked(true);
        QCOMPARE(AppSettings().value("AutoCheckForUpdates").toBool(), false);
        QCOMPARE(page(), 6);
        box->setChecked(false);
        QCOMPARE(AppSettings().value("AutoCheckForUpdates").toBool(), true);
        box->setChecked(true);
        click("Page6PushButton2"); // leaving by Update keeps the choice
        QCOMPARE(AppSettings().value("AutoCheckForUpdates").toBool(), false);
    }

    void softwareDownloadFailsAndRetries()
    {
        // The package address points back at the fixture, so the download attempts show up in its
        // request count.
        mServer->route(kManifestPath, {200, manifest("3.0.0", mServer->base() + "/pkg/Setup.zip")});
        mServer->route("/pkg/Setup.zip", {404, "gone"});
        start();
        QCOMPARE(page(), 6);
        click("Page6PushButton2");
        QCOMPARE(page(), 8);
        QTRY_COMPARE(page(), 9);
        QCOMPARE(text("Page9Label1"), QStringLiteral("Download failed."));
        // One manifest request and one package request. The retry below asks only for the package
        // again, which brings the count to 3 and not 4.
        QCOMPARE(mServer->requestCount(), 2);
        click("Page9PushButton2");
        QCOMPARE(page(), 8);
        QTRY_COMPARE(page(), 9);
        QCOMPARE(mServer->requestCount(), 3);
        // Giving up after a failed download returns to normal operation, including polling.
        click("Page9PushButton1");
        QCOMPARE(page(), 0);
        QVERIFY(mConnector->isPolling());
    }

    void firmwareRetryWithoutDeviceEntryFails()
    {
        mServer->route(kManifestPath, {200, manifest("1.0.0")});
        start();
        // The page is set by hand because manifest version 1.0.0 is older than the running one and
        // start() ends on page 0.
        mConnector->connectView()->setCurrentPage(10);
        click("PageAPushButton2");
        QCOMPARE(page(), 8);
        // The retry shows the progress page first and fails later through the event loop. The
        // request count stays at 1, so the failure comes from the missing firmware entry and not
        // from a refused download.
        QTRY_COMPARE(page(), 10);
        QCOMPARE(mServer->requestCount(), 1);
    }

    void progressReports_data()
    {
        QTest::addColumn<bool>("firmware");
        QTest::addColumn<QString>("language");
        QTest::addColumn<Reports>("reports");
        QTest::addColumn<QString>("progressText");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<int>("expectedPage");
        const Reports start{{"DownloadState", "Start"}};
        // Both updaters must present a download identically; only the page after a failed download
        // differs, 9 for software and 10 for firmware.
        for (bool firmware : {false, true}) {
            const QByteArray who = firmware ? "firmware " : "software ";
            QTest::newRow((who + "start").constData())
                << firmware << "English" << start << "Downloading  0%" << 0 << "" << 8;
            QTest::newRow((who + "progress").constData())
                << firmware << "English" << (start + Reports{{"DownloadProgress", "37"}}) << "Downloading  37%" << 37
                << "" << 8;
            // Text that is not a number counts as 0 for both the label and the bar.
            QTest::newRow((who + "progress, not a number").constData())
                << firmware << "English" << (start + Reports{{"DownloadProgress", "x"}}) << "Downloading  0%" << 0 << ""
                << 8;
            // Size and speed fall back to "0B" and "0B/s" until they have been reported.
            QTest::newRow((who + "completed before size").constData())
                << firmware << "English" << (start + Reports{{"DownloadCompleted", "1.0 KB"}}) << "Downloading  0%" << 0
                << "1.0 KB / 0B  ( 0B/s )" << 8;
            // The completed amount comes last because the message line combines it with the size
            // and speed remembered from earlier reports.
            QTest::newRow((who + "completed").constData())
                << firmware << "English"
                << (start + Reports{{"DownloadFileSize", "2.0 MB"},
                                    {"DownloadSpeed", "1.5 MB/s"},
                                    {"DownloadProgress", "50"},
                                    {"DownloadCompleted", "1.0 MB"}})
                << "Downloading  50%" << 50 << "1.0 MB / 2.0 MB  ( 1.5 MB/s )" << 8;
            // A second Start forgets the 2.0 MB, so the next completed amount reads "3 B / 0B" and
            // no old total carries over into a retry.
            QTest::newRow((who + "restart resets size").constData())
                << firmware << "English"
                << (start +
                    Reports{{"DownloadFileSize", "2.0 MB"}, {"DownloadState", "Start"}, {"DownloadCompleted", "3 B"}})
                << "Downloading  0%" << 0 << "3 B / 0B  ( 0B/s )" << 8;
            QTest::newRow((who + "success").constData())
                << firmware << "English" << (start + Reports{{"DownloadState", "Success"}}) << "Download Success" << 0
                << "" << 8;
            QTest::newRow((who + "chinese").constData())
                << firmware << "Chinese" << (start + Reports{{"DownloadProgress", "12"}}) << "下载中  12%" << 12 << ""
                << 8;
            QTest::newRow((who + "other language reads as English").constData())
                << firmware << "Elvish" << (start + Reports{{"DownloadProgress", "12"}, {"DownloadCompleted", "1 B"}})
                << "Downloading  12%" << 12 << "1 B / 0B  ( 0B/s )" << 8;
            QTest::newRow((who + "download failed").constData())
                << firmware << "English" << (start + Reports{{"DownloadState", "Failed"}}) << "Downloading  0%" << 0
                << "" << (firmware ? 10 : 9);
        }
        const Reports update{{"UpdateState", "Start"}};
        QTest::newRow("firmware update") << true << "English"
                                         << (update + Reports{{"UpdateFileSize", "300 KB"},
                                                              {"UpdateSpeed", "10 KB/s"},
                                                              {"UpdateProgress", "20"},
                                                              {"UpdateCompleted", "60 KB"}})
                                         << "Updating  20%" << 20 << "60 KB / 300 KB  ( 10 KB/s )" << 8;
        QTest::newRow("firmware update chinese")
            << true << "Chinese" << (update + Reports{{"UpdateProgress", "5"}}) << "更新中  5%" << 5 << "" << 8;
        // A failure while updating leads to page 11, whereas a failed firmware download leads to
        // page 10.
        QTest::newRow("firmware update failed")
            << true << "English" << (update + Reports{{"UpdateState", "Failed"}}) << "Updating  0%" << 0 << "" << 11;
        // For software, UpdateProgress 90 and an UpdateState of Start leave the download text and
        // bar as they were. The next row shows that an UpdateState of Failed is still acted on.
        QTest::newRow("software ignores update keys")
            << false << "English" << (start + Reports{{"UpdateProgress", "90"}, {"UpdateState", "Start"}})
            << "Downloading  0%" << 0 << "" << 8;
        QTest::newRow("software installer start failed")
            << false << "English" << (start + Reports{{"DownloadState", "Success"}, {"UpdateState", "Failed"}})
            << "Download Success" << 0 << "" << 9;
    }
    void progressReports()
    {
        QFETCH(bool, firmware);
        QFETCH(QString, language);
        QFETCH(Reports, reports);
        QFETCH(QString, progressText);
        QFETCH(int, bar);
        QFETCH(QString, messages);
        QFETCH(int, expectedPage);
        AppSettings().setValue("AutoCheckForUpdates", false);
        AppSettings().setValue("UpdateServer", ""); // nothing to fetch in the background
        start();
        mConnector->connectView()->setCurrentPage(8);
        // Clears the label so that the text compared later must come from the reports.
        mConnector->connectView()->setProgressText(QString());
        // Changed after start() on purpose: the progress handlers have to look up the language
        // when a report arrives, not when the connector is created.
        AppSettings().setValue("Language", language);
        // The two updater classes are siblings, so one branch is cast to the base to give the
        // conditional expression a common type.
        report(firmware ? static_cast<UpdaterBase*>(UpdaterFirmwareM1::instance()) : UpdaterSoftware::instance(),
               reports);
        QCOMPARE(text("Page8Label1"), progressText);
        QCOMPARE(progress(), bar);
        QCOMPARE(text("Page8Label2"), messages);
        QCOMPARE(page(), expectedPage);
    }

    // A firmware update refused before the DFU says why on the failed page; the next update
    // starts with the page's own text.
    void firmwareRefusalIsShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Reports>("reports");
        QTest::addColumn<QString>("shown");
        const QString dfuFailed = "DFU failed. Please restart the device and try again.";
        QTest::newRow("not signed") << "English" << Reports{{"UpdateRefused", "NotSigned"}}
                                    << "The firmware is not signed by its publisher. It was not installed.";
        QTest::newRow("not signed, chinese")
            << "Chinese" << Reports{{"UpdateRefused", "NotSigned"}} << "固件没有发布者的有效签名，未安装。";
        QTest::newRow("no publisher key") << "English" << Reports{{"UpdateRefused", "NoPublisherKey"}}
                                          << "No publisher key is set, so downloaded firmware is not installed.";
        QTest::newRow("no publisher key, chinese")
            << "Chinese" << Reports{{"UpdateRefused", "NoPublisherKey"}} << "未设置发布者密钥，下载的固件不会安装。";
        // A reason the page does not know leaves the general DFU text in place, just like a
        // failure without any reason.
        QTest::newRow("unknown reason") << "English" << Reports{{"UpdateRefused", "Other"}} << dfuFailed;
        QTest::newRow("DFU failed") << "English" << Reports() << dfuFailed;
    }
    void firmwareRefusalIsShown()
    {
        QFETCH(QString, language);
        QFETCH(Reports, reports);
        QFETCH(QString, shown);
        AppSettings().setValue("AutoCheckForUpdates", false);
        AppSettings().setValue("UpdateServer", ""); // nothing to fetch in the background
        AppSettings().setValue("Language", language);
        start();
        mConnector->connectView()->setCurrentPage(8);
        // The refusal is reported before the failure, matching the order in which the page needs
        // them: the reason has to be known when page 11 opens.
        report(UpdaterFirmwareM1::instance(), reports + Reports{{"UpdateState", "Failed"}});
        QCOMPARE(page(), 11);
        QCOMPARE(text("PageBLabel"), shown);

        // Back to waiting, then an update that fails in the DFU itself.
        click("PageBPushButton");
        mConnector->connectView()->setCurrentPage(10);
        click("PageAPushButton2");
        // With no server set, this retry fails by itself. Waiting for page 10 makes sure that late
        // failure has arrived and cannot replace page 11 after the reports below.
        QTRY_COMPARE(page(), 10);
        // No refusal is reported this time, so any earlier reason still on the page would show up
        // in the text comparison.
        report(UpdaterFirmwareM1::instance(), {{"UpdateState", "Start"}, {"UpdateState", "Failed"}});
        QCOMPARE(page(), 11);
        QCOMPARE(text("PageBLabel"), language == "Chinese"
                                         ? QStringLiteral("固件升级失败，请重启设备重试升级")
                                         : QStringLiteral("DFU failed. Please restart the device and try again."));
    }

    void handlersKeepSeparateMemory()
    {
        AppSettings().setValue("AutoCheckForUpdates", false);
        AppSettings().setValue("UpdateServer", ""); // nothing to fetch in the background
        start();
        // The reports are interleaved: the firmware's Start and 1 KB size arrive between the
        // software's size and its completed amount. With shared memory the line would read "1 MB /
        // 1 KB"; it must still show 9 MB.
        report(UpdaterSoftware::instance(), {{"DownloadState", "Start"}, {"DownloadFileSize", "9 MB"}});
        report(UpdaterFirmwareM1::instance(), {{"UpdateState", "Start"}, {"UpdateFileSize", "1 KB"}});
        report(UpdaterSoftware::instance(), {{"DownloadCompleted", "1 MB"}});
        QCOMPARE(text("Page8Label2"), QStringLiteral("1 MB / 9 MB  ( 0B/s )"));
    }

    void firmwareSuccessShowsPageAfterThreeSeconds()
    {
        AppSettings().setValue("AutoCheckForUpdates", false);
        AppSettings().setValue("UpdateServer", ""); // nothing to fetch in the background
        start();
        mConnector->connectView()->setCurrentPage(8);
        QElapsedTimer timer;
        // Started before the report so that the measured time covers the whole delay.
        timer.start();
        report(UpdaterFirmwareM1::instance(), {{"UpdateState", "Success"}});
        // The text changes at once while page 12 follows after the delay, leaving the finished
        // progress page visible in between.
        QCOMPARE(text("Page8Label1"), QStringLiteral("Complete update"));
        QTRY_COMPARE_WITH_TIMEOUT(page(), 12, 30000);
        // The limit is 2900 ms instead of 3000 because Qt's default coarse timers may fire
        // slightly early.
        QVERIFY2(timer.elapsed() >= 2900, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(text("PageCLabel"), QStringLiteral("DFU successful. Please restart the device."));
        click("PageCPushButton");
        QCOMPARE(page(), 0);
    }
};

// The .moc include after this line supplies the meta-object code that a Q_OBJECT class defined in
// a source file needs, and it has to come after the class definition.
DECKHAND_TEST_MAIN(TstDeviceConnectorUpdate)
#include "tst_DeviceConnectorUpdate.moc"
