/*
 * Drives the updater against a local HTTP or HTTPS server and checks what it reports, logs, hands
 * to the installation step and leaves on disk. A typical test sets a response on the fixture,
 * starts a transfer, waits with the event loop running, and then compares the recorded reports,
 * the captured log and the temp folder with what its row expects. The transfer runs on the updater
 * thread; its signals come back queued to the test thread, while installed packages go into a list
 * guarded by a mutex. One server and one updater serve the whole run, so settings, routes, limits
 * and recorded installations carry over unless a test resets them. The test slots run in the order
 * they are declared, and the last one ends the updater thread.
 */
#include "app/FolderOwner.h"
#include "connector/UpdaterBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "support/AppSettings.h"
#include "support/HttpFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslConfiguration>

#include <unistd.h>

namespace {

// Records what a download hands to the installation step. The step runs on the updater
// thread while the test thread polls the record, so the record is guarded.
class RecordingUpdater : public UpdaterBase
{
public:
    using Installed = QList<QPair<QString, QByteArray>>;
    using UpdaterBase::removeDownloadedPackage;

    // Keeps the bytes as well as the path, so a test can compare the content without depending on
    // the file still being there. The file is read before the lock is taken, so the polling test
    // thread only ever waits for the append and not for the disk.
    void update(const QString& filePath) override
    {
        QFile f(filePath);
        f.open(QIODevice::ReadOnly);
        const QByteArray content = f.readAll();
        QMutexLocker lock(&mMutex);
        mInstalled.append({filePath, content});
    }
    // Returns a copy made under the lock, so the caller can walk through it while the updater
    // thread appends to the original.
    Installed installed() const
    {
        QMutexLocker lock(&mMutex);
        return mInstalled;
    }
    // Called before a transfer starts, so that a later size of 1 or 0 speaks for that transfer
    // alone.
    void clearInstalled()
    {
        QMutexLocker lock(&mMutex);
        mInstalled.clear();
    }

private:
    // Mutable because installed() is const and still has to lock.
    mutable QMutex mMutex;
    Installed mInstalled;
};

using Progress = QList<QPair<QString, QString>>;

// Collects the updater's reports in the test thread (they arrive queued from the
// updater thread, so nothing is read while it is written).
class Recorder : public QObject
{
public:
    // The recorder is the context object of both connections. That makes Qt deliver the signals in
    // the recorder's thread, and it drops the connections when the recorder is destroyed, so the
    // captured pointer is not used after that. Create the recorder before the transfer starts, or
    // early reports are missed.
    explicit Recorder(UpdaterBase* updater)
    {
        connect(updater, &UpdaterBase::sigProgress, this, [this](const QString& key, const QString& value) {
            progress.append({key, value});
        });
        connect(updater, &UpdaterBase::sigFetchUpdateDataFinish, this, [this](bool ok) { fetched.append(ok); });
    }
    // Any DownloadState other than Start is an end, so this also holds for a failure. With only
    // {DownloadState, Start} recorded it is false; one further {DownloadState, Failed} makes it
    // true. The whole list is scanned, so a recorder reused for a second download must have its
    // progress cleared first.
    bool finished() const
    {
        for (const auto& p : progress)
            if (p.first == "DownloadState" && p.second != "Start")
                return true;
        return false;
    }
    // In order of arrival, which the tests rely on when they look at the first, the last or a
    // neighbouring report.
    Progress progress;
    // One entry for each sigFetchUpdateDataFinish, holding its result, so the size tells how many
    // fetches have reported.
    QList<bool> fetched;
};

// Keeps order and duplicates, so a position in the result is also the position of that report in
// the progress list.
QStringList keysOf(const Progress& progress)
{
    QStringList keys;
    for (const auto& p : progress)
        keys << p.first;
    return keys;
}

// The wait has to run the event loop, since the queued reports are delivered only there; a plain
// sleep would see no change until the time-out. The result is asked for again after the loop, so
// an end that arrives during the last 10 ms still counts.
bool waitForState(const Recorder& recorder, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!recorder.finished() && t.elapsed() < timeoutMs)
        QTest::qWait(10);
    return recorder.finished();
}

// True only if the file opened and took every byte: a failed write returns -1, which matches no
// size. The file is closed when the function returns, so its content is on disk for whoever reads
// it next.
bool writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The listing comes sorted by name, so two of them can be compared directly. Tests compare before
// with after instead of expecting none, because the temp folder may already hold such folders.
QStringList downloadFolders()
{
    return QDir(QDir::tempPath()).entryList({"deckhand-download-*"}, QDir::Dirs | QDir::Hidden);
}

// How a fetch or a download ended.
struct Outcome
{
    // False when the wait ran out before the transfer reported an end; ok is false as well then.
    bool ended = false;
    bool ok = false;
    // A copy of the reports, since the recorder that collected them lives only inside transfer().
    // It stays without entries for a manifest fetch unless the updater reports progress during
    // one.
    Progress progress;
};

// Valid as a manifest, but the URL under R75 is a number on purpose: fetch() uses it to check that
// manifestString() yields an empty string for a value that is not a string.
const QByteArray kManifest = R"({"Software":{"Win":{"Version":"1.9.0","URL":"https://x/a.zip"}},)"
                             R"("Device":{"R75":{"Version":"1.2.3","URL":7}}})";

} // namespace

// Qt Test runs each private slot as a test, feeding it the rows of the slot with the same name
// plus _data. A failing QVERIFY or QCOMPARE returns from the slot at once, which is why limits,
// folders and processes are put back by scope guards and not by code at the end.
class TstUpdaterBase : public QObject
{
    Q_OBJECT

private:
    HttpFixture* mHttp = nullptr;
    // Shared by the tests, so its limits and its list of installed packages outlive a test. Tests
    // that change the limits restore them with a guard.
    RecordingUpdater* mUpdater = nullptr;

    // The setting stays until the next call, and manifestUrl() has to follow each change. A test
    // that fetches the manifest therefore sets its own server first.
    void useServer(const QString& base) { AppSettings().setValue("UpdateServer", base); }

    // Fetches the manifest ("manifest") or downloads the package at path ("package") and
    // waits, with a bound far above every limit of the updater, for the end.
    Outcome transfer(const QString& kind, const QString& path, HttpFixture* server = nullptr)
    {
        // Without a server given, the shared plain http fixture is used; the https test passes its
        // own.
        if (!server)
            server = mHttp;
        // Recorder and empty installation list are in place before the transfer starts, so no
        // report is lost and nothing from an earlier transfer is counted.
        Recorder recorder(mUpdater);
        mUpdater->clearInstalled();
        // For a manifest the path is not used: the updater derives the address from the server's
        // base. A package gets its full address here.
        if (kind == "manifest") {
            useServer(server->base());
            mUpdater->fetchUpdateData();
        } else {
            mUpdater->startDownload(server->url(path).toString());
        }
        QElapsedTimer t;
        t.start();
        // The two kinds end differently: a fetch by its finish signal, a download by a
        // DownloadState other than Start.
        const auto ended = [&] { return kind == "manifest" ? !recorder.fetched.isEmpty() : recorder.finished(); };
        // The wait runs the event loop so the queued reports can arrive. When 90 s pass without an
        // end the loop stops and the outcome says so, which lets the caller fail with its own
        // message.
        while (!ended() && t.elapsed() < 90000)
            QTest::qWait(20);
        Outcome outcome;
        outcome.ended = ended();
        outcome.progress = recorder.progress;
        // The test for ended comes first in both branches because first() and last() must not be
        // called on an empty list. A package counts as good only if the very last report is
        // Success; whether it reached the installation step is for the caller to check with
        // installed().
        if (kind == "manifest")
            outcome.ok = outcome.ended && recorder.fetched.first();
        else
            outcome.ok = outcome.ended && recorder.progress.last().second == "Success";
        return outcome;
    }

private slots:
    void initTestCase()
    {
        // A QSettings object made without arguments finds its store by these two names, so they
        // are set before a test reads or writes a setting.
        QCoreApplication::setOrganizationName("KELVARO");
        QCoreApplication::setApplicationName("KELVARO Professional Deckhand");
        mHttp = new HttpFixture(this);
        mUpdater = new RecordingUpdater;
    }

