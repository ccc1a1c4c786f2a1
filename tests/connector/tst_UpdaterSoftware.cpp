#include "app/FolderOwner.h"
#include "connector/InstallerLauncher.h"
#include "connector/InstallerSignature.h"
#include "connector/SigningFixture.h"
#include "connector/UpdaterSoftware.h"
#include "connector/ZipFixture.h"
#include "support/AppSettings.h"
#include "support/HttpFixture.h"
#include "support/ListEnds.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sodium.h>

namespace {

using Progress = QList<QPair<QString, QString>>;

const QString kSetup = QStringLiteral("R Deckhand 1.9.0 Setup");
const QByteArray kProgram = "#!/bin/sh\necho installing\n";

// Replaces an existing file. A partial write counts as a failure, because the written size is
// compared with the content.
bool writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened gives the same empty result as an empty one, so comparing it with a
// non-empty program fails in both cases.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stands in for starting a real installer: records what would have been started, and the
// order of the updater's reports, the start and the exit request, all seen on the updater
// thread as they happen.
class RecordingLauncher : public InstallerLauncher
{
public:
    // Holds the mutex for the whole call, including a real start, so the test thread cannot read
    // the event list halfway through. processId is left untouched unless the program is run for
    // real.
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                       QString* errorString, qint64* processId) override
    {
        QMutexLocker lock(&mutex);
        events.append(QStringLiteral("start"));
        this->program = program;
        this->arguments = arguments;
        this->workingDirectory = workingDirectory;
        // Content and permission have to be taken during the call: after a failed start the
        // program's folder is gone by the time the test looks.
        programContent = readAll(program);
        executable = QFileInfo(program).isExecutable();
        if (runsProgram)
            return InstallerLauncher::startDetached(program, arguments, workingDirectory, errorString, processId);
        // The caller may pass no error string. The text set here is what the "cannot start" row
        // expects to find in the log.
        if (!startSucceeds && errorString)
            *errorString = QStringLiteral("execve failed");
        return startSucceeds;
    }
    // Only records the request, so the test program goes on after a successful installation.
    void exitApplication() override
    {
        QMutexLocker lock(&mutex);
        events.append(QStringLiteral("exit"));
    }
    // Joins a report into one text, such as "UpdateState=Start", so that it can stand in the same
    // list as "start" and "exit".
    void report(const QString& key, const QString& value)
    {
        QMutexLocker lock(&mutex);
        events.append(key + QLatin1Char('=') + value);
    }

    // Guards the event list, which the updater thread appends to while the test thread polls or
    // copies it.
    QMutex mutex;
    // The result given for a recorded start. It has no effect when runsProgram is set, as the real
    // launcher's result is returned then.
    bool startSucceeds = true;
    bool runsProgram = false; // starts the setup program for real
    QStringList events;
    QString program;
    QStringList arguments;
    QString workingDirectory;
    QByteArray programContent;
    bool executable = false;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, which the case that ends the
// application relies on to come last.
class TstUpdaterSoftware : public QObject
{
    Q_OBJECT

private:
    // Shared by the cases and deleted with the test object. Several rows of installs() use the
    // same subfolder, so each of them writes its package anew.
    QTemporaryDir mDownloads;
    KeyPair mKeys;
    KeyPair mOtherKeys;
    std::shared_ptr<RecordingLauncher> mLauncher;
    // Kept so that cleanup() can cut exactly this connection, whose lambda holds a bare pointer to
    // the current launcher.
    QMetaObject::Connection mReports;

    // Updates from the given package and returns the launcher's event list. The local progress
    // list only serves to tell when to stop waiting; the order of events comes from the direct
    // connection made in init().
    QStringList run(const QString& path)
    {
        Progress progress;
        // Going out of scope, this ends the connection below. Without it a late report would be
        // appended to a progress list that no longer exists.
        QObject context;
        connect(UpdaterSoftware::instance(), &UpdaterBase::sigProgress, &context,
                [&](const QString& key, const QString& value) {
                    progress.append({key, value});
                });
        UpdaterSoftware::instance()->update(path);
        // A last value other than "Start" ends the wait: "Failed" does, and so does the 100 of
        // UpdateProgress.
        const bool done = QTest::qWaitFor(
            [&] { return !progress.isEmpty() && progress.last().second != QLatin1String("Start"); }, 20000);
        // This list equals none of the expected ones, so the caller's comparison fails and shows
        // the reason.
        if (!done)
            return {QStringLiteral("timed out")};
        // The exit request is recorded after the last report, so the list may still be growing
        // when the wait above ends.
        QTest::qWait(30); // nothing may follow the final report
        QMutexLocker lock(&mLauncher->mutex);
        return mLauncher->events;
    }

