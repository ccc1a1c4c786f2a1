/*
 * Runs the firmware updater singleton against an emulated USB driver and a local HTTP server,
 * checking its reports, its log and the image the driver held. A typical test writes a file or
 * routes an answer, creates a Recorder and often a Script, starts the update through run() or
 * startDownload(), and waits for the closing report. Both observers must exist before the start,
 * because a signal sent earlier is lost to them. Driver, audio API, updater and publisher key are
 * process-wide, so init() sets up the device and key before each row and cleanup() restores the
 * stall timeout.
 */
#include "connector/SigningFixture.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/ZipFixture.h"
#include "device/USBAudioAPI.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/HttpFixture.h"
#include "support/ListEnds.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>

namespace {

using Progress = QList<QPair<QString, QString>>;

// The one emulated driver. Both the test thread and, through Script, the updater thread call it
// during a run.
LinuxUsbAudioDriver& driver()
{
    return LinuxUsbAudioDriver::instance();
}

// Repeatable content, so a test can compare what the driver held byte for byte. Byte i is i * 13 +
// 5 cut to 8 bits: byte 0 is 5, byte 1 is 18, byte 20 is 265 and wraps to 9. A shorter image is a
// prefix of a longer one, so image(999) equals the first 999 bytes of image(1000).
QByteArray image(int size)
{
    // Leaving the buffer uninitialized is fine because the loop below writes each byte; size 0
    // gives an empty array.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 13 + 5);
    return bytes;
}

// Replaces any earlier content and reports success only if all bytes were accepted. Empty content
// succeeds too, as 0 bytes written equals size 0. The folder must already exist, since QFile does
// not create it.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// An unreadable file and an empty one both give an empty array, so a test that must tell them
// apart also asks QFileInfo::exists().
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the folders packages are expanded into. It looks at the whole temp directory, so a folder
// left by one test also shows up in the checks of later ones.
QStringList privateFolders()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("deckhand-package-*")}, QDir::Dirs | QDir::Hidden);
}

// The same search for the folders that downloads are kept in, also across the whole temp
// directory.
QStringList downloadFolders()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("deckhand-download-*")}, QDir::Dirs | QDir::Hidden);
}

// Collects the reports in the test thread, where they arrive queued.
class Recorder : public QObject
{
public:
    // With this object as context, the default connection queues a signal sent from another
    // thread. The list is therefore touched by the test thread alone and needs no lock, but it
    // grows only while that thread runs its event loop, as in qWaitFor() or qWait().
    Recorder()
    {
        connect(UpdaterFirmwareM1::instance(), &UpdaterBase::sigProgress, this,
                [this](const QString& key, const QString& value) {
                    progress.append({key, value});
                });
    }
    // Judges by the last report alone: {"UpdateState", "Start"} gives false, {"UpdateState",
    // "Failed"} gives true. A DownloadState report never counts as the end, so a test whose
    // download fails has to wait for something else.
    bool finished() const
    {
        return !progress.isEmpty() && progress.last().first == QLatin1String("UpdateState") &&
               progress.last().second != QLatin1String("Start");
    }
    // Key and value of each report, in the order sent; tests compare the whole list, so order and
    // number both matter.
    Progress progress;
};

// Runs on the updater thread at the moment of a report (before the loop polls again), so a
// test can move the simulated DFU at exact points of the sequence. The final report reaches the
// test's recorder while this may still be running on the updater thread: the script is read and
// goes only once it has seen that report through.
class Script : public QObject
{
public:
    // Each step: "key=value>bytes" advances the DFU by bytes when that report is sent.
    explicit Script(const QStringList& steps)
    {
        // "UpdateState=Start>1000" becomes the key "UpdateState=Start" with the value 1000. Each
        // step needs its '>', or parts.at(1) is out of range. Two steps for the same report do not
        // add up: the later one replaces the earlier. The table is complete before the connection
        // is made, so the updater thread can read it without a lock.
        for (const QString& step : steps) {
            const QStringList parts = step.split(QLatin1Char('>'));
            mSteps.insert(parts.at(0), parts.at(1).toLongLong());
        }
        connect(
            UpdaterFirmwareM1::instance(), &UpdaterBase::sigProgress, this,
            [this](const QString& key, const QString& value) {
                const QString report = key + QLatin1Char('=') + value;
                // A step is not used up: if the same report is sent twice, the DFU is advanced
                // twice.
                if (mSteps.contains(report))
                    driver().advanceDfu(mSteps.value(report));
                const bool start = key == QLatin1String("UpdateState") && value == QLatin1String("Start");
                // The image is copied at "Start" because the driver no longer holds it once the
                // run is over, as dfuSequences() checks.
                if (start)
                    mLoaded = driver().firmwareImage();
                // Set after the image has been stored. The release store pairs with the acquire
                // load in waitFinished(), so a test thread that sees true also sees the complete
                // mLoaded.
                if (key == QLatin1String("UpdateState") && !start)
                    mFinished.store(true, std::memory_order_release);
            },
            Qt::DirectConnection);
    }
    // The wait comes before the members are destroyed, since the updater thread may still be
    // inside the lambda that uses them.
    ~Script() override { waitFinished(); }
    // The image the driver held when the update started.
    QByteArray loaded() const
    {
        // The Recorder is connected first, so its final report can be queued before this object's
        // lambda has run for the same signal. Without the wait, mLoaded could be read too early.
        waitFinished();
        return mLoaded;
    }

private:
    // Bounded: a run that never finished has failed its test already.
    void waitFinished() const
    {
        // qWaitFor() keeps processing events, so reports still queued reach the Recorder
        // meanwhile. Its result is dropped on purpose: after 20 seconds the caller carries on
        // either way.
        static_cast<void>(
            QTest::qWaitFor([this] { return mFinished.load(std::memory_order_acquire); }, 20000));
    }

