#include "connector/InstallerLauncher.h"
#include "connector/SigningFixture.h"
#include "connector/UpdaterBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "connector/ZipFixture.h"
#include "device/USBAudioAPI.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/HttpFixture.h"
#include "support/ListEnds.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

using Progress = QList<QPair<QString, QString>>;

const QPair<QString, QString> kStarted{"UpdateState", "Start"};
const QPair<QString, QString> kFailed{"UpdateState", "Failed"};

LinuxUsbAudioDriver& driver()
{
    return LinuxUsbAudioDriver::instance();
}

QStringList updaterFolders()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("deckhand-*")}, QDir::Dirs | QDir::Hidden);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QStringList keysOf(const Progress& progress)
{
    QStringList keys;
    for (const auto& report : progress)
        keys << report.first;
    return keys;
}

// Set once the process has begun to exit (std::exit), before the updaters go.
std::atomic_bool gExiting{false};

// Holds the setup program's start until the process is exiting, so the updater thread is still
// inside the software installation when the updater's destructor runs.
class ExitingLauncher : public InstallerLauncher
{
public:
    bool startDetached(const QString&, const QStringList&, const QString&, QString*, qint64*) override
    {
        entered = true;
        QElapsedTimer waited;
        waited.start();
        while (!gExiting && waited.elapsed() < 60000)
            QThread::msleep(5);
        return true;
    }
    void exitApplication() override {}

    std::atomic_bool entered{false};
};

} // namespace

// Quitting the application while updates are under way: a device update stops at once (the
// device's DFU is terminated) and is reported as failed, nothing new reaches the device, and
// no temporary files stay behind.
//
// Stopping ends the updater thread for the rest of the process: the first case runs here, every
// other one in a process of its own, this program started again for that one test function.
class TstUpdaterShutDown : public QObject
{
    Q_OBJECT

private:
    struct Child
    {
        bool ended = false;
        bool normalExit = false;
        int exitCode = -1;
        QString output;
    };

    static bool inOwnProcess() { return qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("alone"); }

    // Runs the current test function alone in a new process of this program whose temporary
    // folder is tmp.
    static Child runAlone(const QString& tmp)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DECKHAND_TEST_SHARED_ROOT", TestEnvironment::root());
        env.insert("DECKHAND_TEST_ROLE", "alone");
        env.insert("TMPDIR", tmp);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        QString testCase = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag())
            testCase += QLatin1Char(':') + QString::fromLatin1(QTest::currentDataTag());
        child.start(QCoreApplication::applicationFilePath(), {testCase});
        Child result;
        result.ended = child.waitForFinished(180000);
        if (!result.ended) {
            child.kill();
            child.waitForFinished(30000);
        }
        result.normalExit = child.exitStatus() == QProcess::NormalExit;
        result.exitCode = child.exitCode();
        result.output = QString::fromLocal8Bit(child.readAll());
        return result;
    }

    // A temporary folder of its own for a case run alone.
    static QString caseFolder()
    {
        QString folder = TestEnvironment::root() + "/" + QTest::currentTestFunction();
        if (QTest::currentDataTag())
            folder += QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag());
        QDir(folder).removeRecursively();
        return QDir().mkpath(folder) ? folder : QString();
    }

    // Runs the current test function alone and checks that it passed and left its temporary
    // folder empty.
    static void passesAlone()
    {
        const QString tmp = caseFolder();
        QVERIFY(!tmp.isEmpty());
        const Child child = runAlone(tmp);
        QVERIFY2(child.ended && child.normalExit && child.exitCode == 0, qPrintable(child.output.right(4000)));
        QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList());
    }