    // A null text removes the setting, while other texts, valid or not, are stored as they are.
    void useKey(const QString& text)
    {
        if (text.isNull())
            AppSettings().remove(QStringLiteral("UpdatePublisherKey"));
        else
            AppSettings().setValue(QStringLiteral("UpdatePublisherKey"), text);
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("KELVARO");
        QCoreApplication::setApplicationName("KELVARO Professional Deckhand");
        // sodium_init() returns 0 the first time and 1 if the library was already initialised;
        // only a negative result is a failure.
        QVERIFY(sodium_init() >= 0);
        // Both pairs must exist before installs_data() runs, since it signs its packages while
        // building the rows.
        mKeys = makeKeys();
        mOtherKeys = makeKeys();
        QVERIFY(mDownloads.isValid());
    }

    void init()
    {
        mLauncher = std::make_shared<RecordingLauncher>();
        UpdaterSoftware::instance()->setLauncher(mLauncher);
        RecordingLauncher* launcher = mLauncher.get();
        // The direct connection runs the lambda in the thread that emits the signal. A queued one
        // would deliver the reports later, and their place relative to "start" and "exit" would be
        // lost.
        mReports = connect(
            UpdaterSoftware::instance(), &UpdaterBase::sigProgress, this,
            [launcher](const QString& key, const QString& value) { launcher->report(key, value); },
            Qt::DirectConnection);
        useKey(QString::fromLatin1(mKeys.publicKey.toHex()));
    }

    void cleanup()
    {
        // Has to happen before the next init() replaces mLauncher, which would leave the lambda
        // with a dangling pointer.
        disconnect(mReports);
        UpdaterSoftware::instance()->setLauncher(nullptr);
        useKey({});
    }

    void publisherKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        const QByteArray key = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        QTest::newRow("hex") << QString::fromLatin1(key.toHex()) << true;
        QTest::newRow("hex, upper case, blanks") << " " + QString::fromLatin1(key.toHex()).toUpper() + "\n" << true;
        QTest::newRow("base64") << QString::fromLatin1(key.toBase64()) << true;
        QTest::newRow("empty") << "" << false;
        // 31 bytes make 62 hex digits, two fewer than a key needs.
        QTest::newRow("hex too short") << QString::fromLatin1(key.left(31).toHex()) << false;
        // 33 bytes encode to 44 base64 characters, just as many as 32 bytes do with padding, so
        // only the decoded size gives this one away.
        QTest::newRow("base64 too long") << QString::fromLatin1((key + "x").toBase64()) << false;
        // Replaces the first four characters and keeps the length, so the text is wrong in its
        // alphabet alone.
        QTest::newRow("not base64") << "!!!!" + QString::fromLatin1(key.toBase64()).mid(4) << false;
        QTest::newRow("publisher name") << "KELVARO Audio Ltd" << false;
    }

