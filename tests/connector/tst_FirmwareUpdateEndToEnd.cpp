#include "app/AppSettingsSubject.h"
#include "connector/DeviceConnector.h"
#include "connector/DeviceConnectorViewBase.h"
#include "connector/SigningFixture.h"
#include "connector/UpdaterBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/ZipFixture.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_R75.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/AppSettings.h"
#include "support/HttpFixture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <hidapi/hidapi.h>

#include <atomic>
#include <memory>

namespace {

using Reports = QList<QPair<QString, QString>>;

QByteArray firmwareImage(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 31 + 7);
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The online firmware update from the factory page of a real (emulated) R75, through the
// download from the update server, the DFU in the driver and the connector's pages.
class TstFirmwareUpdateEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<HttpFixture> mServer;
    std::unique_ptr<DeviceConnector> mConnector;
    QTemporaryDir mPackages;
    KeyPair mKeys;

    int page() const { return mConnector->connectView() ? mConnector->connectView()->currentPage() : -1; }
    QString text(const char* name) const
    {
        auto* label = mConnector->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mPackages.isValid());
        mKeys = makeKeys();
        QVERIFY(!mKeys.publicKey.isEmpty());
        AppSettingsSubject::instance();
        QCOMPARE(hid_init(), 0);
        QVERIFY(USBAudioAPI::instance().Init());
    }

    void init()
    {
        FakeHid::reset();
        LinuxUsbAudioDriver::instance().restoreDefaults();
        mServer = std::make_unique<HttpFixture>();
        AppSettings settings;
        settings.clear();
        settings.setValue("Language", "English");
        settings.setValue("ScaleFactor", "1.5");
        settings.setValue("AutoCheckForUpdates", false); // the manifest is fetched in the background
        settings.setValue("UpdateServer", mServer->base());
        usePublisherKey(&mKeys);
    }

    void cleanup()
    {
        mConnector.reset();
        mServer.reset();
        FakeHid::reset();
        QTest::qWait(20); // deferred deletions of windows handed back to the event loop
    }

    // Serves the manifest and the package holding entries, and plugs an R75 whose window
    // opens on its factory page.
    QPointer<MainWindow_R75> openFactoryPage(const QList<ZipEntry>& entries)
    {
        const QString zipPath = mPackages.filePath("R75_FW9.zip");
        if (!writeZip(zipPath, entries))
            return nullptr;
        const QByteArray package = readAll(zipPath);
        mServer->route("/Jsons/UpdaterSeriesR.json", {200, R"({"Software":{"Win":{"Version":"1.8.0","URL":""}},)"
                                                           R"("Device":{"R75":{"Version":"9.9.9","URL":")" +
                                                               mServer->base().toUtf8() + R"(/pkg/R75_FW9.zip"}}})"});
        mServer->route("/pkg/R75_FW9.zip", {200, package});
        auto device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(-1);
        mConnector = std::make_unique<DeviceConnector>();
        mConnector->showSeries(
            QStringLiteral("SeriesR"),
            {{QStringLiteral("R75"), DeviceUsbId{QStringLiteral("0x152A"), QStringLiteral("0x875C")}}});

        // The device window opens on its factory page, the connector steps aside.
        auto ready = [this] {
            auto* window = qobject_cast<MainWindow_R75*>(mConnector->mainWindow());
            return window && window->isVisible() && !mConnector->isVisible() &&
                   window->currentPage() == int(MainWindow_R75::PageFcty) &&
                   UpdaterBase::manifestString({QStringLiteral("Device"), QStringLiteral("R75"),
                                                QStringLiteral("URL")}) == mServer->base() + "/pkg/R75_FW9.zip";
        };
        if (!QTest::qWaitFor(ready, 30000))
            return nullptr;
        return qobject_cast<MainWindow_R75*>(mConnector->mainWindow());
    }

    void onlineUpdateFromFactoryPage()
    {
        const QByteArray image = firmwareImage(96 * 1024);
        // About half a second of DFU, so that it reports progress on its way.
        LinuxUsbAudioDriver::instance().setDfuBytesPerSecond(192 * 1024);

        // The image in the driver at the moment the DFU starts (it is unloaded at the end).
        QByteArray loaded;
        std::atomic<int> dfuStarts{0};
        QObject probe;
        connect(
            UpdaterFirmwareM1::instance(), &UpdaterBase::sigProgress, &probe,
            [&](const QString& key, const QString& value) {
                if (key == QLatin1String("UpdateState") && value == QLatin1String("Start")) {
                    loaded = LinuxUsbAudioDriver::instance().firmwareImage();
                    ++dfuStarts;
                }
            },
            Qt::DirectConnection);
        // The pause before the final page is timed from the events themselves, not from
        // when the test sees them.
        QElapsedTimer clock;
        clock.start();
        qint64 successAt = -1;
        qint64 finalPageAt = -1;
        Reports reports;
        connect(UpdaterFirmwareM1::instance(), &UpdaterBase::sigProgress, &probe,
                [&](const QString& key, const QString& value) {
                    reports.append({key, value});
                    if (key == QLatin1String("UpdateState") && value == QLatin1String("Success"))
                        successAt = clock.elapsed();
                });

        QPointer<MainWindow_R75> window =
            openFactoryPage({{"R75_FW9.bin", image}, {"R75_FW9.bin.sig", sign(image, mKeys)}});
        QVERIFY(window);
        QCOMPARE(mServer->requestCount(), 1);

        auto* stack = mConnector->findChild<QStackedWidget*>();
        QVERIFY(stack);
        QList<int> pages;
        connect(stack, &QStackedWidget::currentChanged, &probe, [&](int index) {
            pages.append(index);
            if (index == 12)
                finalPageAt = clock.elapsed();
        });

        auto* online = window->findChild<QPushButton*>(QStringLiteral("PageFctyPushButton1"));
        QVERIFY(online);
        online->click();

        // The connector takes over with its progress page and lets the window go.
        QVERIFY(mConnector->isVisible());
        QVERIFY(!mConnector->mainWindow());
        QCOMPARE(page(), 8);
        QTRY_VERIFY(window.isNull());

        // Download, then DFU; the progress page stays for the final message.
        QTRY_VERIFY_WITH_TIMEOUT(reports.contains({"UpdateState", "Success"}), 60000);
        QCOMPARE(page(), 8);
        QCOMPARE(text("Page8Label1"), QStringLiteral("Complete update"));

        QTRY_COMPARE_WITH_TIMEOUT(page(), 12, 30000);
        QVERIFY(successAt >= 0 && finalPageAt >= 0);
        QVERIFY2(finalPageAt - successAt >= 2900, qPrintable(QString::number(finalPageAt - successAt)));
        QCOMPARE(pages, (QList<int>{8, 12}));
        QCOMPARE(text("PageCLabel"), QStringLiteral("DFU successful. Please restart the device."));

        // The reports in their order: one download, one DFU that reached 100 %.
        const qsizetype downloadStart = reports.indexOf({"DownloadState", "Start"});
        const qsizetype downloaded = reports.indexOf({"DownloadState", "Success"});
        const qsizetype dfuStart = reports.indexOf({"UpdateState", "Start"});
        const qsizetype complete = reports.indexOf({"UpdateProgress", "100"});
        const qsizetype success = reports.indexOf({"UpdateState", "Success"});
        QVERIFY2(0 <= downloadStart && downloadStart < downloaded && downloaded < dfuStart && dfuStart < complete &&
                     complete < success,
                 qPrintable(QString::number(reports.size())));
        QCOMPARE(success, reports.size() - 1);
        QVERIFY(!reports.contains({"DownloadState", "Failed"}));
        QVERIFY(!reports.contains({"UpdateState", "Failed"}));

        // The driver got exactly the image inside the downloaded package, once, and is free again.
        QCOMPARE(dfuStarts.load(), 1);
        QCOMPARE(loaded.size(), image.size());
        QVERIFY(loaded == image);
        const QStringList calls = LinuxUsbAudioDriver::instance().callLog();
        QCOMPARE(calls.filter("StartDfuDownload").size(), 1);
        QCOMPARE(calls.filter("EndDfuProc").size(), 1);
        QVERIFY(LinuxUsbAudioDriver::instance().firmwareImage().isEmpty());
        QCOMPARE(mServer->requestCount(), 2);

        // Leaving the success page looks for devices again: the R75 still on the bus is
        // connected anew.
        mConnector->findChild<QPushButton*>(QStringLiteral("PageCPushButton"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(mConnector->mainWindow(), 30000);
    }

    // A package without the publisher's signature of its image never reaches the device: the
    // connector says why on its failed page.
    void unsignedDownloadIsRefused()
    {
        QPointer<MainWindow_R75> window = openFactoryPage({{"R75_FW9.bin", QByteArray(200000, '\x5A')}});
        QVERIFY(window);
        window->findChild<QPushButton*>(QStringLiteral("PageFctyPushButton1"))->click();
        QCOMPARE(page(), 8);
        QTRY_COMPARE_WITH_TIMEOUT(page(), 11, 30000);
        QCOMPARE(text("PageBLabel"),
                 QStringLiteral("The firmware is not signed by its publisher. It was not installed."));
        QCOMPARE(mServer->requestCount(), 2);
        const QStringList calls = LinuxUsbAudioDriver::instance().callLog();
        QVERIFY(calls.filter("StartDfuDownload").isEmpty());
        QVERIFY(LinuxUsbAudioDriver::instance().firmwareImage().isEmpty());
    }
};

DECKHAND_TEST_MAIN(TstFirmwareUpdateEndToEnd)
#include "tst_FirmwareUpdateEndToEnd.moc"