private slots:
    void initTestCase()
    {
        LogCapture quiet;
        QVERIFY(USBAudioAPI::instance().Init());
        FakeHid::reset();
        driver().restoreDefaults();
        driver().setDfuBytesPerSecond(0); // the DFU makes no progress
        USBAudioAPI::instance().setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(USBAudioAPI::instance().setDeviceToActiveByName(QStringLiteral("R75")));
        driver().clearCallLog();
    }

    void shutDownStopsADeviceUpdate()
    {
        if (inOwnProcess())
            QSKIP("runs in the test's own process");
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

    // A quit while the signature beside a downloaded image is fetched (the server holds it back):
    // the update is reported as failed without reaching the device, and the downloaded image goes.
    void quitWhileTheImageSignatureIsFetched()
    {
        if (!inOwnProcess())
            return passesAlone();
        const KeyPair keys = makeKeys();
        usePublisherKey(&keys);
        const QByteArray image(1000, 'g');
        HttpFixture http;
        HttpFixture::Response bin;
        bin.body = image;
        http.route("/fw/good.bin", bin);
        HttpFixture::Response held;
        held.body = sign(image, keys);
        held.stallAfter = 0; // the headers, then nothing until the client gives up
        http.route("/fw/good.bin.sig", held);

        UpdaterFirmwareM1* updater = UpdaterFirmwareM1::instance();
        Progress progress;
        connect(updater, &UpdaterBase::sigProgress, this, [&progress](const QString& key, const QString& value) {
            progress.append({key, value});
        });
        LogCapture log;
        updater->startDownload(http.url("/fw/good.bin").toString());
        QTRY_VERIFY_WITH_TIMEOUT(http.requestCount() >= 2, 30000); // the image is in, its signature asked for
        // The report comes from the updater thread through the event queue: it may still be on its way.
        QTRY_VERIFY_WITH_TIMEOUT(progress.contains(qMakePair(QString("DownloadState"), QString("Success"))), 20000);
        QCOMPARE(updaterFolders().size(), 1); // the downloaded image, waiting for its signature

        QVERIFY(UpdaterBase::shutDown(20000));
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last() == kFailed, 20000);
        QVERIFY(!progress.contains(kStarted));
        QVERIFY2(!keysOf(progress).contains("UpdateRefused"), "a quit is no refusal");
        QVERIFY(driver().callLog().filter("StartDfuDownload").isEmpty());
        QCOMPARE(updaterFolders(), QStringList());
        QVERIFY2(log.contains("UpdaterFirmwareM1::install //not started, the application is quitting"),
                 qPrintable(log.messages().join('\n')));
    }

    // A device update the user asks for right before quitting (here a file chosen while another
    // update runs) never starts on the device: the quit comes first.
    void nothingReachesTheDeviceOnceQuitting()
    {
        if (!inOwnProcess())
            return passesAlone();
        QTemporaryDir userFolder;
        QVERIFY(userFolder.isValid());
        const QString first = userFolder.filePath("R75_FW_1.2.bin");
        const QString second = userFolder.filePath("R75_FW_1.3.zip");
        QVERIFY(writeFile(first, QByteArray(1000, 'f')));
        QVERIFY(writeZip(second, {{"R75_FW_1.3.bin", QByteArray(1000, 's')}}));

        UpdaterFirmwareM1* updater = UpdaterFirmwareM1::instance();
        Progress progress;
        connect(updater, &UpdaterBase::sigProgress, this, [&progress](const QString& key, const QString& value) {
            progress.append({key, value});
        });
        LogCapture log;
        updater->update(first);
        QTRY_VERIFY_WITH_TIMEOUT(progress.contains(kStarted), 30000); // the DFU holds the updater thread
        updater->update(second);
        QVERIFY(UpdaterBase::shutDown(20000));

        QTRY_COMPARE_WITH_TIMEOUT(progress.count(kFailed), 2, 20000);
        QCOMPARE(progress.count(kStarted), 1);
        QCOMPARE(driver().callLog().filter("StartDfuDownload").size(), 1);
        QCOMPARE(driver().callLog().filter("EndDfuProc").size(), 1);
        QVERIFY(log.contains("UpdaterFirmwareM1::install //not started, the application is quitting"));
        QCOMPARE(updaterFolders(), QStringList());
        QVERIFY(QFileInfo::exists(first) && QFileInfo::exists(second)); // the user's own files stay
    }

    // Leaving the process without the shut-down (exit while a device update or a setup program's
    // start holds the updater thread): the updater's destructor ends the thread before anything
    // of the updater the thread uses goes. The thread's end is seen from the thread itself: the
    // updater is still whole then, not already down to its base part.
    void threadEndsBeforeTheUpdaterGoes_data()
    {
        QTest::addColumn<QString>("updater");
        QTest::newRow("firmware, DFU under way") << "UpdaterFirmwareM1";
        QTest::newRow("software, setup program starting") << "UpdaterSoftware";
    }

    void threadEndsBeforeTheUpdaterGoes()
    {
        QFETCH(QString, updater);
        const QByteArray ended = "updater thread ended in ";
        if (!inOwnProcess()) {
            const QString tmp = caseFolder();
            QVERIFY(!tmp.isEmpty());
            const Child child = runAlone(tmp);
            QVERIFY2(child.ended && child.normalExit && child.exitCode == 0, qPrintable(child.output.right(4000)));
            QVERIFY2(child.output.contains(ended + updater + "\n"), qPrintable(child.output.right(4000)));
            return;
        }
        const auto reportThreadEnd = [ended](UpdaterBase* whole) {
            QObject::connect(UpdaterBase::updaterThread(), &QThread::finished, [whole, ended] {
                std::fprintf(stderr, "%s%s\n", ended.constData(), whole->metaObject()->className());
                std::fflush(stderr);
            });
        };
        QTemporaryDir userFolder;
        QVERIFY(userFolder.isValid());
        if (updater == "UpdaterFirmwareM1") {
            const QString file = userFolder.filePath("R75_FW_1.2.bin");
            QVERIFY(writeFile(file, QByteArray(1000, 'f')));
            UpdaterFirmwareM1* firmware = UpdaterFirmwareM1::instance();
            firmware->setStallTimeout(5000); // a DFU nobody stops gives up after this
            Progress progress;
            connect(firmware, &UpdaterBase::sigProgress, this, [&progress](const QString& key, const QString& value) {
                progress.append({key, value});
            });
            reportThreadEnd(firmware);
            firmware->update(file);
            QTRY_VERIFY_WITH_TIMEOUT(progress.contains(kStarted), 30000);
        } else {
            const KeyPair keys = makeKeys();
            usePublisherKey(&keys);
            const QString setup = QStringLiteral("R Deckhand 1.9.0 Setup");
            const QByteArray program = "#!/bin/sh\n";
            const QString package = userFolder.filePath("R Deckhand.zip");
            QVERIFY(writeZip(package, {{setup, program}, {setup + ".sig", sign(program, keys)}}));
            auto launcher = std::make_shared<ExitingLauncher>();
            UpdaterSoftware* software = UpdaterSoftware::instance();
            software->setLauncher(launcher);
            // Registered after the updater was made, so it runs before the updater goes.
            std::atexit([] { gExiting = true; });
            reportThreadEnd(software);
            software->update(package);
            QTRY_VERIFY_WITH_TIMEOUT(launcher->entered, 30000);
        }
        std::exit(0);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstUpdaterShutDown)
#include "tst_UpdaterShutDown.moc"