    void publisherKeys()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // A refused text gives an empty result, not a shortened or padded key.
        QCOMPARE(InstallerSignature::parseKey(text).size(), valid ? 32 : 0);
    }

    void setupProgramNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain") << "R Deckhand Setup" << true;
        QTest::newRow("versioned") << "R Deckhand 1.9.0 Setup x86_64.run" << true;
        // The signature lies beside its program under nearly the same name and must not be picked
        // as the program itself.
        QTest::newRow("signature") << "R Deckhand Setup.sig" << false;
        QTest::newRow("other program") << "Readme Setup" << false;
        QTest::newRow("lower case") << "r deckhand setup" << false;
    }

    void setupProgramNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(UpdaterSoftware::isSetupProgramName(name), matches);
    }

    // Only a setup program whose signature verifies against the configured publisher key is
    // started, and only a started one ends the application; every other package fails and the
    // application goes on. The package is removed in every case.
    void installs_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<QString>("key"); // "own", "other", "none" or a text for the setting
        // Together with "started" this gives three outcomes: true and true is a full installation,
        // true and false a package refused before the launcher is called, false and false a start
        // that was tried and failed.
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("logged");

        const QByteArray signature = sign(kProgram, mKeys);
        const ZipEntry setup{kSetup, kProgram};
        const ZipEntry signed_{kSetup + ".sig", signature};
        // The entries around the program and its signature, among them a folder, show that other
        // content does not get a package refused.
        const QList<ZipEntry> good{{"readme.txt", "r"}, setup, signed_, {"lib/", {}}, {"lib/data", "d"}};
        const QString noKey = "UpdaterSoftware::startInstaller //no publisher key is set";
        const QString badSignature = "UpdaterSoftware::startInstaller //the signature of the setup program does not";

        QTest::newRow("valid") << "a" << good << "own" << true << true << QString();
        QTest::newRow("valid, base64 key")
            << "b" << good << QString::fromLatin1(mKeys.publicKey.toBase64()) << true << true << QString();
        QTest::newRow("valid, apostrophe") << "it's" << good << "own" << true << true << QString();
        // A shell would expand this folder name and then look for the package in another place.
        QTest::newRow("valid, dollar") << "$HOME $(id) `id`" << good << "own" << true << true << QString();
        QTest::newRow("tampered setup") << "c" << QList<ZipEntry>{{kSetup, kProgram + "rm -rf ~\n"}, signed_} << "own"
                                        << true << false << badSignature;
        // The right key made this signature, but over other bytes than the program's.
        QTest::newRow("signature of another file")
            << "c" << QList<ZipEntry>{setup, {kSetup + ".sig", sign("other", mKeys)}} << "own" << true << false
            << badSignature;
        QTest::newRow("truncated signature") << "c" << QList<ZipEntry>{setup, {kSetup + ".sig", signature.left(63)}}
                                             << "own" << true << false << badSignature;
        QTest::newRow("wrong key") << "d" << good << "other" << true << false << badSignature;
        QTest::newRow("missing signature") << "e" << QList<ZipEntry>{setup} << "own" << true << false
                                           << "UpdaterSoftware::startInstaller //setup program is not signed:";
        QTest::newRow("empty key") << "f" << good << "none" << true << false << noKey;
        // The text goes into the setting as it is; a key that cannot be parsed is treated like a
        // missing one and logs the same message.
        QTest::newRow("malformed key") << "f" << good << "KELVARO" << true << false << noKey;
        QTest::newRow("no setup program") << "g" << QList<ZipEntry>{{"readme.txt", "r"}} << "own" << true << false
                                          << "UpdaterSoftware::startInstaller //no setup program in package";
        // Program and signature match here, but they lie in a subfolder and are therefore not
        // found.
        QTest::newRow("setup program in a folder")
            << "g" << QList<ZipEntry>{{"x/" + kSetup, kProgram}, {"x/" + kSetup + ".sig", signature}} << "own" << true
            << false << "UpdaterSoftware::startInstaller //no setup program in package";
        // The setup program is properly signed, yet one entry that climbs out of the target folder
        // is enough to refuse the whole package.
        QTest::newRow("zip slip") << "h" << QList<ZipEntry>{setup, signed_, {"../../escaped", "evil"}} << "own" << true
                                  << false << "PackageExtractor::open //unsafe entry in package";
        // The signature covers the link's target text, so it is the link itself, not a bad
        // signature, that gets the package refused.
        QTest::newRow("setup is a link") << "h"
                                         << QList<ZipEntry>{{kSetup, "/bin/sh", true},
                                                            {kSetup + ".sig", sign("/bin/sh", mKeys)}}
                                         << "own" << true << false
                                         << "PackageExtractor::open //unsafe entry in package";
        QTest::newRow("cannot start") << "i" << good << "own" << false << false
                                      << "Failed to start update process: \"execve failed\"";
    }

    void installs()
    {
        QFETCH(QString, folderName);
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(QString, key);
        QFETCH(bool, startSucceeds);
        QFETCH(bool, started);
        QFETCH(QString, logged);

        const QString dir = mDownloads.filePath(folderName);
        QVERIFY(QDir().mkpath(dir));
        // The apostrophe and $PATH put shell characters into the file name too, whatever the
        // folder of the row is called.
        const QString package = dir + "/R Deckhand 1.9.0's $PATH.zip";
        QVERIFY(writeZip(package, entries));
        if (key == "own")
            useKey(QString::fromLatin1(mKeys.publicKey.toHex()));
        else if (key == "other")
            useKey(QString::fromLatin1(mOtherKeys.publicKey.toHex()));
        else if (key == "none")
            useKey({});
        else
            useKey(key);
        mLauncher->startSucceeds = startSucceeds;

        LogCapture log;
        const QStringList events = run(package);
        // In the "wrong key" row, for example, startSucceeds is true and started is false, so
        // "start" must be absent: the launcher was never called. "cannot start" has "start" but
        // neither "Success" nor "exit".
        const QStringList expected =
            started ? QStringList{"UpdateState=Start", "start", "UpdateProgress=100", "UpdateState=Success", "exit"}
            : startSucceeds ? QStringList{"UpdateState=Start", "UpdateState=Failed"}
                            : QStringList{"UpdateState=Start", "start", "UpdateState=Failed"};
        QCOMPARE(events, expected);
        if (!logged.isEmpty())
            QVERIFY2(log.contains(logged), qPrintable(log.messages().join('\n')));
        QVERIFY(!QFileInfo::exists(package));
        QVERIFY(!QFileInfo::exists(mDownloads.filePath("escaped")));
        // The program must not be unpacked next to the package, where the user could find it left
        // over.
        QVERIFY(!QFileInfo::exists(dir + QLatin1Char('/') + kSetup));

        // In refused rows the launcher was not called and its fields are still empty, so there is
        // nothing to check.
        if (events.contains("start")) {
            // The checked copy in a private folder is what runs, with no arguments.
            QCOMPARE(mLauncher->programContent, kProgram);
            QVERIFY(mLauncher->executable);
            QVERIFY(mLauncher->arguments.isEmpty());
            QCOMPARE(QFileInfo(mLauncher->program).absolutePath(), mLauncher->workingDirectory);
            QCOMPARE(QFileInfo(mLauncher->workingDirectory).absolutePath(),
                     QFileInfo(QDir::tempPath()).absoluteFilePath());
            // The installer outlives the application: its folder stays only when it started.
            QCOMPARE(QFileInfo::exists(mLauncher->program), started);
            // The updater leaves the folder to the installer it started, but nothing really runs
            // here, so the test has to remove it.
            if (started)
                QDir(mLauncher->workingDirectory).removeRecursively();
        }
    }

    void missingPackage()
    {
        LogCapture log;
        const QString path = mDownloads.filePath("gone.zip");
        // A missing file is still reported as started before it fails, and the launcher is not
        // reached.
        QCOMPARE(run(path), (QStringList{"UpdateState=Start", "UpdateState=Failed"}));
        QVERIFY(log.contains("Update file does not exist: \"" + path + "\""));
    }

    // A downloaded package goes together with the private folder the download made for it
    // (and only a folder a download of this run made: the package's folder is known by the
    // download, never by its name).
    void removesTheDownloadFolder()
    {
        const QString package = mDownloads.filePath("served.zip");
        QVERIFY(writeZip(package, {{kSetup, kProgram}, {kSetup + ".sig", sign(kProgram, mKeys)}}));
        QFile served(package);
        QVERIFY(served.open(QIODevice::ReadOnly));
        HttpFixture server;
        HttpFixture::Response response;
        response.body = served.readAll();
        server.route("/pkg/R_Deckhand.zip", response);
        const auto downloadFolders = [] {
            return QDir(QDir::tempPath()).entryList({"deckhand-download-*"}, QDir::Dirs | QDir::Hidden);
        };
        // Comparing with this earlier list keeps folders that were already there from failing the
        // case.
        const QStringList before = downloadFolders();
        const auto exited = [this] {
            QMutexLocker lock(&mLauncher->mutex);
            return mLauncher->events.contains("exit");
        };
        // No call to update() follows: the finished download leads into the installation by
        // itself.
        UpdaterSoftware::instance()->startDownload(server.url("/pkg/R_Deckhand.zip").toString());
        QTRY_VERIFY_WITH_TIMEOUT(exited(), 60000);
        // Checked as soon as the exit request is seen, so the download folder has to be gone
        // before the application is asked to end.
        QCOMPARE(downloadFolders(), before);
        QDir(mLauncher->workingDirectory).removeRecursively();
    }

    // The setup program runs from its private folder, which stays while it runs and goes at
    // the first start after it has ended.
    void setupProgramFolderGoesAfterItEnded()
    {
        // Ends once its folder holds "finish" (or after a minute).
        const QByteArray program = "#!/bin/sh\ni=0\nwhile [ ! -e finish ] && [ $i -lt 600 ]; do\n"
                                   "  sleep 0.1; i=$((i+1))\ndone\n";
        const QString package = mDownloads.filePath("R Deckhand run.zip");
        QVERIFY(writeZip(package, {{kSetup, program}, {kSetup + ".sig", sign(program, mKeys)}}));
        // The script really runs now, while the exit request is still only recorded.
        mLauncher->runsProgram = true;
        QCOMPARE(lastOf(run(package)), QString("exit"));
        const QString folder = mLauncher->workingDirectory;
        // Also covers a check that fails early: "finish" ends the script, and the folder is
        // removed once nothing runs from it or the wait is over.
        const auto cleanUp = qScopeGuard([&folder] {
            writeAll(folder + "/finish", "");
            static_cast<void>(QTest::qWaitFor([&folder] { return !FolderOwner::runs(folder); }, 30000));
            QDir(folder).removeRecursively();
        });
        QVERIFY(QFileInfo(folder).fileName().startsWith("deckhand-package-"));

        UpdaterBase::removeAbandonedFolders(); // a start while the setup program runs
        QVERIFY(QFileInfo::exists(folder + "/" + kSetup));
        QVERIFY(FolderOwner::runs(folder));

        QVERIFY(writeAll(folder + "/finish", ""));
        // The second clean-up must not come sooner, as it would find the folder still in use and
        // keep it.
        QTRY_VERIFY_WITH_TIMEOUT(!FolderOwner::runs(folder), 30000);
        UpdaterBase::removeAbandonedFolders(); // a start after it ended
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The real launcher runs the program directly: arguments are passed as they are, with no
    // shell to expand them.
    void launcherStartsWithoutAShell()
    {
        const QString marker = mDownloads.filePath("it's $HOME `id`.txt");
        InstallerLauncher launcher;
        QString error;
        QVERIFY(launcher.startDetached("/usr/bin/touch", {marker}, mDownloads.path(), &error, nullptr));
        // The program runs detached, so the file may appear some time after the successful return.
        QTRY_VERIFY(QFileInfo::exists(marker));
        // A program that does not exist has to be reported by the call itself, with an error text.
        QVERIFY(
            !launcher.startDetached(mDownloads.filePath("no such program"), {}, mDownloads.path(), &error, nullptr));
        QVERIFY(!error.isEmpty());
    }

    // Last: the exit request ends the running event loop with code 0, after what was queued
    // before it.
    void launcherEndsTheApplication()
    {
        QEventLoop loop;
        bool earlier = false;
        // Queued ahead of the exit request. It is delivered only once the loop runs, so a true
        // flag shows that earlier events are not dropped.
        QMetaObject::invokeMethod(
            this, [&earlier] { earlier = true; }, Qt::QueuedConnection);
        // Called before the loop runs, so the request has to wait in the queue; taking effect at
        // once, it would find no loop to end and exec() would not return.
        InstallerLauncher().exitApplication();
        QCOMPARE(loop.exec(), 0);
        QVERIFY(earlier);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstUpdaterSoftware)
#include "tst_UpdaterSoftware.moc"