    // Units step by 1024 and the value is shown with one decimal: 1536 / 1024 gives "1.5 KB",
    // 3145728 / 1048576 gives "3.0 MB/s".
    void formatSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("perSecond");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << false << "0.0 B";
        QTest::newRow("512") << qint64(512) << false << "512.0 B";
        QTest::newRow("1023") << qint64(1023) << false << "1023.0 B";
        QTest::newRow("1024") << qint64(1024) << false << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << false << "1.5 KB";
        // The unit is chosen from the exact byte count and the rounding comes after: 1048575 is
        // still below 1 MB, 1048575 / 1024 is 1023.999, and one decimal turns that into 1024.0 KB
        // and not 1.0 MB.
        QTest::newRow("1048575") << qint64(1048575) << false << "1024.0 KB";
        QTest::newRow("1 MB/s") << qint64(1048576) << true << "1.0 MB/s";
        QTest::newRow("3 MB/s") << qint64(3145728) << true << "3.0 MB/s";
    }

    void formatSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, perSecond);
        QFETCH(QString, text);
        QCOMPARE(UpdaterBase::formatSize(bytes, perSecond), text);
    }

    // An empty manifest text means the server setting is refused. The rows fix the rule: https
    // with any host and port, plain http only for this computer, and nothing else in the address,
    // neither a user nor a path beyond a single slash.
    void manifestAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("manifest");
        QTest::newRow("unset") << ""
                               << "";
        QTest::newRow("https") << "https://updates.example.org"
                               << "https://updates.example.org/Jsons/UpdaterSeriesR.json";
        // The slash must not be doubled when the manifest's path is appended.
        QTest::newRow("trailing slash") << "https://updates.example.org/"
                                        << "https://updates.example.org/Jsons/UpdaterSeriesR.json";
        QTest::newRow("port") << "https://updates.example.org:8443"
                              << "https://updates.example.org:8443/Jsons/UpdaterSeriesR.json";
        QTest::newRow("loopback http") << "http://127.0.0.1:8080"
                                       << "http://127.0.0.1:8080/Jsons/UpdaterSeriesR.json";
        QTest::newRow("localhost http") << "http://localhost"
                                        << "http://localhost/Jsons/UpdaterSeriesR.json";
        QTest::newRow("remote http") << "http://updates.example.org"
                                     << "";
        // An address in a private network is still another computer, so plain http is refused for
        // it just as for a public one.
        QTest::newRow("private http") << "http://10.0.0.1"
                                      << "";
        QTest::newRow("ftp") << "ftp://updates.example.org"
                             << "";
        QTest::newRow("with path") << "https://updates.example.org/other"
                                   << "";
        QTest::newRow("with user") << "https://me@updates.example.org"
                                   << "";
        QTest::newRow("garbage") << "not a url"
                                 << "";
    }

    // Needs no transfer: only the address is built. A refused setting gives a URL whose text is
    // empty, so one comparison covers both kinds of row.
    void manifestAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, manifest);
        useServer(server);
        QCOMPARE(UpdaterBase::manifestUrl().toString(), manifest);
    }

    void singletons()
    {
        QCOMPARE(UpdaterSoftware::instance()->mVersion, QString("1.8.0"));
        QVERIFY(UpdaterFirmwareM1::instance()->mVersion.isEmpty());
        // Comes before the comparisons below, which would prove nothing if the thread were null.
        QVERIFY(UpdaterBase::updaterThread());
        // Queued calls to an object run in the thread it belongs to, so both updaters have to live
        // in the one updater thread for their work to happen there.
        QCOMPARE(UpdaterSoftware::instance()->thread(), UpdaterBase::updaterThread());
        QCOMPARE(UpdaterFirmwareM1::instance()->thread(), UpdaterBase::updaterThread());
    }

    // No server is the shipped state: no warning, one note at info level for the whole
    // process. An address that is set but cannot be used is a real failure.
    void fetchWithoutServerFailsAtOnce_data()
    {
        // The rows depend on their order: the last one expects that an earlier row has already
        // caused the single note. The second row's blanks show that a setting of nothing but
        // spaces counts as unset, not as unusable.
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("warned");
        QTest::newRow("none") << "" << false;
        QTest::newRow("none again") << "  " << false;
        QTest::newRow("unusable") << "http://updates.example.org" << true;
    }
    void fetchWithoutServerFailsAtOnce()
    {
        QFETCH(QString, server);
        QFETCH(bool, warned);
        useServer(server);
        // Taken before both calls, so the comparison further down shows that neither of them
        // reached the test server.
        const int before = mHttp->requestCount();
        Recorder finished(mUpdater);
        LogCapture log;
        // The blocking and the queued form are both run, since each must refuse in the same way:
        // one by its return value, the other by its signal.
        QVERIFY(!mUpdater->fetchUpdateDataBlocking());
        mUpdater->fetchUpdateData();
        QTRY_COMPARE(finished.fetched.size(), 1); // the blocking form emits nothing
        QCOMPARE(finished.fetched.first(), false);
        QCOMPARE(mHttp->requestCount(), before);

        const QStringList warnings = log.warnings();
        if (warned) {
            // One warning from the blocking call and one from the queued call. Unlike the note
            // about a missing server, a failure is told each time.
            QCOMPARE(warnings.size(), 2);
            QVERIFY(warnings.first().startsWith("Error occurred during get json:"));
            QVERIFY(warnings.first().contains("http://updates.example.org"));
        } else {
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join("; ")));
        }
        // Static, so it adds up over the rows: the first adds 1, the later ones add 0, and the
        // total is 1 after each. A test that fetched without a server before this one would use up
        // the note and break the count.
        static int notes = 0;
        notes += log.infos().filter("No update server is set").size();
        QCOMPARE(notes, 1); // the first row said it, no later one again
    }

    // A stallAfter of -1 means the answer is sent without stalling, and an empty log text means
    // that the log is not checked.
    void fetch_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("stallAfter");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("log");
        QTest::newRow("valid") << kManifest << 200 << -1 << true << "";
        QTest::newRow("invalid json") << QByteArray("{\"a\":") << 200 << -1 << false << "Invalid json data";
        // Well-formed JSON, yet refused: the manifest has to be an object at its top level.
        QTest::newRow("array") << QByteArray("[1,2]") << 200 << -1 << false << "Invalid json data";
        // An empty body fails as JSON when the status is 200; the 204 row below, just as empty,
        // fails by its status instead.
        QTest::newRow("empty") << QByteArray() << 200 << -1 << false << "Invalid json data";
        QTest::newRow("404") << QByteArray("gone") << 404 << -1 << false
                             << "Error occurred during get json: the server answered 404 Not Found";
        // Only a 200 answer is the manifest: any other leaves the last one in place.
        QTest::newRow("204") << QByteArray() << 204 << -1 << false
                             << "Error occurred during get json: the server answered 204 No Content";
        // The body would be accepted with a 200, so only the status can be the reason for this
        // failure.
        QTest::newRow("202 with a manifest")
            << kManifest << 202 << -1 << false << "Error occurred during get json: the server answered 202 Accepted";
        // Ten bytes of the body arrive and then nothing more, so it is the fetch's time-out that
        // has to end the wait.
        QTest::newRow("stalled") << kManifest << 200 << 10 << false << "Request timed out";
    }

    // Each row runs the blocking and the queued fetch against the same response and expects the
    // same result from both. The manifest held before must survive every row that fails.
    void fetch()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, stallAfter);
        QFETCH(bool, ok);
        QFETCH(QString, log);

        // A good manifest first, so a failure must leave it in place.
        HttpFixture::Response good;
        good.body = kManifest;
        mHttp->route("/Jsons/UpdaterSeriesR.json", good);
        useServer(mHttp->base());
        QVERIFY(mUpdater->fetchUpdateDataBlocking());
        // Kept for the comparison at the end, after the response on the same path has been
        // replaced by the row's own.
        const QJsonObject previous = UpdaterBase::updateData();
        QCOMPARE(UpdaterBase::manifestString({"Software", "Win", "Version"}), QString("1.9.0"));
        QCOMPARE(UpdaterBase::manifestString({"Device", "R75", "URL"}), QString()); // not a string
        // A device that is not in the manifest gives the same empty string as a value of the wrong
        // type, so a caller cannot tell the two apart by the result.
        QCOMPARE(UpdaterBase::manifestString({"Device", "ZT40", "Version"}), QString());

        HttpFixture::Response r;
        r.body = body;
        r.status = status;
        r.stallAfter = stallAfter;
        mHttp->route("/Jsons/UpdaterSeriesR.json", r);

        LogCapture capture;
        // Created only after the first, good fetch, and the blocking form emits nothing, so
        // exactly one signal is expected: that of the queued fetch below.
        Recorder finished(mUpdater);
        QElapsedTimer t;
        t.start();
        QCOMPARE(mUpdater->fetchUpdateDataBlocking(), ok);
        // A stalled answer ends with the fetch's own 2 s time-out; the bound leaves a loaded
        // machine room and still tells that from a fetch that waits for ever.
        QVERIFY2(t.elapsed() < 15000, qPrintable(QString::number(t.elapsed())));
        mUpdater->fetchUpdateData();
        // More than the fetch's own time-out, since the stalled row has to run into it a second
        // time here.
        QTRY_COMPARE_WITH_TIMEOUT(finished.fetched.size(), 1, 30000);
        QCOMPARE(finished.fetched.first(), ok);
        if (!log.isEmpty())
            QVERIFY2(capture.contains(log), qPrintable(capture.messages().join('|')));
        if (!ok)
            QCOMPARE(UpdaterBase::updateData(), previous);
    }

    // Even a download that cannot begin reports Start and then Failed, so a listener always gets
    // an end for its start here. The exact comparison also rules out any size or progress report
    // in between.
    void emptyUrlFailsAtOnce()
    {
        LogCapture capture;
        Recorder progress(mUpdater);
        mUpdater->startDownload(QString());
        QVERIFY(waitForState(progress));
        QCOMPARE(progress.progress, (Progress{{"DownloadState", "Start"}, {"DownloadState", "Failed"}}));
        QVERIFY(capture.contains("Url is empty"));
    }

    // A cutAfter of -1 means the connection is not cut, a chunkBytes of 0 that the body is not
    // sent in chunks. An empty log text is not checked.
    void download_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sendLength");
        QTest::addColumn<int>("cutAfter");
        QTest::addColumn<int>("chunkBytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("log");
        QTest::newRow("with length") << "/pkg/R75_FW1.zip" << 200 << true << -1 << 0 << true << "";
        QTest::newRow("without length") << "/pkg/noLength.bin" << 200 << false << -1 << 0 << true
                                        << "Content-Length not available";
        // The length announces 300000 bytes and the connection ends after 1000, so the missing
        // rest must make the download fail.
        QTest::newRow("connection cut") << "/pkg/cut.bin" << 200 << true << 1000 << 0 << false
                                        << "Error occurred during download file:";
        // The file takes its name from the last part of the address, and that part is empty here
        // although the server answers 200 with a body.
        QTest::newRow("path ends in slash") << "/pkg/dir/" << 200 << true << -1 << 0 << false << "fileName is empty";
        QTest::newRow("not found") << "/pkg/missing.bin" << 404 << true << -1 << 0 << false
                                   << "Error occurred during download file: the server answered 404 Not Found";
        QTest::newRow("in chunks") << "/pkg/chunked.bin" << 200 << false << -1 << 7000 << true << "";
        // With neither a length nor the closing chunk there is only the early end of the
        // connection to show that the file is incomplete; it must not pass as a finished package.
        QTest::newRow("in chunks, cut") << "/pkg/chunkedCut.bin" << 200 << false << 100000 << 7000 << false
                                        << "Error occurred during download file: the connection closed before the "
                                           "whole answer arrived";
        // Only a 200 answer is the package (no part of it is ever asked for): any other final
        // answer fails the download with the server's answer, and no file is kept.
        QTest::newRow("no content") << "/pkg/204" << 204 << true << -1 << 0 << false
                                    << "Error occurred during download file: the server answered 204 No Content";
        QTest::newRow("accepted, with a body") << "/pkg/accepted.bin" << 202 << true << -1 << 0 << false
                                               << "Error occurred during download file: the server answered 202 "
                                                  "Accepted";
        QTest::newRow("a part") << "/pkg/part.bin" << 206 << true << -1 << 0 << false
                                << "Error occurred during download file: the server answered 206 Partial Content";
    }

    // Follows one download from the request to the installation step. A good one must arrive byte
    // for byte under its own name in a private folder; a failed one must install nothing and leave
    // no folder.
    void download()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, sendLength);
        QFETCH(int, cutAfter);
        QFETCH(int, chunkBytes);
        QFETCH(bool, ok);
        QFETCH(QString, log);

        // A 204 answer carries no body, so none is prepared for it.
        QByteArray body(status == 204 ? 0 : 300000, '\0');
        // Byte i is i * 7 modulo 256, so byte 37 is 259 - 256 = 3. Neighbouring bytes differ, and
        // the pattern repeats only every 256 bytes, which makes most lost or misplaced pieces show
        // in the comparison.
        for (int i = 0; i < body.size(); ++i)
            body[i] = char(i * 7);
        HttpFixture::Response r;
        r.status = status;
        r.body = body;
        r.sendLength = sendLength;
        r.cutAfter = cutAfter;
        r.chunkBytes = chunkBytes;
        // The path for the 404 row is left without a route, so the fixture's own answer for an
        // unknown path is what gets tested.
        if (!path.endsWith("missing.bin"))
            mHttp->route(path, r);

        mUpdater->clearInstalled();
        const QStringList foldersBefore = downloadFolders();
        LogCapture capture;
        Recorder progress(mUpdater);
        mUpdater->startDownload(mHttp->url(path).toString());
        QVERIFY(waitForState(progress));
        const Progress p = progress.progress;
        QCOMPARE(p.first(), qMakePair(QString("DownloadState"), QString("Start")));
        QCOMPARE(p.last(), qMakePair(QString("DownloadState"), QString(ok ? "Success" : "Failed")));
        if (!log.isEmpty())
            QVERIFY2(capture.contains(log), qPrintable(capture.messages().join('|')));
        // Polled because the record is filled on the updater thread. For a failed download the
        // expected size is 0, which holds at once.
        QTRY_COMPARE(mUpdater->installed().size(), ok ? 1 : 0);
        if (!ok) {
            // The failed download has to take its private folder with it, whether it got as far as
            // making one or not.
            QCOMPARE(downloadFolders(), foldersBefore);
            return;
        }
        const QString file = mUpdater->installed().first().first;
        // The name from the address is kept, so /pkg/R75_FW1.zip arrives as R75_FW1.zip; what
        // keeps downloads apart is the folder, not the file name.
        QCOMPARE(QFileInfo(file).fileName(), QUrl(path).fileName());
        QVERIFY(file.startsWith(QDir::tempPath() + "/"));
        // The folder that holds the package must not be readable for the group or for others. Only
        // these two bits are looked at, so the owner's own rights do not matter here.
        QCOMPARE(QFileInfo(QFileInfo(file).absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        QCOMPARE(mUpdater->installed().first().second, body);
        const QStringList keys = keysOf(p);
        // A percentage needs a total, so without a length neither the size nor the progress is
        // reported, and the download succeeds all the same.
        QCOMPARE(keys.contains("DownloadFileSize"), sendLength);
        QCOMPARE(keys.contains("DownloadProgress"), sendLength);
        if (sendLength) {
            // 300000 / 1024 is 292.97, which one decimal shows as 293.0 KB.
            QVERIFY(p.contains(qMakePair(QString("DownloadFileSize"), QString("293.0 KB"))));
            QVERIFY(p.contains(qMakePair(QString("DownloadProgress"), QString("100"))));
            // The position found in the keys is used in the reports themselves: the one right
            // after the last progress must be the completion, with nothing in between.
            const int last = keys.lastIndexOf("DownloadProgress");
            QCOMPARE(p.at(last + 1), qMakePair(QString("DownloadCompleted"), QString("293.0 KB")));
        }
    }

    // A downloaded package goes, once the installation step is done with it, with the
    // private folder the download made: the package and the owner file by their names, then
    // the folder. A file a person put there keeps the folder; the folder replaced by a link
    // to a person's folder is left with all it holds; each is said once. A file no download
    // of this run delivered (one the user chose, also in a folder named like a download's)
    // is left alone.
    void downloadedPackageGoesWithOnlyItsFolder_data()
    {
        // The change is made to the download's folder before the removal; the second column is the
        // reason expected in the log, empty when nothing may be said.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("why"); // said once, or nothing
        QTest::newRow("nothing else") << QString() << QString();
        QTest::newRow("a person's file") << QStringLiteral("file")
                                         << QStringLiteral("it holds notes.txt, which the program does not put there");
        QTest::newRow("the folder replaced by a link to a person's folder")
            << QStringLiteral("link") << QStringLiteral("a link");
        QTest::newRow("a file the user chose") << QStringLiteral("chosen") << QString();
    }

    // Downloads a real package first, because only a file delivered in this run may be removed. It
    // then changes the surroundings as the row says, asks for the removal once and checks each
    // folder involved.
    void downloadedPackageGoesWithOnlyItsFolder()
    {
        QFETCH(QString, change);
        QFETCH(QString, why);
        HttpFixture::Response image;
        image.body = "image";
        mHttp->route("/own/R75_FW_9.bin", image);
        QVERIFY(transfer("package", "/own/R75_FW_9.bin").ok);
        QCOMPARE(mUpdater->installed().size(), 1);
        const QString file = mUpdater->installed().first().first;
        const QString folder = QFileInfo(file).absolutePath();
        const QString person = TestEnvironment::root() + "/person";
        // Where the link row moves the real folder, so that its name becomes free for the link.
        const QString moved = folder + "-moved";
        // Has the prefix of a download's folder and even the same file name as the package, so
        // neither can be what allows the removal.
        const QString chosen = QDir::tempPath() + "/deckhand-download-ChOsEn/R75_FW_9.bin";
        // Runs on every way out, including a failed check, and copes with each row's state: steps
        // that find nothing to remove do no harm.
        const auto tidy = qScopeGuard([&] {
            RecordingUpdater::removeDownloadedPackage(file);
            // Removes the path if it is a link; for a real folder this call fails and changes
            // nothing. It has to come before the recursive removal, which would otherwise go
            // through the link and empty the person's folder.
            QFile::remove(folder);
            for (const QString& path : {folder, moved, person, QFileInfo(chosen).absolutePath()})
                QDir(path).removeRecursively();
        });
        QVERIFY(QDir().mkpath(person));
        QVERIFY(writeAll(person + "/a.txt", "a") && writeAll(person + "/b.ini", "[b]\n"));
        // The path handed to the removal: the delivered package, except in the row where the user
        // chose a file.
        QString removed = file;
        if (change == "file") {
            QVERIFY(writeAll(folder + "/notes.txt", "mine"));
        } else if (change == "link") {
            // The rename comes first, because the link can be made only once the name is free. The
            // recorded path then leads into the person's folder, while the package lies in the
            // moved one.
            QVERIFY(QDir().rename(folder, moved));
            QVERIFY(QFile::link(person, folder));
        } else if (change == "chosen") {
            QVERIFY(QDir().mkpath(QFileInfo(chosen).absolutePath()));
            QVERIFY(writeAll(chosen, "mine"));
            removed = chosen;
        }

        LogCapture log;
        // The base class's function, made reachable by the using declaration in RecordingUpdater.
        RecordingUpdater::removeDownloadedPackage(removed);
        // Hidden and system entries are listed too, so a leftover of that kind would show. Sorting
        // makes the result comparable with a list written out here.
        const auto names = [](const QString& path) {
            QStringList found =
                QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            found.sort();
            return found;
        };
        // Must hold in every row, and above all when the download's folder has become a link to
        // this one.
        QCOMPARE(names(person), (QStringList{"a.txt", "b.ini"}));
        if (change.isEmpty()) {
            QVERIFY(!QFileInfo::exists(folder));
        } else if (change == "file") {
            // The package and the owner file are gone, and the file that the program did not put
            // there is both kept and the reason the folder stays.
            QCOMPARE(names(folder), QStringList{"notes.txt"});
        } else if (change == "link") {
            QVERIFY(QFileInfo(folder).isSymLink());
            // Nothing is removed behind the link, and the removal does not search for the moved
            // folder either: it still holds both files.
            QCOMPARE(names(moved), (QStringList{"R75_FW_9.bin", "owner"}));
        } else {
            QCOMPARE(names(QFileInfo(chosen).absolutePath()), QStringList{"R75_FW_9.bin"});
            // Naming the chosen file must not touch the real download either, so that folder is
            // still complete.
            QCOMPARE(names(folder), (QStringList{"R75_FW_9.bin", "owner"}));
        }
        // Exactly one line naming the folder and the reason, or none at all. A second message from
        // the folder's removal would make the lists differ.
        const QStringList said = why.isEmpty()
                                     ? QStringList()
                                     : QStringList{QString("PrivateFolder::remove //left %1 (%2)").arg(folder, why)};
        QCOMPARE(log.messages().filter("PrivateFolder::"), said);
    }

    // Loads the same address twice, first cut short and then whole. The second body is shorter and
    // of another letter: 1000 b after up to 20000 a. Remains of the first attempt, whether in
    // front or behind, would therefore change the content or the length.
    void secondDownloadHoldsOnlyItsOwnBytes()
    {
        HttpFixture::Response broken;
        broken.body = QByteArray(50000, 'a');
        broken.cutAfter = 20000;
        mHttp->route("/same/pkg.bin", broken);
        Recorder progress(mUpdater);
        mUpdater->clearInstalled();
        mUpdater->startDownload(mHttp->url("/same/pkg.bin").toString());
        QVERIFY(waitForState(progress));
        QCOMPARE(progress.progress.last().second, QString("Failed"));

        HttpFixture::Response good;
        good.body = QByteArray(1000, 'b');
        mHttp->route("/same/pkg.bin", good);
        // Without this the recorder would still hold the first Failed, and the wait below would
        // return at once.
        progress.progress.clear();
        mUpdater->startDownload(mHttp->url("/same/pkg.bin").toString());
        QVERIFY(waitForState(progress));
        // One entry and not two: the broken download did not reach the installation step.
        QTRY_COMPARE(mUpdater->installed().size(), 1);
        QCOMPARE(mUpdater->installed().first().second, good.body);
    }

    // The server sends 1024 bytes, pauses for 1100 ms and sends the other 3072. The pause is just
    // over one second and the rest comes quickly, so exactly one speed report is due.
    void speedIsReportedAfterASecond()
    {
        HttpFixture::Response slow;
        slow.body = QByteArray(4096, 'c');
        slow.pauseAfter = 1024;
        slow.pauseMs = 1100;
        mHttp->route("/slow/pkg.bin", slow);
        Recorder progress(mUpdater);
        mUpdater->startDownload(mHttp->url("/slow/pkg.bin").toString());
        QVERIFY(waitForState(progress));
        const Progress p = progress.progress;
        QCOMPARE(keysOf(p).count("DownloadSpeed"), 1);
        QVERIFY(p.last().second == "Success");
    }

    // A server that sends without end (or announces more than the updater takes) gets a
    // failure at the limit, and no more than that limit is ever held in memory.
    void oversizedAnswersFail_data()
    {
        // An announce of -1 leaves the announced length to the fixture; any other value is what
        // the server claims, whatever it then sends.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("sendLength");
        QTest::addColumn<qint64>("announce");
        QTest::addColumn<QString>("log");
        QTest::newRow("manifest without end")
            << "manifest" << false << qint64(-1)
            << "Error occurred during get json: the manifest is larger than 1048576 bytes";
        // 2 GiB is 2147483648, one more than a signed 32-bit number holds, so a length kept in too
        // small a type would turn negative and pass under the limit.
        QTest::newRow("manifest announced too large")
            << "manifest" << true << qint64(2) * 1024 * 1024 * 1024
            << "Error occurred during get json: the manifest is larger than 1048576 bytes";
        QTest::newRow("package without end")
            << "package" << false << qint64(-1)
            << "Error occurred during download file: the package is larger than 4194304 bytes";
        // 12 GiB does not fit in 32 bits, signed or not, so this row too needs the length to be
        // compared as a 64-bit number.
        QTest::newRow("package announced too large")
            << "package" << true << qint64(12) * 1024 * 1024 * 1024
            << "Error occurred during download file: the package is larger than 4194304 bytes";
    }

    void oversizedAnswersFail()
    {
        QFETCH(QString, kind);
        QFETCH(bool, sendLength);
        QFETCH(qint64, announce);
        QFETCH(QString, log);

        UpdaterBase::Limits limits;
        // Only the package limit is lowered, to 4 * 1024 * 1024 = 4194304, the number in the
        // messages. The manifest rows run with the default limit.
        limits.packageBytes = 4 * 1024 * 1024;
        mUpdater->setLimits(limits);
        // Goes back to the default limits even when a check fails, so that later tests do not run
        // with the small one.
        const auto restore = qScopeGuard([this] { mUpdater->setLimits({}); });

        // Far more than any limit, but not without end: a client that took it all would
        // still not take the machine down.
        HttpFixture::Response endless;
        endless.body = QByteArray(64 * 1024, '[');
        // The 64 KiB body is repeated up to 96 MiB, that is 1536 times.
        endless.repeatUpTo = qint64(96) * 1024 * 1024;
        endless.sendLength = sendLength;
        endless.announce = announce;
        const QString path = kind == "manifest" ? "/Jsons/UpdaterSeriesR.json" : "/big/pkg.bin";
        mHttp->route(path, endless);
        const QStringList foldersBefore = downloadFolders();

        LogCapture capture;
        const Outcome outcome = transfer(kind, path);
        QVERIFY(outcome.ended);
        QVERIFY(!outcome.ok);
        // The log is cut to 2000 characters for the failure text only; the search runs over all of
        // it.
        QVERIFY2(capture.messages().join('|').contains(log), qPrintable(capture.messages().join('|').left(2000)));
        const qint64 bound = kind == "manifest" ? limits.manifestBytes : limits.packageBytes;
        // Checked apart from the failure itself: an updater that first took in everything and then
        // complained about the size would pass the checks above and fail here.
        QVERIFY2(mUpdater->peakHeldBytes() <= bound, qPrintable(QString::number(mUpdater->peakHeldBytes())));
        QCOMPARE(mUpdater->installed().size(), 0);
        QCOMPARE(downloadFolders(), foldersBefore);
    }

    // Besides the inactivity time-outs, a fetch and a download have a bound on their whole
    // time: a server that sends a byte now and then cannot hold them. A download's bound
    // grows with its size.
    void totalTimeIsBounded_data()
    {
        // A trickleMs of 200 sends one byte every 200 ms. The package's 1000 bytes would need 200
        // s and the manifest's more than 100 bytes over 20 s, both far beyond their bounds, while
        // no single gap is long enough to count as inactivity.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("sendLength");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("log");
        QTest::newRow("manifest a byte at a time") << "manifest" << 200 << 0 << true << false
                                                   << "Error occurred during get json: no complete answer within 3 s";
        QTest::newRow("package a byte at a time")
            << "package" << 200 << 0 << true << false
            << "Error occurred during download file: no complete answer within 12 s";
        // The number is left out of the expected text, since without a length the 12 s worked out
        // from the size do not apply.
        QTest::newRow("package a byte at a time, no length")
            << "package" << 200 << 0 << false << false
            << "Error occurred during download file: no complete answer within";
        // 2 s plus 10 s for its 1000 bytes: a 3 s pause is within that.
        QTest::newRow("package slow but within its size's time") << "package" << 0 << 3000 << true << true << "";
    }

    void totalTimeIsBounded()
    {
        QFETCH(QString, kind);
        QFETCH(int, trickleMs);
        QFETCH(int, pauseMs);
        QFETCH(bool, sendLength);
        QFETCH(bool, ok);
        QFETCH(QString, log);

        UpdaterBase::Limits limits;
        // A fetch gets 3 s in all. A download gets 2 s plus its size divided by 100 bytes per
        // second: 1000 bytes add 10 s, which gives the 12 s of the message.
        limits.fetchMs = 3000;
        limits.downloadBaseMs = 2000;
        limits.downloadBytesPerSecond = 100;
        mUpdater->setLimits(limits);
        const auto restore = qScopeGuard([this] { mUpdater->setLimits({}); });

        HttpFixture::Response slow;
        slow.body = kind == "manifest" ? kManifest : QByteArray(1000, 's');
        slow.trickleMs = trickleMs;
        slow.sendLength = sendLength;
        // The pause falls in the middle of the 1000 bytes, so the download is already under way
        // when the server falls silent.
        if (pauseMs > 0) {
            slow.pauseAfter = 500;
            slow.pauseMs = pauseMs;
        }
        const QString path = kind == "manifest" ? "/Jsons/UpdaterSeriesR.json" : "/slow/trickle.bin";
        mHttp->route(path, slow);
        const QStringList foldersBefore = downloadFolders();

        LogCapture capture;
        const Outcome outcome = transfer(kind, path);
        QVERIFY(outcome.ended);
        QVERIFY2(outcome.ok == ok, qPrintable(capture.messages().join('|')));
        if (!log.isEmpty())
            QVERIFY2(capture.messages().join('|').contains(log), qPrintable(capture.messages().join('|')));
        // Shows that the bound on the whole time ended the transfer and not the inactivity
        // time-out, which would fail it as well but for another reason.
        QVERIFY2(!capture.contains("Request timed out"), qPrintable(capture.messages().join('|')));
        // A manifest is never installed, so it expects 0 here even when the fetch is good.
        QTRY_COMPARE(mUpdater->installed().size(), ok && kind == "package" ? 1 : 0);
        if (!ok)
            QCOMPARE(downloadFolders(), foldersBefore);
    }

    // A download that does not end with the package's own answer is a failed download:
    // a redirect loop, a refused redirect, a redirect that cannot be followed.
    void redirects_data()
    {
        // Location is sent as it stands, except that "self" and paths starting with a slash are
        // turned into full addresses of the test server. The log text is compared by content, so
        // the loop rows can leave out the address at the end.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("location"); // "self" for the address asked for
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("log");
        QTest::newRow("302 to itself") << "package" << 302 << "self" << false
                                       << "Error occurred during download file: redirect loop, back to";
        QTest::newRow("301 to itself") << "package" << 301 << "self" << false
                                       << "Error occurred during download file: redirect loop, back to";
        // The host lies in a range reserved for documentation, so the refusal is expected from the
        // address alone and does not depend on any server there.
        QTest::newRow("off loopback over http")
            << "package" << 302 << "http://192.0.2.1/pkg.bin" << false
            << "Error occurred during download file: redirect refused, it leaves this computer over plain http: "
               "http://192.0.2.1/pkg.bin";
        QTest::newRow("manifest off loopback over http")
            << "manifest" << 302 << "http://192.0.2.1/m.json" << false
            << "Error occurred during get json: redirect refused, it leaves this computer over plain http: "
               "http://192.0.2.1/m.json";
        QTest::newRow("302 without an address")
            << "package" << 302 << "" << false << "Error occurred during download file:";
        // A 300 is not treated as a redirect to follow; it ends the download like any other answer
        // that is not a 200.
        QTest::newRow("300, not followed")
            << "package" << 300 << "" << false << "Error occurred during download file: the server answered 300";
        QTest::newRow("to a file beside it") << "package" << 302 << "/redirect/target.bin" << true << "";
        // Sent as a bare name, so the updater has to resolve it against the address it asked for:
        // /redirect/pkg.bin and target.bin give /redirect/target.bin.
        QTest::newRow("to a file beside it, relative") << "package" << 307 << "target.bin" << true << "";
        // Addresses the network layer cannot fetch are refused for the updater's own reason.
        for (const QString& kind : {QStringLiteral("package"), QStringLiteral("manifest")}) {
            const QString failed =
                kind == "package" ? "Error occurred during download file: " : "Error occurred during get json: ";
            QTest::newRow(qPrintable(kind + " to a local file"))
                << kind << 302 << "file:///etc/passwd" << false
                << failed + "redirect refused, not an https address: file:///etc/passwd";
            // The host is this computer, which allows plain http but not another scheme: the
            // scheme is checked as well as the host.
            QTest::newRow(qPrintable(kind + " to ftp"))
                << kind << 301 << "ftp://127.0.0.1/pkg.bin" << false
                << failed + "redirect refused, not an https address: ftp://127.0.0.1/pkg.bin";
        }
    }

    void redirects()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, location);
        QFETCH(bool, ok);
        QFETCH(QString, log);

        const QString path = kind == "manifest" ? "/Jsons/UpdaterSeriesR.json" : "/redirect/pkg.bin";
        HttpFixture::Response redirect;
        redirect.status = status;
        // A body that must not end up as the package: the good rows compare the installed bytes
        // with the target's.
        redirect.body = "<html>moved</html>";
        redirect.location = (location == "self" ? mHttp->url(path).toString() : location).toUtf8();
        // A path becomes a full address here, and so only the row with the bare file name tests a
        // relative Location.
        if (location.startsWith('/'))
            redirect.location = mHttp->url(location).toString().toUtf8();
        mHttp->route(path, redirect);
        HttpFixture::Response target;
        target.body = QByteArray(5000, 't');
        mHttp->route("/redirect/target.bin", target);
        const int requestsBefore = mHttp->requestCount();

        LogCapture capture;
        const Outcome outcome = transfer(kind, path);
        QVERIFY(outcome.ended);
        QVERIFY2(outcome.ok == ok, qPrintable(capture.messages().join('|')));
        if (!log.isEmpty())
            QVERIFY2(capture.messages().join('|').contains(log), qPrintable(capture.messages().join('|')));
        // A redirect that fails has to be settled by its own rule; running into the inactivity
        // time-out instead would hide that it was never decided.
        QVERIFY2(!capture.contains("Request timed out"), qPrintable(capture.messages().join('|')));
        if (kind == "package") {
            QCOMPARE(outcome.progress.last(), qMakePair(QString("DownloadState"), QString(ok ? "Success" : "Failed")));
            QTRY_COMPARE(mUpdater->installed().size(), ok ? 1 : 0);
            if (ok)
                QCOMPARE(mUpdater->installed().first().second, target.body);
        }
        // A loop is given up after ten redirects. On a loaded machine the network layer may
        // send a request again when the server closed the connection it meant to reuse, so
        // the count has room for that; an endless loop would never have ended above.
        if (location == "self")
            QVERIFY2(mHttp->requestCount() - requestsBefore <= 4 * 11,
                     qPrintable(QString::number(mHttp->requestCount() - requestsBefore)));
    }

    // A redirect with several Location fields goes to the one address they name: fields that
    // are empty or name no usable address are passed over, the same address twice is one
    // address, and two different addresses fail the transfer (which of them was meant cannot
    // be told). Nothing is ever fetched from the fields joined together.
    void severalLocations_data()
    {
        // Each list gives the Location fields in the order they are sent. The rows with an empty
        // field come in both orders, so neither taking the first field nor taking the last one
        // would pass them all.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("locations"); // "/..." a path on the test server
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("log");
        const QString target = "/several/target";
        QTest::newRow("an empty one, then the address") << "package" << QStringList{"", target} << true << "";
        QTest::newRow("the address, then an empty one") << "package" << QStringList{target, ""} << true << "";
        QTest::newRow("manifest, an empty one, then the address")
            << "manifest" << QStringList{"", target} << true << "";
        // The field is not empty but cannot be read as an address, and it must be passed over just
        // like an empty one.
        QTest::newRow("an unusable one, then the address")
            << "package" << QStringList{"http://[no address", target} << true << "";
        QTest::newRow("the same address twice") << "package" << QStringList{target, target} << true << "";
        QTest::newRow("two addresses") << "package" << QStringList{target, "/several/other"} << false
                                       << "Error occurred during download file: the redirect names more than one "
                                          "address: ";
        QTest::newRow("manifest, two addresses")
            << "manifest" << QStringList{"/several/other", target} << false
            << "Error occurred during get json: the redirect names more than one address: ";
        // With no usable address left there is nothing to follow, so the 302 itself is reported as
        // the server's answer.
        QTest::newRow("two empty ones") << "package" << QStringList{"", ""} << false
                                        << "Error occurred during download file: the server answered 302 Found";
    }

    void severalLocations()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, locations);
        QFETCH(bool, ok);
        QFETCH(QString, log);

        const QString path = kind == "manifest" ? "/Jsons/UpdaterSeriesR.json" : "/several/pkg.bin";
        HttpFixture::Response redirect;
        redirect.status = 302;
        redirect.body = "<html>moved</html>";
        // The response's location member holds one value, so the fields are written as raw header
        // lines, each with its own line end.
        for (const QString& location : locations)
            redirect.headers +=
                "Location: " + (location.startsWith('/') ? mHttp->url(location).toString() : location).toUtf8() +
                "\r\n";
        mHttp->route(path, redirect);
        HttpFixture::Response answer;
        answer.body = kind == "manifest" ? kManifest : QByteArray(5000, 't');
        // Both addresses get a good answer, so following the wrong one would not fail by itself;
        // it would show in the list of paths asked for.
        for (const QString& other : {QStringLiteral("/several/target"), QStringLiteral("/several/other")})
            mHttp->route(other, answer);
        // The fixture keeps the connections of the whole run, so the loop below starts at this
        // position to see only the new ones.
        const int connectionsBefore = int(mHttp->connections().size());

        LogCapture capture;
        const Outcome outcome = transfer(kind, path);
        const QString logged = capture.messages().join('|');
        QVERIFY(outcome.ended);
        QVERIFY2(outcome.ok == ok, qPrintable(logged));
        if (!log.isEmpty())
            QVERIFY2(logged.contains(log), qPrintable(logged));
        // What was asked for: the redirect, and the address it names when it names one.
        QStringList asked;
        const QList<HttpFixture::Connection> connections = mHttp->connections();
        for (qsizetype i = connectionsBefore; i < connections.size(); ++i)
            asked << connections.at(i).path;
        // Compares order and number too: a refused transfer asked for the first path and nothing
        // else, so neither of two competing addresses was tried.
        QCOMPARE(asked, ok ? QStringList({path, "/several/target"}) : QStringList{path});
        if (kind == "package") {
            QTRY_COMPARE(mUpdater->installed().size(), ok ? 1 : 0);
            // The package is named after the address that delivered it, not after pkg.bin, the one
            // asked for first.
            if (ok)
                QCOMPARE(QFileInfo(mUpdater->installed().first().first).fileName(), QString("target"));
        }
    }

    // Redirects are followed hop by hop, each checked, up to ten of them: the manifest and a
    // package behind a chain arrive; the eleventh hop, a loop and a refused hop each fail with
    // their own reason.
    void redirectChains_data()
    {
        // The number of hops is the number of redirects before the final answer, so 10 is the last
        // count that works and 11 the first that fails.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("hops");
        QTest::addColumn<QString>("last"); // where the last hop goes: "" the target, "start" back
                                           // to the first address, or an address
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("log");
        for (int hops : {1, 2, 3, 10})
            QTest::newRow(qPrintable(QString("manifest, %1 hops").arg(hops))) << "manifest" << hops << "" << true << "";
        for (int hops : {2, 10})
            QTest::newRow(qPrintable(QString("package, %1 hops").arg(hops))) << "package" << hops << "" << true << "";
        QTest::newRow("manifest, 11 hops")
            << "manifest" << 11 << "" << false << "Error occurred during get json: more than 10 redirects, the next to";
        QTest::newRow("package, 11 hops") << "package" << 11 << "" << false
                                          << "Error occurred during download file: more than 10 redirects, the next to";
        // Two hops lead from the start to /chain/hop1 and back to the start, well under ten. The
        // failure has to come from recognising the address, not from the count.
        QTest::newRow("package, back to the start")
            << "package" << 2 << "start" << false << "Error occurred during download file: redirect loop, back to";
        QTest::newRow("manifest, back to the start")
            << "manifest" << 3 << "start" << false << "Error occurred during get json: redirect loop, back to";
        // The first two hops are harmless, so this fails only if every hop is checked and not just
        // the first.
        QTest::newRow("package, third hop off loopback")
            << "package" << 3 << "http://192.0.2.1/pkg.bin" << false
            << "Error occurred during download file: redirect refused, it leaves this computer over plain http: "
               "http://192.0.2.1/pkg.bin";
        QTest::newRow("manifest, second hop to a file")
            << "manifest" << 2 << "file:///etc/passwd" << false
            << "Error occurred during get json: redirect refused, not an https address: file:///etc/passwd";
    }

    void redirectChains()
    {
        QFETCH(QString, kind);
        QFETCH(int, hops);
        QFETCH(QString, last);
        QFETCH(bool, ok);
        QFETCH(QString, log);

        const QString start = kind == "manifest" ? "/Jsons/UpdaterSeriesR.json" : "/chain/pkg.bin";
        const QString target = kind == "manifest" ? "/chain/manifest.json" : "/chain/target.bin";
        // start -> /chain/hop1 -> ... -> /chain/hop<hops-1> -> target (or the row's last address)
        for (int hop = 0; hop < hops; ++hop) {
            HttpFixture::Response redirect;
            redirect.status = hop % 2 ? 301 : 302;
            redirect.body = "<html>moved</html>";
            QString next = hop + 1 == hops ? target : QString("/chain/hop%1").arg(hop + 1);
            // Only the last redirect is bent back to the start; the ones before it stay an
            // ordinary chain.
            if (hop + 1 == hops && last == "start")
                next = start;
            redirect.location = (next.startsWith('/') ? mHttp->url(next).toString() : next).toUtf8();
            // A full address given by the row replaces the target in the last redirect, while the
            // target stays routed but is not reached.
            if (hop + 1 == hops && !last.isEmpty() && last != "start")
                redirect.location = last.toUtf8();
            mHttp->route(hop == 0 ? start : QString("/chain/hop%1").arg(hop), redirect);
        }
        HttpFixture::Response answer;
        answer.body = kind == "manifest" ? kManifest : QByteArray(5000, 't');
        mHttp->route(target, answer);

        LogCapture capture;
        const Outcome outcome = transfer(kind, start);
        const QString logged = capture.messages().join('|');
        QVERIFY(outcome.ended);
        QVERIFY2(outcome.ok == ok, qPrintable(logged));
        if (!log.isEmpty())
            QVERIFY2(logged.contains(log), qPrintable(logged));
        // Keeps a failure honest: a missing link in the chain would show up as an answer from the
        // server, and a hop that was not decided as a time-out, and neither is the reason the rows
        // ask for.
        QVERIFY2(!logged.contains("Request timed out") && !logged.contains("the server answered"), qPrintable(logged));
        if (kind == "package") {
            QTRY_COMPARE(mUpdater->installed().size(), ok ? 1 : 0);
            if (ok) {
                QCOMPARE(mUpdater->installed().first().second, answer.body);
                // Named after the last address of the chain, as in the test with several Location
                // fields.
                QCOMPARE(QFileInfo(mUpdater->installed().first().first).fileName(), QString("target.bin"));
            }
        } else if (ok) {
            // The manifest that came through the chain is the one now held, complete and not only
            // reported as fetched.
            QCOMPARE(UpdaterBase::updateData(), QJsonDocument::fromJson(kManifest).object());
        }
    }

    // However a transfer fails (a header without end, a time-out, a refusal, a bound), the
    // connection is closed with the failure: the server sees its client go and nothing more
    // is read. A header block larger than 64 KiB fails at once, not at a time-out.
    void failedTransferLetsGo_data()
    {
        // Each kind of failure is run for the manifest and for the package, and the two differ
        // only in the start of the message and in the size limit.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("log");
        for (const QString& kind : {QStringLiteral("manifest"), QStringLiteral("package")}) {
            const QString failed =
                kind == "package" ? "Error occurred during download file: " : "Error occurred during get json: ";
            QTest::newRow(qPrintable(kind + ", header without end"))
                << kind << "endless header" << failed + "the server's header is larger than 65536 bytes";
            QTest::newRow(qPrintable(kind + ", huge Location"))
                << kind << "huge location" << failed + "the server's header is larger than 65536 bytes";
            QTest::newRow(qPrintable(kind + ", stalled")) << kind << "stalled" << failed + "Request timed out";
            QTest::newRow(qPrintable(kind + ", refused redirect"))
                << kind << "refused redirect"
                << failed + "redirect refused, it leaves this computer over plain http: http://192.0.2.1/x";
            // The status alone settles the failure, so the body that goes on behind it must not be
            // read to its end.
            QTest::newRow(qPrintable(kind + ", error without end"))
                << kind << "error without end" << failed + "the server answered 404";
            // The bytes are not really compressed; the header alone must be the reason for the
            // failure, before anyone tries to use the content.
            QTest::newRow(qPrintable(kind + ", compressed"))
                << kind << "compressed" << failed + "the server sent an encoded answer: gzip";
            QTest::newRow(qPrintable(kind + ", body without end"))
                << kind << "body without end"
                << failed + (kind == "package" ? "the package is larger than 4194304 bytes"
                                               : "the manifest is larger than 1048576 bytes");
        }
    }

    void failedTransferLetsGo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        QFETCH(QString, log);

        UpdaterBase::Limits limits;
        // Lowers the package limit to the 4194304 bytes named in the row for a body without end;
        // the manifest keeps its default.
        limits.packageBytes = 4 * 1024 * 1024;
        mUpdater->setLimits(limits);
        const auto restore = qScopeGuard([this] { mUpdater->setLimits({}); });

        // Each answer keeps its connection open for as long as the client wants it; the bytes
        // without end stop somewhere far above every bound.
        constexpr qint64 kFarAbove = qint64(256) * 1024 * 1024;
        HttpFixture::Response r;
        // The starting value for all answers; the stalled row raises it so that ten bytes get
        // through first.
        r.stallAfter = 0;
        if (answer == "endless header") {
            r.headerUpTo = kFarAbove;
        } else if (answer == "huge location") {
            r.status = 302;
            // One field of 1 MiB, sixteen times the 64 KiB allowed for the header, whereas the
            // endless header grows without any end to wait for.
            r.location = "http://127.0.0.1/" + QByteArray(1024 * 1024, 'L');
        } else if (answer == "stalled") {
            r.body = kManifest;
            r.stallAfter = 10;
        } else if (answer == "refused redirect") {
            r.status = 302;
            r.location = "http://192.0.2.1/x";
        } else if (answer == "error without end") {
            r.status = 404;
            r.body = QByteArray(64 * 1024, 'e');
            r.repeatUpTo = kFarAbove;
        } else if (answer == "compressed") {
            r.body = QByteArray(1000, 'z');
            r.headers = "Content-Encoding: gzip\r\n";
        } else if (answer == "body without end") {
            r.body = QByteArray(64 * 1024, '[');
            r.sendLength = false;
            r.repeatUpTo = kFarAbove;
        }
        const QString path = kind == "manifest" ? "/Jsons/UpdaterSeriesR.json" : "/letgo/pkg.bin";
        mHttp->route(path, r);
        // Taken right before the transfer, so that the check below can demand exactly one more
        // connection.
        const int connectionsBefore = int(mHttp->connections().size());

        LogCapture capture;
        const Outcome outcome = transfer(kind, path);
        const QString logged = capture.messages().join('|');
        QVERIFY(outcome.ended);
        QVERIFY(!outcome.ok);
        QVERIFY2(logged.contains(log), qPrintable(logged.left(2000)));
        // The client closes the connection; the server does not, whatever it still has to send.
        const auto closedByClient = [this, connectionsBefore] {
            const QList<HttpFixture::Connection> connections = mHttp->connections();
            return connections.size() == connectionsBefore + 1 && connections.last().closedByClient;
        };
        // Polled, because the server notices the closed connection a little after the client has
        // reported its failure.
        QTRY_VERIFY_WITH_TIMEOUT(closedByClient(), 15000);
        QCOMPARE(mUpdater->installed().size(), 0);
    }

    // A download without Content-Length tells that it has no total once, not at every piece.
    void missingTotalIsToldOnce()
    {
        // The pause of 400 ms after 1024 bytes splits the body into at least two arrivals, so a
        // message tied to each arrival would appear more than once.
        HttpFixture::Response pieces;
        pieces.body = QByteArray(4096, 'p');
        pieces.sendLength = false;
        pieces.pauseAfter = 1024;
        pieces.pauseMs = 400;
        mHttp->route("/pieces/pkg.bin", pieces);
        LogCapture capture;
        const Outcome outcome = transfer("package", "/pieces/pkg.bin");
        QVERIFY(outcome.ok);
        // Filters for the one message and wants it exactly once, so leaving it out fails as well.
        QCOMPARE(capture.messages().filter("bytesTotal not available").size(), 1);
        QTRY_COMPARE(mUpdater->installed().size(), 1);
    }

    // Over https the server's certificate is checked against the authorities the system trusts
    // (here the fixture's own is added to them): a trusted server's manifest and package arrive,
    // also behind a redirect from loopback http; an untrusted server is asked nothing.
    void httpsServerIsChecked_data()
    {
        // In the redirected rows the first request goes to the shared plain http server, and only
        // the second one reaches the https server.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("redirected"); // reached through a redirect from plain http
        QTest::newRow("manifest") << "manifest" << true << false;
        QTest::newRow("package") << "package" << true << false;
        QTest::newRow("package behind a redirect") << "package" << true << true;
        QTest::newRow("manifest, untrusted") << "manifest" << false << false;
        QTest::newRow("package, untrusted") << "package" << false << false;
        QTest::newRow("package behind a redirect, untrusted") << "package" << false << true;
    }

    void httpsServerIsChecked()
    {
        QFETCH(QString, kind);
        QFETCH(bool, trusted);
        QFETCH(bool, redirected);

        // Lives for one row only and counts its own requests from zero, apart from the shared
        // server.
        HttpFixture tls(nullptr, HttpFixture::Transport::Tls);
        HttpFixture::Response manifest;
        manifest.body = kManifest;
        tls.route("/Jsons/UpdaterSeriesR.json", manifest);
        HttpFixture::Response package;
        package.body = QByteArray(100000, 's');
        package.chunkBytes = 3000;
        tls.route("/secure/pkg.bin", package);
        HttpFixture::Response redirect;
        redirect.status = 302;
        // A full https address, since the redirect leads from one server and scheme to another.
        redirect.location = tls.url("/secure/pkg.bin").toString().toUtf8();
        mHttp->route("/to-secure/pkg.bin", redirect);

        // The default configuration holds for the whole process. It is copied and put back
        // afterwards, or the fixture's certificate would stay trusted and the untrusted rows would
        // succeed.
        const QSslConfiguration system = QSslConfiguration::defaultConfiguration();
        const auto restore = qScopeGuard([system] { QSslConfiguration::setDefaultConfiguration(system); });
        // Must happen before the transfer, as a connection takes the configuration that is the
        // default when it is set up. The untrusted rows leave the system's list as it is.
        if (trusted) {
            QSslConfiguration withFixture = system;
            withFixture.addCaCertificate(HttpFixture::certificate());
            QSslConfiguration::setDefaultConfiguration(withFixture);
        }

        LogCapture capture;
        // The manifest needs no path, since transfer() takes its address from the server's base.
        const Outcome outcome = redirected ? transfer(kind, "/to-secure/pkg.bin")
                                           : transfer(kind, kind == "manifest" ? QString() : "/secure/pkg.bin", &tls);
        const QString logged = capture.messages().join('|');
        QVERIFY(outcome.ended);
        QVERIFY2(outcome.ok == trusted, qPrintable(logged));
        if (trusted) {
            // One request also when redirected, because the first hop was counted by the other
            // server.
            QCOMPARE(tls.requestCount(), 1);
            if (kind == "package") {
                QTRY_COMPARE(mUpdater->installed().size(), 1);
                QCOMPARE(mUpdater->installed().first().second, package.body);
            }
        } else {
            // The certificate is checked during the handshake, before a request is sent, so the
            // server must not have seen one.
            QCOMPARE(tls.requestCount(), 0);
            QVERIFY2(logged.contains("certificate", Qt::CaseInsensitive), qPrintable(logged));
            QCOMPARE(mUpdater->installed().size(), 0);
        }
    }

    // The refusal concerns the address itself, not a redirect to it, and still gives the usual
    // pair of reports: Start, then Failed.
    void remotePlainHttpIsRefused()
    {
        Recorder progress(mUpdater);
        mUpdater->startDownload("http://192.0.2.1/pkg.bin");
        QVERIFY(waitForState(progress));
        QCOMPARE(progress.progress, (Progress{{"DownloadState", "Start"}, {"DownloadState", "Failed"}}));
    }

    // At start, the private folders of downloads and expanded packages are removed when the run
    // they name has ended; a folder in use stays, and so does one that names no run and
    // anything that is not this user's own folder.
    void abandonedFoldersAreRemoved_data()
    {
        // Each case runs for both prefixes, and the third column tells whether the folder must
        // still be there after the clean-up.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("kept");
        for (const QString prefix : {"deckhand-download-", "deckhand-package-"}) {
            const auto row = [&prefix](const char* owner, bool kept) {
                // The row's name joins the prefix and the case, which keeps the names of the two
                // rounds distinct.
                QTest::addRow("%s%s", qPrintable(prefix), owner) << prefix << QString(owner) << kept;
            };
            row("ended run", false);
            row("reused process id", false);
            row("no owner", true); // nothing shows the program made it
            row("garbled owner", true);
            row("this run", true);
            row("running program", true); // a setup program run from its folder
            row("link", true);
            row("other user", true);
        }
    }

    // Builds one folder as the row describes it, runs the clean-up and checks whether it stayed.
    // What decides is the owner file, the kind of entry and the user it belongs to, since the name
    // fits in every row.
    void abandonedFoldersAreRemoved()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, owner);
        QFETCH(bool, kept);
        // Named as the program names them: the prefix and six letters.
        const QString path = QDir::tempPath() + "/" + prefix + "CaSeAb";
        const QString elsewhere = QDir::tempPath() + "/elsewhere";
        // Removes a link as a link before the recursive removal runs on the same path, so that the
        // folder behind it is not emptied through it.
        const auto cleanUp = qScopeGuard([&] {
            QFile::remove(path);
            QDir(path).removeRecursively();
            QDir(elsewhere).removeRecursively();
        });
        // A null owner text makes a folder without an owner file; any other text, even an empty
        // one, is written. The file beside it stands for real content that would be lost.
        const auto makeFolder = [](const QString& folder, const QByteArray& ownerText) {
            return QDir().mkpath(folder) && writeAll(folder + "/R75_FW_1.2.bin", "image") &&
                   (ownerText.isNull() || writeAll(folder + "/owner", ownerText));
        };
        const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
        QProcess program;
        // Declared after the clean-up guard and so run before it: the program is stopped first and
        // its folder removed after that. Without a started program it has nothing to do.
        const auto stopProgram = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished(30000);
        });
        if (owner == "ended run") {
            // A process's id is known while it runs.
            program.start("/bin/sleep", {"600"});
            QVERIFY(program.waitForStarted(30000));
            const QByteArray ended = QByteArray::number(program.processId());
            program.kill();
            QVERIFY(program.waitForFinished(30000));
            QVERIFY(makeFolder(path, ended + " 4242\n"));
        } else if (owner == "reused process id") {
            // The id belongs to a running process, this test itself, and the folder must go all
            // the same: a live process id is not enough, the second number has to fit as well.
            QVERIFY(makeFolder(path, self + " 1\n"));
        } else if (owner == "no owner") {
            QVERIFY(makeFolder(path, QByteArray()));
        } else if (owner == "garbled owner") {
            QVERIFY(makeFolder(path, "nonsense"));
        } else if (owner == "this run") {
            QVERIFY(makeFolder(path, QByteArray()));
            // The owner file is written by the program's own function, so this row also shows that
            // what mark() writes is understood by the clean-up.
            QVERIFY(FolderOwner::mark(path));
        } else if (owner == "running program") {
            program.start("/bin/sleep", {"600"});
            QVERIFY(program.waitForStarted(30000));
            QVERIFY(makeFolder(path, QByteArray()));
            // Names the started program and not this test as the owner, so the folder's fate
            // depends on how long that program runs.
            QVERIFY(FolderOwner::mark(path, program.processId()));
        } else if (owner == "link") {
            QVERIFY(makeFolder(elsewhere, QByteArray()));
            // The name fits but the entry is a link, so neither the link nor the folder behind it
            // may be removed.
            QVERIFY(QFile::link(elsewhere, path));
        } else if (owner == "other user") {
            QVERIFY(makeFolder(path, QByteArray()));
            // Changing the owner of a folder needs special rights, so without them the row is
            // skipped and not failed.
            if (::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
                QSKIP("the folder cannot be given to another user here");
        }

        UpdaterBase::removeAbandonedFolders();
        QCOMPARE(QFileInfo::exists(path), kept);
        if (owner == "link") {
            // The check above follows the link to its target; this one shows that the link itself
            // is still there.
            QVERIFY(QFileInfo(path).isSymLink());
            QVERIFY(QFileInfo::exists(elsewhere + "/R75_FW_1.2.bin"));
        }
        if (owner == "running program") {
            // Once the program has ended, its folder goes at the next start.
            program.kill();
            QVERIFY(program.waitForFinished(30000));
            // The same folder and owner file as before, and only the program's end has changed, so
            // the first answer was about the running process and not about the file's form.
            UpdaterBase::removeAbandonedFolders();
            QVERIFY(!QFileInfo::exists(path));
        }
    }

    // Quitting the application ends a download under way at once: it is reported as failed
    // and its partial file goes. This ends the updater thread, so it comes last.
    void shutDownEndsADownloadAndRemovesItsFile()
    {
        HttpFixture::Response slow;
        slow.body = QByteArray(1000, 'q');
        // At 200 ms a byte the 1000 bytes would take 200 s, so the download is certain to be under
        // way when the updater is shut down.
        slow.trickleMs = 200;
        mHttp->route("/quit/pkg.bin", slow);
        const QStringList foldersBefore = downloadFolders();

        Recorder recorder(mUpdater);
        mUpdater->clearInstalled();
        mUpdater->startDownload(mHttp->url("/quit/pkg.bin").toString());
        // The package goes to its file as it arrives.
        QTRY_VERIFY_WITH_TIMEOUT(downloadFolders().size() > foldersBefore.size(), 30000);

        // The result tells whether the updater ended within the 30 s given. The thread must no
        // longer be running when the call returns.
        QVERIFY(UpdaterBase::shutDown(30000));
        QVERIFY(!UpdaterBase::updaterThread()->isRunning());
        // The report was queued before the thread ended and reaches this thread only when its
        // event loop runs, so it is polled for even though the updater has already stopped.
        QTRY_VERIFY(recorder.finished());
        QCOMPARE(recorder.progress.last(), qMakePair(QString("DownloadState"), QString("Failed")));
        QCOMPARE(downloadFolders(), foldersBefore);
        QCOMPARE(mUpdater->installed().size(), 0);
    }
};

// The class with Q_OBJECT is defined in this .cpp file and not in a header, so the code moc
// generates for it has to be included below its definition.
DECKHAND_TEST_GUILESS_MAIN(TstUpdaterBase)
#include "tst_UpdaterBase.moc"
