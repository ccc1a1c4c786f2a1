#include "connector/DeviceConnector.h"
#include "device/HidDevice.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_Base.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// Starts the emulated application (the product's own start-up with an emulated R75)
// from a copy in this test's private folder.
class TstStartUp : public QObject
{
    Q_OBJECT

private:
    QString mApp;

    QProcess* start(const QStringList& args, const QString& workingDirectory)
    {
        auto* process = new QProcess(this);
        process->setWorkingDirectory(workingDirectory);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(mApp, args);
        return process;
    }

private slots:
    void initTestCase()
    {
        const QString folder = TestEnvironment::root() + "/install dir";
        QVERIFY(QDir().mkpath(folder));
        mApp = folder + "/deckhand-emulated";
        QVERIFY(QFile::copy(QStringLiteral(DECKHAND_EMULATED_EXE), mApp));
    }

    void runsFromAnotherFolderAndRefusesASecondCopy()
    {
        const QString elsewhere = TestEnvironment::root() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        // The first copy runs until it is told to quit, so the second one always meets it.
        QProcess* first = start({"--quit-on-input"}, elsewhere);
        QVERIFY(first->waitForStarted(30000));

        // The workspace folder of the page the emulated R75 opens lies beside the
        // executable, not in the folder it was started from.
        const QString workspace = QFileInfo(mApp).absolutePath() + "/Workspace/R75/Live";
        QTRY_VERIFY_WITH_TIMEOUT(QDir(workspace).exists() || first->state() == QProcess::NotRunning, 60000);
        QVERIFY2(first->state() == QProcess::Running, qPrintable(QString::fromLocal8Bit(first->readAll()).right(2000)));
        QVERIFY(!QDir(elsewhere + "/Workspace").exists());

        QProcess* second = start({}, elsewhere);
        const bool secondEnded = second->waitForFinished(60000);
        if (!secondEnded)
            second->kill();
        QVERIFY(secondEnded);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        first->write("quit\n");
        QVERIFY(first->waitForFinished(60000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        const QString log = QString::fromLocal8Bit(first->readAll());
        QVERIFY2(!log.contains("Aborted") && !log.contains("Segmentation"), qPrintable(log.right(2000)));
    }

    // Shut-down order: destroying the connector ends the device threads and closes the
    // HID handle, so nothing uses hidapi any more when it is shut down.
    void connectorTearDownEndsDeviceUseBeforeHidExit()
    {
        FakeHid::reset();
        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setLevelRate(20);
        USBAudioAPI::instance().Init();
        HidDevice::init();
        {
            DeviceConnector connector;
            QHash<QString, DeviceUsbId> devices;
            devices.insert("R75", DeviceUsbId{"0x152A", "0x875C"});
            connector.showSeries("SeriesR", devices);
            QTRY_VERIFY_WITH_TIMEOUT(connector.mainWindow() && connector.mainWindow()->isVisible(), 30000);
            QTRY_COMPARE(device->readingThreadCount(), 1);
            QCOMPARE(device->openHandleCount(), 1);
        }
        QCOMPARE(device->readingThreadCount(), 0);
        QCOMPARE(device->openHandleCount(), 0);
        const int misuseBefore = FakeHid::misuseCount();
        HidDevice::exit();
        QVERIFY(!FakeHid::isInitialized());
        QCOMPARE(FakeHid::misuseCount(), misuseBefore);
    }
};

DECKHAND_TEST_MAIN(TstStartUp)
#include "tst_StartUp.moc"