    // Report text "key=value" mapped to the number of bytes the DFU moves when that report is
    // sent.
    QHash<QString, qint64> mSteps;
    // Written on the updater thread, read by the test thread only after waitFinished(). It stays
    // empty if the update never reached "Start".
    QByteArray mLoaded;
    // The only member both threads may touch at the same time, hence atomic.
    std::atomic<bool> mFinished{false};
};

// Starts an update from a local file and returns all its reports. The recorder must be fresh: a
// final report from an earlier run would make finished() true at once. After 20 seconds without an
// end it returns a list that matches no expected one, so the caller's comparison fails and shows
// "timed out".
Progress run(Recorder& recorder, const QString& path)
{
    UpdaterFirmwareM1::instance()->update(path);
    if (!QTest::qWaitFor([&] { return recorder.finished(); }, 20000))
        return {{QStringLiteral("timed out"), QString()}};
    QTest::qWait(30); // nothing may follow the final report
    return recorder.progress;
}

// The complete list for a file turned away before the DFU. Comparing against it also proves that
// no "Start" and no file size were reported.
const Progress kRejected{{"UpdateState", "Failed"}};

// Serves firmware at /fw/<fileName>: a package holding the image and, when there is one, its
// signature "<image>.sig"; or the image itself with its signature at /fw/<fileName>.sig.
bool serveFirmware(HttpFixture& http, const QString& fileName, const QByteArray& firmware, const QByteArray& signature,
                   const QString& scratch)
{
    // Gives false only if the package cannot be written. The scratch path is used for packages
    // alone: the zip is written there and read back as the body of the answer.
    HttpFixture::Response response;
    if (fileName.endsWith(".zip")) {
        // completeBaseName() drops only the last suffix, so "R75_FW_1.2.zip" gives
        // "R75_FW_1.2.bin"; baseName() would stop at the first dot and give "R75_FW_1".
        const QString imageName = QFileInfo(fileName).completeBaseName() + ".bin";
        QList<ZipEntry> entries{{imageName, firmware}, {"notes.txt", "n"}};
        // Null and empty differ here: QByteArray() means no signature entry at all, while
        // QByteArray("") adds an entry of 0 bytes. The image branch below keeps the same
        // distinction.
        if (!signature.isNull())
            entries.append({imageName + ".sig", signature});
        if (!writeZip(scratch, entries))
            return false;
        response.body = readAll(scratch);
    } else {
        response.body = firmware;
        if (!signature.isNull()) {
            HttpFixture::Response sig;
            sig.body = signature;
            http.route("/fw/" + fileName + ".sig", sig);
        }
    }
    http.route("/fw/" + fileName, response);
    return true;
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so a row may change the driver, the key
// or the timeout freely. Files are different: they stay in the shared folder until the end, and
// rows reuse the same names.
class TstUpdaterFirmwareM1 : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, removed with this object. A file written by one row is still
    // there for the next unless it is overwritten or removed.
    QTemporaryDir mUserFolder;
    // The pair init() sets as the publisher's; signatures meant to be accepted are made with it.
    KeyPair mKeys;
    // Never set as the publisher key, so its signatures are made in the same way but must not
    // count for a download.
    KeyPair mOtherKeys;

private slots:
    // Runs once, before any _data function. The order matters, because several of those functions
    // sign images while building their rows. A failed check here keeps all tests from running.
    void initTestCase()
    {
        QVERIFY(mUserFolder.isValid());
        mKeys = makeKeys();
        mOtherKeys = makeKeys();
        QVERIFY(!mKeys.publicKey.isEmpty() && !mOtherKeys.publicKey.isEmpty());
        LogCapture quiet;
        QVERIFY(USBAudioAPI::instance().Init());
    }

    // Brings the driver, the device and the key to the same start for each row. The device is
    // plugged in before it is made active by name, and the call log is emptied last, so the calls
    // made by this setup are not counted by tests that look for driver calls.
    void init()
    {
        FakeHid::reset();
        driver().restoreDefaults();
        // At rate 0 the DFU does not move by itself; it advances only when a Script says so, which
        // makes the reports exactly predictable.
        driver().setDfuBytesPerSecond(0);
        USBAudioAPI::instance().setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(USBAudioAPI::instance().setDeviceToActiveByName(QStringLiteral("R75")));
        driver().clearCallLog();
        // Set again for each row, because some rows take the key away with a null pointer.
        usePublisherKey(&mKeys);
    }

    // The timeout lives in the updater singleton and would outlast the test that shortened it. Qt
    // Test calls cleanup() after a failed row too, so 200 ms never carries over to the next one.
    void cleanup() { UpdaterFirmwareM1::instance()->setStallTimeout(UpdaterFirmwareM1::DefaultStallTimeoutMs); }

    // Every one of these fails at once: no "Start", and the DFU is never begun; the log says why.
    void failsBeforeStart_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kind"); // what the file holds: "image", "zip", "empty" or "none"
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<QString>("logged");
        // Rows that write no package carry this list as well, only to fill the column;
        // failsBeforeStart() reads it for kind "zip" alone.
        const QList<ZipEntry> good{{"R75_FW_1.2.bin", image(1000)}};
        const QString notFirmware = "UpdaterFirmwareM1::install //not a firmware image (.bin) or package (.zip):";
        const QString missing = "UpdaterFirmwareM1::install //no such file:";
        const QString noImage = "UpdaterFirmwareM1::install //the package holds no R75_FW_1.2.bin";
        const QString unsafe = "PackageExtractor::open //unsafe entry in package";
        // The content is a proper package or image in these four rows, so the name alone causes
        // the refusal: the suffix must match exactly, in lower case and at the very end.
        QTest::newRow("upper-case .ZIP") << "R75_FW_1.2.ZIP"
                                         << "zip" << good << notFirmware;
        QTest::newRow("upper-case .BIN") << "R75_FW_1.2.BIN"
                                         << "image" << good << notFirmware;
        QTest::newRow("other extension") << "R75_FW_1.2.bin.txt"
                                         << "image" << good << notFirmware;
        QTest::newRow("no extension") << "R75_FW_1.2"
                                      << "image" << good << notFirmware;
        QTest::newRow("missing .bin") << "missing.bin"
                                      << "none" << good << missing;
        QTest::newRow("missing .zip") << "missing.zip"
                                      << "none" << good << missing;
        // This one gets past the checks of name and existence and fails only when the image is
        // loaded, so the message comes from USBAudioAPI and not from the updater.
        QTest::newRow("empty image") << "empty.bin"
                                     << "empty" << good
                                     << "USBAudioAPI::setDFUStart //failed to load firmware image from file";
        // Raw image bytes under a .zip name: they start with 5 and 18, not with the "PK" of a zip
        // file.
        QTest::newRow("not a zip") << "R75_FW_1.2.zip"
                                   << "image" << good << "PackageExtractor::open //cannot read package";
        // The image inside must carry the package's own base name: R75_FW_1.2.zip has to hold
        // R75_FW_1.2.bin, and version 1.1 does not do.
        QTest::newRow("image of another name") << "R75_FW_1.2.zip"
                                               << "zip" << QList<ZipEntry>{{"R75_FW_1.1.bin", image(1000)}} << noImage;
        // The right name is not enough; the image has to lie at the top level of the package.
        QTest::newRow("image in a folder") << "R75_FW_1.2.zip"
                                           << "zip" << QList<ZipEntry>{{"fw/R75_FW_1.2.bin", image(1000)}} << noImage;
        // The wanted image is present and sound, yet one entry pointing outside the folder rejects
        // the whole package.
        QTest::newRow("zip slip beside the image")
            << "R75_FW_1.2.zip"
            << "zip" << QList<ZipEntry>{{"R75_FW_1.2.bin", image(1000)}, {"../../evil.bin", "x"}} << unsafe;
        // The third field turns the entry into a link whose data is its target. The name matches
        // the wanted image, so only the link check can refuse it.
        QTest::newRow("image is a link") << "R75_FW_1.2.zip"
                                         << "zip" << QList<ZipEntry>{{"R75_FW_1.2.bin", "/etc/passwd", true}}
                                         << unsafe;
    }

    void failsBeforeStart()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, kind);
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(QString, logged);
        const QString path = mUserFolder.filePath(fileName);
        // Removes what an earlier row left under this name. Kind "none" writes nothing below and
        // relies on the path being absent.
        QFile::remove(path);
        if (kind == "image")
            QVERIFY(writeFile(path, image(1000)));
        else if (kind == "empty")
            QVERIFY(writeFile(path, {}));
        else if (kind == "zip")
            QVERIFY(writeZip(path, entries));

        Recorder recorder;
        // Created before the run, so messages logged on the updater thread during the update are
        // caught.
        LogCapture log;
        QCOMPARE(run(recorder, path), kRejected);
        QVERIFY(driver().callLog().filter("StartDfuDownload").isEmpty());
        QVERIFY(!QFileInfo::exists(mUserFolder.filePath("evil.bin")));
        QVERIFY(!QFileInfo::exists(QFileInfo(mUserFolder.path()).absolutePath() + "/evil.bin"));
        QVERIFY(privateFolders().isEmpty());
        QVERIFY2(log.contains(logged), qPrintable(log.messages().join('|')));
    }

    // The driver does not begin the DFU: the update fails before "Start", and the log says why.
    void failsWhenTheDfuDoesNotStart_data()
    {
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<QString>("logged");
        QTest::newRow("the driver refuses") << false << "USBAudioAPI::setDFUStart //failed to start dfu download";
        QTest::newRow("the device gone") << true
                                         << "UpdaterFirmwareM1::install //the device is not connected, the update "
                                            "did not begin";
    }

    // Both rows use a proper image, so only the device or the driver can stop the update. The two
    // causes are told apart by the log: a refused start is logged by USBAudioAPI, a device that is
    // gone by the updater itself.
    void failsWhenTheDfuDoesNotStart()
    {
        QFETCH(bool, unplugged);
        QFETCH(QString, logged);
        const QString path = mUserFolder.filePath("R75_FW_1.2.bin");
        QVERIFY(writeFile(path, image(1000)));
        // Neither change lasts beyond the row: init() resets the emulated devices and the driver
        // and plugs the device in again.
        if (unplugged)
            FakeHid::unplugAll();
        else
            driver().failNextCalls(QStringLiteral("TUSBAUDIO_StartDfuDownload"));
        Recorder recorder;
        LogCapture log;
        QCOMPARE(run(recorder, path), kRejected);
        QVERIFY2(log.contains(logged), qPrintable(log.messages().join('|')));
    }

    // An image file or a package, wherever it lies, reaches the device; the package is
    // expanded privately and the user's own files beside it stay untouched.
    void installs_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("image") << "plain"
                               << "R75_FW_1.2.bin";
        QTest::newRow("package") << "plain"
                                 << "R75_FW_1.2.zip";
        // An apostrophe would end a single-quoted word if the path ever went through a shell
        // command line.
        QTest::newRow("image, apostrophe") << "it's mine"
                                           << "R75_FW_'1.2'.bin";
        QTest::newRow("package, apostrophe") << "it's mine"
                                             << "R75_FW_'1.2'.zip";
        // Inside double quotes a shell would still expand $HOME, $(id) and $1, so these names
        // reach the device only if the path is passed on literally.
        QTest::newRow("image, dollar") << "$HOME $(id)"
                                       << "R75_FW_$1.2.bin";
        QTest::newRow("package, dollar") << "$HOME $(id)"
                                         << "R75_FW_$1.2.zip";
    }

    void installs()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, fileName);
        const QString dir = mUserFolder.filePath(folderName);
        QVERIFY(QDir().mkpath(dir));
        const QString path = dir + QLatin1Char('/') + fileName;
        const QString imageName = QFileInfo(path).completeBaseName() + ".bin";
        const QByteArray firmware = image(1000);
        if (fileName.endsWith(".zip")) {
            QVERIFY(writeZip(path, {{imageName, firmware}, {"notes.txt", "n"}}));
            // A decoy with the very name of the packaged image. Expanding the package in place
            // would overwrite it, and picking up the file beside the package would make
            // script.loaded() differ from the firmware.
            QVERIFY(writeFile(dir + QLatin1Char('/') + imageName, "the user's own file"));
        } else {
            QVERIFY(writeFile(path, firmware));
        }

        Recorder recorder;
        // All 1000 bytes are done as soon as "Start" is sent, so the first poll already finds 100
        // percent and the list has a single progress step.
        Script script({"UpdateState=Start>1000"});
        const Progress expected{{"UpdateState", "Start"},
                                {"UpdateFileSize", "1000.0 B"},
                                {"UpdateProgress", "100"},
                                {"UpdateCompleted", "1000.0 B"},
                                {"UpdateState", "Success"}};
        QCOMPARE(run(recorder, path), expected);
        QCOMPARE(script.loaded(), firmware);
        // The DFU must be ended exactly once; a second end or none at all would both fail here.
        QCOMPARE(driver().callLog().filter("EndDfuProc").size(), 1);
        if (fileName.endsWith(".zip")) {
            QCOMPARE(readAll(dir + QLatin1Char('/') + imageName), QByteArray("the user's own file"));
            QVERIFY(!QFileInfo::exists(dir + "/notes.txt"));
            QVERIFY(QFileInfo::exists(path));
        }
        QCOMPARE(readAll(path).isEmpty(), false);
        QVERIFY(privateFolders().isEmpty());
    }

    // An online update: the package downloaded into a private folder goes with that folder
    // whatever the update's outcome.
    void onlineUpdateRemovesItsDownload_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QList<ZipEntry>>("entries"); // empty: a plain image
        // A byte position: at 0 the DFU fails on the first poll, and -1 means it does not fail.
        QTest::addColumn<qint64>("failureAt");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("logged"); // why a failed update failed
        const QList<ZipEntry> good{{"R75_FW_1.2.bin", image(1000)}, {"notes.txt", "n"}};
        QTest::newRow("package, success") << "R75_FW_1.2.zip" << good << qint64(-1) << "Success" << QString();
        QTest::newRow("image, success") << "R75_FW_1.2.bin" << QList<ZipEntry>() << qint64(-1) << "Success"
                                        << QString();
        QTest::newRow("package, DFU fails") << "R75_FW_1.2.zip" << good << qint64(0) << "Failed"
                                            << "USBAudioAPI::getDFUPercentageComplete //dfu failed";
        QTest::newRow("package without its image")
            << "R75_FW_1.2.zip" << QList<ZipEntry>{{"R75_FW_1.1.bin", image(1000)}} << qint64(-1) << "Failed"
            << "UpdaterFirmwareM1::install //the package holds no R75_FW_1.2.bin";
        // The download itself succeeds and only the install step refuses the name, so the cleanup
        // is also proved for a file that was never going to be opened.
        QTest::newRow("not a firmware file")
            << "R75_FW_1.2.txt" << QList<ZipEntry>() << qint64(-1) << "Failed"
            << "UpdaterFirmwareM1::install //not a firmware image (.bin) or package (.zip):";
    }

    void onlineUpdateRemovesItsDownload()
    {
        QFETCH(QString, fileName);
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(qint64, failureAt);
        QFETCH(QString, outcome);
        QFETCH(QString, logged);
        // Served as it is when the row has no entries; otherwise replaced below by the finished
        // package.
        QByteArray body = image(1000);
        // Every image the package or the server holds comes with its signature.
        for (qsizetype i = 0, n = entries.size(); i < n; ++i)
            if (entries.at(i).name.endsWith(".bin"))
                entries.append({entries.at(i).name + ".sig", sign(entries.at(i).data, mKeys)});
        // The loop above fixes its count before it starts, because it appends to the list it
        // walks. The two entries of "good" become three: the image, notes.txt and
        // R75_FW_1.2.bin.sig.
        if (!entries.isEmpty()) {
            const QString zip = mUserFolder.filePath("served.zip");
            QVERIFY(writeZip(zip, entries));
            body = readAll(zip);
        }
        HttpFixture http;
        HttpFixture::Response response;
        response.body = body;
        http.route("/fw/" + fileName, response);
        HttpFixture::Response signature;
        // For a plain image the body is the image, so this is the signature the update needs. A
        // package carries its image's signature inside.
        signature.body = sign(body, mKeys);
        http.route("/fw/" + fileName + ".sig", signature);
        driver().setDfuFailureAt(failureAt);
        // Checked beforehand so that the same check at the end speaks for this run's folder alone.
        QVERIFY(downloadFolders().isEmpty());

        Recorder recorder;
        // The failing row gets no steps: its DFU stays at byte 0, where the failure is set.
        Script script(failureAt < 0 ? QStringList{"UpdateState=Start>1000"} : QStringList());
        LogCapture log;
        UpdaterFirmwareM1::instance()->startDownload(http.url("/fw/" + fileName).toString());
        // Waits for the closing UpdateState, so the time covers both the download and the install
        // that follows it.
        QVERIFY(QTest::qWaitFor([&] { return recorder.finished(); }, 30000));
        QVERIFY(recorder.progress.contains(qMakePair(QString("DownloadState"), QString("Success"))));
        QCOMPARE(recorder.progress.last(), qMakePair(QString("UpdateState"), outcome));
        if (!logged.isEmpty())
            QVERIFY2(log.contains(logged), qPrintable(log.messages().join('|')));
        // The download folder must already be gone when the final report has arrived; there is no
        // further wait here.
        QCOMPARE(downloadFolders(), QStringList());
        QVERIFY(privateFolders().isEmpty());
    }

    // A download whose final answer is not the firmware (no content, an error) fails with the
    // server's answer as its reason: nothing is kept, and no update is begun.
    void downloadWithoutTheFirmwareFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("logged");
        // 204 belongs to the success codes of HTTP but has no body, so checking for an error
        // status alone would let an empty file through as firmware.
        QTest::newRow("no content") << 204
                                    << "Error occurred during download file: the server answered 204 No Content";
        QTest::newRow("not found") << 404 << "Error occurred during download file: the server answered 404 Not Found";
    }

    void downloadWithoutTheFirmwareFails()
    {
        QFETCH(int, status);
        QFETCH(QString, logged);
        HttpFixture http;
        HttpFixture::Response response;
        response.status = status;
        // A 204 answer has no body by definition. The 404 answer gets one, to show that the text
        // of an error page is not kept as firmware.
        if (status != 204)
            response.body = "no such firmware";
        // Both rows use this path; the answer's code comes from response.status, not from the
        // name.
        http.route("/fw/204", response);

        Recorder recorder;
        LogCapture log;
        UpdaterFirmwareM1::instance()->startDownload(http.url("/fw/204").toString());
        // finished() would not do here: it waits for an UpdateState report, and none may come
        // after a failed download.
        QVERIFY(QTest::qWaitFor([&] { return recorder.progress.contains({"DownloadState", "Failed"}); }, 30000));
        QTest::qWait(30); // nothing may follow the final report
        QCOMPARE(recorder.progress.last(), qMakePair(QString("DownloadState"), QString("Failed")));
        QVERIFY(!recorder.progress.contains({"DownloadState", "Success"}));
        QVERIFY2(log.contains(logged), qPrintable(log.messages().join('|')));
        QVERIFY(driver().callLog().filter("StartDfuDownload").isEmpty());
        QCOMPARE(downloadFolders(), QStringList());
    }

    // Downloaded firmware reaches the device only with the publisher's signature of the very
    // image: in the package beside the image, or on the server beside the image file.
    void downloadedFirmwareNeedsItsSignature_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("served");    // the image the package or the server holds
        QTest::addColumn<QByteArray>("signature"); // null: none
        QTest::addColumn<bool>("keySet");
        QTest::addColumn<QString>("refusal"); // empty: the image reaches the device
        const QByteArray firmware = image(1000);
        const QByteArray good = sign(firmware, mKeys);
        // Nine cases for each of the two forms, 18 rows in all; the prefix keeps the row names
        // apart.
        for (const QString& fileName : {QStringLiteral("R75_FW_1.2.zip"), QStringLiteral("R75_FW_1.2.bin")}) {
            const QByteArray form = fileName.endsWith(".zip") ? "package, " : "image, ";
            auto row = [&](const char* name) -> QTestData& { return QTest::newRow((form + name).constData()); };
            row("unsigned") << fileName << QByteArray(200000, '\x5A') << QByteArray() << true << "NotSigned";
            row("signed with another key") << fileName << firmware << sign(firmware, mOtherKeys) << true << "NotSigned";
            // Made with the right key, but for image(999), which is the same image without its
            // last byte. A signature must cover exactly the bytes served.
            row("signature of another file") << fileName << firmware << sign(image(999), mKeys) << true << "NotSigned";
            // The reverse case: the signature belongs to all 1000 bytes, but only the first 900
            // are served.
            row("image 100 bytes short") << fileName << firmware.left(900) << good << true << "NotSigned";
            // One byte less than the 64 that the updater's own message gives as the limit.
            row("signature cut short") << fileName << firmware << good.left(63) << true << "NotSigned";
            // The valid signature comes first, so reading only its length and ignoring the rest
            // would wrongly let this row pass.
            row("signature with more after it")
                << fileName << firmware << good + QByteArray(1000, 'x') << true << "NotSigned";
            // QByteArray("") is empty but not null, so a signature of 0 bytes really is served,
            // unlike in the "unsigned" row.
            row("empty signature") << fileName << firmware << QByteArray("") << true << "NotSigned";
            // Image and signature are both good; the refusal must name the absent key and not
            // blame the signature.
            row("no publisher key") << fileName << firmware << good << false << "NoPublisherKey";
            row("good signature") << fileName << firmware << good << true << "";
        }
    }

    void downloadedFirmwareNeedsItsSignature()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, served);
        QFETCH(QByteArray, signature);
        QFETCH(bool, keySet);
        QFETCH(QString, refusal);
        HttpFixture http;
        QVERIFY(serveFirmware(http, fileName, served, signature, mUserFolder.filePath("served.zip")));
        // Replaces the key set by init() for this row; a null pointer leaves the updater without
        // one.
        usePublisherKey(keySet ? &mKeys : nullptr);

        Recorder recorder;
        // Advances by the size actually served, so an accepted image completes on the first poll.
        // In the refused rows "Start" is never sent and the step stays unused.
        Script script({"UpdateState=Start>" + QString::number(served.size())});
        LogCapture log;
        UpdaterFirmwareM1::instance()->startDownload(http.url("/fw/" + fileName).toString());
        QVERIFY(QTest::qWaitFor([&] { return recorder.finished(); }, 30000));
        QTest::qWait(30); // nothing may follow the final report
        const Progress& progress = recorder.progress;
        QVERIFY(progress.contains(qMakePair(QString("DownloadState"), QString("Success"))));
        if (refusal.isEmpty()) {
            QCOMPARE(progress.last(), qMakePair(QString("UpdateState"), QString("Success")));
            QCOMPARE(script.loaded(), served);
            QCOMPARE(driver().callLog().filter("StartDfuDownload").size(), 1);
        } else {
            // Refused before the DFU, with the reason just ahead of the final report.
            QCOMPARE(progress.mid(progress.size() - 2),
                     (Progress{{"UpdateRefused", refusal}, {"UpdateState", "Failed"}}));
            QVERIFY(!progress.contains(qMakePair(QString("UpdateState"), QString("Start"))));
            QVERIFY(driver().callLog().filter("StartDfuDownload").isEmpty());
            // The image was not even handed to the driver, which is stronger than finding no start
            // call in the log.
            QVERIFY(driver().firmwareImage().isEmpty());
            QVERIFY(log.contains(keySet ? "UpdaterFirmwareM1::install //the downloaded firmware is not signed"
                                        : "UpdaterFirmwareM1::install //no publisher key is set"));
        }
        QCOMPARE(downloadFolders(), QStringList());
        QVERIFY(privateFolders().isEmpty());
    }

    // The signature beside a downloaded image is fetched like the image: a longer answer, a
    // header without end or a redirect that may not be followed fails at once with its reason
    // (the connection closed with it), and a signature behind ten redirects is found.
    void signatureFetchIsBounded_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("reason"); // empty: the image reaches the device
        QTest::newRow("longer than 64 bytes, announced") << "announced" << "the answer is longer than 64 bytes";
        QTest::newRow("longer than 64 bytes, without length or end")
            << "without end" << "the answer is longer than 64 bytes";
        QTest::newRow("header without end") << "endless header" << "the server's header is larger than 65536 bytes";
        QTest::newRow("redirected to a local file")
            << "file://" << "redirect refused, not an https address: file:///etc/passwd";
        QTest::newRow("redirected to ftp")
            << "ftp://" << "redirect refused, not an https address: ftp://127.0.0.1/R75_FW_1.2.bin.sig";
        // Ten redirects are still followed and the eleventh is refused, so these two rows pin the
        // limit from both sides.
        QTest::newRow("behind 10 redirects") << "10 hops" << "";
        QTest::newRow("behind 11 redirects") << "11 hops" << "more than 10 redirects, the next to";
    }

    void signatureFetchIsBounded()
    {
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        const QString fileName = QStringLiteral("R75_FW_1.2.bin");
        const QString sigPath = "/fw/" + fileName + ".sig";
        const QByteArray firmware = image(1000);
        const QByteArray good = sign(firmware, mKeys);
        HttpFixture http;
        // The null signature makes serveFirmware() publish the image alone; the answer at sigPath
        // is added further down, according to the row.
        QVERIFY(serveFirmware(http, fileName, firmware, QByteArray(), mUserFolder.filePath("served.zip")));

        // Every answer but a good signature's keeps its connection open until the client closes it.
        constexpr qint64 kFarAbove = qint64(64) * 1024 * 1024;
        // kFarAbove is 67108864 bytes, 1024 times the 65536-byte header limit, so an unbounded
        // read would go on long after the point where the fetch has to stop.
        HttpFixture::Response r;
        r.stallAfter = 0;
        if (answer == "announced") {
            // The answer starts with the valid signature, so cutting it at 64 bytes and accepting
            // it would show up as a successful update.
            r.body = good + QByteArray(1000, 'x');
        } else if (answer == "without end") {
            r.body = QByteArray(64 * 1024, 'x');
            // With no length announced and no end in sight, the client can notice the excess only
            // by counting what it receives.
            r.sendLength = false;
            r.repeatUpTo = kFarAbove;
        } else if (answer == "endless header") {
            r.headerUpTo = kFarAbove;
        } else if (answer == "file://" || answer == "ftp://") {
            r.status = 302;
            r.location = answer == "file://" ? "file:///etc/passwd" : "ftp://127.0.0.1/R75_FW_1.2.bin.sig";
        }
        if (answer.endsWith(" hops")) {
            // "10 hops" gives 10.
            const int hops = answer.section(' ', 0, 0).toInt();
            // Builds a chain that starts at the signature's own path. With 10 hops, sigPath leads
            // to /hop1, that to /hop2 and so on, and /hop9 leads to /signatures/good.sig, which
            // makes exactly 10 redirects.
            for (int hop = 0; hop < hops; ++hop) {
                HttpFixture::Response redirect;
                redirect.status = 302;
                redirect.stallAfter = 0;
                redirect.location = http.url(hop + 1 == hops ? "/signatures/good.sig" : QString("/hop%1").arg(hop + 1))
                                        .toString()
                                        .toUtf8();
                http.route(hop == 0 ? sigPath : QString("/hop%1").arg(hop), redirect);
            }
            // Served in the 11-hop row as well, so that row can fail only because of the number of
            // redirects.
            HttpFixture::Response signature;
            signature.body = good;
            http.route("/signatures/good.sig", signature);
        } else {
            http.route(sigPath, r);
        }

        Recorder recorder;
        Script script({"UpdateState=Start>" + QString::number(firmware.size())});
        LogCapture log;
        UpdaterFirmwareM1::instance()->startDownload(http.url("/fw/" + fileName).toString());
        QVERIFY(QTest::qWaitFor([&] { return recorder.finished(); }, 30000));
        const Progress& progress = recorder.progress;
        const QString logged = log.messages().join('|');
        if (reason.isEmpty()) {
            QCOMPARE(progress.last(), qMakePair(QString("UpdateState"), QString("Success")));
            QCOMPARE(script.loaded(), firmware);
        } else {
            // Whatever went wrong with the fetch, the report says just "NotSigned"; the precise
            // reason is found only in the log.
            QCOMPARE(progress.mid(progress.size() - 2), (Progress{{"UpdateRefused", "NotSigned"}, {"UpdateState", "Failed"}}));
            QVERIFY(driver().callLog().filter("StartDfuDownload").isEmpty());
            QVERIFY2(logged.contains("UpdaterFirmwareM1::installDownloaded //no signature beside the image:") &&
                         logged.contains(reason),
                     qPrintable(logged.left(2000)));
            // The fetch's last connection was closed by the updater, not by the server.
            QTRY_VERIFY_WITH_TIMEOUT(lastOf(http.connections()).closedByClient, 15000);
        }
        // The held-open answers would also end by a timeout in due course. Its message must be
        // absent, which shows that the limits themselves ended the fetch.
        QVERIFY2(!logged.contains("Request timed out"), qPrintable(logged.left(2000)));
        QCOMPARE(downloadFolders(), QStringList());
    }

    // A file the user chose goes to the device as chosen, signed or not, with or without a key.
    void chosenFileNeedsNoSignature_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("signature"); // null: none
        QTest::addColumn<bool>("keySet");
        QTest::newRow("image, unsigned") << "R75_FW_1.2.bin" << QByteArray() << true;
        QTest::newRow("package, unsigned") << "R75_FW_1.2.zip" << QByteArray() << true;
        // The same signature makes a downloaded package fail; for a file passed to update() it has
        // no effect.
        QTest::newRow("package, signed with another key") << "R75_FW_1.2.zip" << sign(image(1000), mOtherKeys) << true;
        QTest::newRow("image, no publisher key") << "R75_FW_1.2.bin" << QByteArray() << false;
    }

    void chosenFileNeedsNoSignature()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, signature);
        QFETCH(bool, keySet);
        // The row without a key shows that the check is skipped for a chosen file, not merely
        // passed.
        usePublisherKey(keySet ? &mKeys : nullptr);
        const QString path = mUserFolder.filePath(fileName);
        const QByteArray firmware = image(1000);
        if (fileName.endsWith(".zip")) {
            QList<ZipEntry> entries{{"R75_FW_1.2.bin", firmware}};
            if (!signature.isNull())
                entries.append({"R75_FW_1.2.bin.sig", signature});
            QVERIFY(writeZip(path, entries));
        } else {
            QVERIFY(writeFile(path, firmware));
        }

        Recorder recorder;
        Script script({"UpdateState=Start>1000"});
        // Goes through update(), the entry for local files; the downloaded cases go through
        // startDownload(), and only those demand a signature.
        const Progress progress = run(recorder, path);
        QCOMPARE(progress.last(), qMakePair(QString("UpdateState"), QString("Success")));
        QVERIFY(!progress.contains(qMakePair(QString("UpdateRefused"), QString("NotSigned"))));
        QCOMPARE(script.loaded(), firmware);
        QVERIFY(QFileInfo::exists(path));
    }

    // The DFU as the driver reports it, step by step; every run ends by terminating the DFU.
    void dfuSequences_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<qint64>("failureAt");
        QTest::addColumn<int>("stallMs");
        QTest::addColumn<Progress>("expected");
        QTest::addColumn<QString>("logged"); // why a failed run failed
        // The default timeout stands for "not meant to stall". dfuSequences() treats values below
        // 1000 ms as stall rows, so the default has to stay at 1000 or more.
        const int never = UpdaterFirmwareM1::DefaultStallTimeoutMs;
        const QString dfuFailed = "USBAudioAPI::getDFUPercentageComplete //dfu failed";
        const QString stalled = "UpdaterFirmwareM1::runDfu //no progress for 200 ms, giving up";
        const QPair<QString, QString> start{"UpdateState", "Start"};
        const QPair<QString, QString> size{"UpdateFileSize", "1000.0 B"};
        const QPair<QString, QString> failed{"UpdateState", "Failed"};
        // The failure shows on the first poll, so not a single progress step comes between the
        // file size and the final report.
        QTest::newRow("first poll 0") << QStringList() << qint64(0) << never << Progress{start, size, failed}
                                      << dfuFailed;
        // 300 bytes give 30 percent. The report of those 300 bytes moves the DFU by another 300,
        // but it fails at 400, which is reported as 0 percent with "400.0 B" before "Failed". In
        // these rows 0 percent appears only with a failure.
        QTest::newRow("failure after progress")
            << QStringList{"UpdateFileSize=1000.0 B>300", "UpdateCompleted=300.0 B>300"} << qint64(400) << never
            << Progress{start,
                        size,
                        {"UpdateProgress", "30"},
                        {"UpdateCompleted", "300.0 B"},
                        {"UpdateProgress", "0"},
                        {"UpdateCompleted", "400.0 B"},
                        failed}
            << dfuFailed;
        QTest::newRow("first poll 100") << QStringList{"UpdateState=Start>1000"} << qint64(-1) << never
                                        << Progress{start,
                                                    size,
                                                    {"UpdateProgress", "100"},
                                                    {"UpdateCompleted", "1000.0 B"},
                                                    {"UpdateState", "Success"}}
                                        << QString();
        // 250 of 1000 bytes give 25 percent. The next step hangs on UpdateCompleted, the second
        // report of a pair, so both reports for 250 are out before the DFU moves on to 1000.
        QTest::newRow("in steps") << QStringList{"UpdateFileSize=1000.0 B>250", "UpdateCompleted=250.0 B>750"}
                                  << qint64(-1) << never
                                  << Progress{start,
                                              size,
                                              {"UpdateProgress", "25"},
                                              {"UpdateCompleted", "250.0 B"},
                                              {"UpdateProgress", "100"},
                                              {"UpdateCompleted", "1000.0 B"},
                                              {"UpdateState", "Success"}}
                                  << QString();
        // With no byte written the progress is still reported as 1, not 0, together with "0.0 B";
        // after that nothing changes for 200 ms and the update gives up.
        QTest::newRow("stalled at once")
            << QStringList() << qint64(-1) << 200
            << Progress{start, size, {"UpdateProgress", "1"}, {"UpdateCompleted", "0.0 B"}, failed} << stalled;
        // The stall time counts from the last progress, so reaching 500 bytes does not save a DFU
        // that then stands still.
        QTest::newRow("stalled half way")
            << QStringList{"UpdateFileSize=1000.0 B>500"} << qint64(-1) << 200
            << Progress{start, size, {"UpdateProgress", "50"}, {"UpdateCompleted", "500.0 B"}, failed} << stalled;
    }

    void dfuSequences()
    {
        QFETCH(QStringList, script);
        QFETCH(qint64, failureAt);
        QFETCH(int, stallMs);
        QFETCH(Progress, expected);
        QFETCH(QString, logged);
        const QString path = mUserFolder.filePath("R75_FW_1.2.bin");
        QVERIFY(writeFile(path, image(1000)));
        driver().setDfuFailureAt(failureAt);
        // Stays set in the singleton after this test; cleanup() puts the default back.
        UpdaterFirmwareM1::instance()->setStallTimeout(stallMs);

        Recorder recorder;
        Script steps(script);
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(run(recorder, path), expected);
        // Holds for successful, failed and stalled runs alike: each of them ends the DFU once.
        QCOMPARE(driver().callLog().filter("EndDfuProc").size(), 1);
        // Works in both directions: the stall message must be there in the 200 ms rows and must
        // not appear in the others.
        QCOMPARE(log.contains("UpdaterFirmwareM1::runDfu //no progress for"), stallMs < 1000);
        if (!logged.isEmpty())
            QVERIFY2(log.contains(logged), qPrintable(log.messages().join('|')));
        // The timer began before the run, so a total below the timeout would prove that the
        // updater gave up too early.
        if (stallMs < 1000)
            QVERIFY(timer.elapsed() >= stallMs);
        // The driver is free for the next update.
        QVERIFY(driver().firmwareImage().isEmpty());
    }

    // A DFU that runs on its own: the percentage only rises, each step comes with the bytes
    // written, and the speed is reported about once a second.
    void progressOverTime()
    {
        // 1500 bytes at 1000 bytes per second take about 1.5 seconds, long enough for at least one
        // speed report and short enough for a test.
        const QString path = mUserFolder.filePath("R75_FW_1.2.bin");
        QVERIFY(writeFile(path, image(1500)));
        driver().setDfuBytesPerSecond(1000);
        Recorder recorder;
        const Progress progress = run(recorder, path);
        QCOMPARE(progress.first(), qMakePair(QString("UpdateState"), QString("Start")));
        QCOMPARE(progress.last(), qMakePair(QString("UpdateState"), QString("Success")));
        int previous = 0;
        int speeds = 0;
        // Skips the first two reports, the start and the file size, and the last one, the final
        // state. Leaving out the last also keeps progress.at(i + 1) below within the list.
        for (int i = 2; i < progress.size() - 1; ++i) {
            const QString& key = progress.at(i).first;
            if (key == "UpdateProgress") {
                // Strictly greater, starting from 0: a repeated percentage fails, and so does a
                // first report of 0.
                const int percent = progress.at(i).second.toInt();
                QVERIFY(percent > previous);
                previous = percent;
                QCOMPARE(progress.at(i + 1).first, QString("UpdateCompleted"));
            } else if (key == "UpdateSpeed") {
                ++speeds;
                QVERIFY(progress.at(i).second.endsWith(" B/s") || progress.at(i).second.endsWith(" KB/s"));
            }
        }
        // The last percentage must be 100, so a run may not report success with its progress
        // stopped short.
        QCOMPARE(previous, 100);
        QVERIFY(speeds >= 1);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included
// after it, as the next line does.
DECKHAND_TEST_GUILESS_MAIN(TstUpdaterFirmwareM1)
#include "tst_UpdaterFirmwareM1.moc"
