#include "connector/UpdaterBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/ZipFixture.h"
#include "device/USBAudioAPI.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/ListEnds.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

// Quitting the application while a device update runs: the update stops at once (the
// device's DFU is terminated), is reported as failed, and leaves no temporary files.
// Stopping ends the updater thread for the rest of the process, so this is a program of its own.
class TstUpdaterShutDown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogCapture quiet;
        QVERIFY(USBAudioAPI::instance().Init());
        FakeHid::reset();
        LinuxUsbAudioDriver::instance().restoreDefaults();
        LinuxUsbAudioDriver::instance().setDfuBytesPerSecond(0); // the DFU makes no progress
        USBAudioAPI::instance().setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(USBAudioAPI::instance().setDeviceToActiveByName(QStringLiteral("R75")));
        LinuxUsbAudioDriver::instance().clearCallLog();
    }

    void shutDownStopsADeviceUpdate()
    {
        QTemporaryDir userFolder;
        QVERIFY(userFolder.isValid());
        const QString package = userFolder.filePath("R75_FW_1.2.zip");
        QVERIFY(writeZip(package, {{"R75_FW_1.2.bin", QByteArray(1000, 'f')}}));
        const auto packageFolders = [] {
            return QDir(QDir::tempPath()).entryList({QStringLiteral("deckhand-*")}, QDir::Dirs | QDir::Hidden);
        };
        const QStringList foldersBefore = packageFolders();

        UpdaterFirmwareM1* updater = UpdaterFirmwareM1::instance();
        QList<QPair<QString, QString>> progress;
        connect(updater, &UpdaterBase::sigProgress, this,
                [&progress](const QString& key, const QString& value) { progress.append({key, value}); });
        LogCapture log;
        updater->update(package);
        QTRY_VERIFY_WITH_TIMEOUT(progress.contains(qMakePair(QString("UpdateState"), QString("Start"))), 30000);
        QVERIFY(packageFolders().size() > foldersBefore.size()); // the image expanded for the DFU

        // The DFU alone would give up only after the stall time-out; the quit does not wait for it.
        QVERIFY(updater->stallTimeout() >= 30000);
        QVERIFY(UpdaterBase::shutDown(20000));
        QTRY_COMPARE(lastOf(progress), qMakePair(QString("UpdateState"), QString("Failed")));
        QVERIFY(log.contains("stopped, the application is quitting"));
        QCOMPARE(LinuxUsbAudioDriver::instance().callLog().filter("EndDfuProc").size(), 1);
        QCOMPARE(packageFolders(), foldersBefore);
        QVERIFY(QFileInfo::exists(package)); // the user's own file stays

    }
};

DECKHAND_TEST_GUILESS_MAIN(TstUpdaterShutDown)
#include "tst_UpdaterShutDown.moc"
