#include "connector/UpdaterBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "support/HttpFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutex>
#include <QSettings>
#include <QSignalSpy>

namespace {

// Records what a download hands to the installation step. The step runs on the updater
// thread while the test thread polls the record, so the record is guarded.
class RecordingUpdater : public UpdaterBase
{
public:
    using Installed = QList<QPair<QString, QByteArray>>;

    void update(const QString& filePath) override
    {
        QFile f(filePath);
        f.open(QIODevice::ReadOnly);
        const QByteArray content = f.readAll();
        QMutexLocker lock(&mMutex);
        mInstalled.append({filePath, content});
    }
    Installed installed() const
    {
        QMutexLocker lock(&mMutex);
        return mInstalled;
    }
    void clearInstalled()
    {
        QMutexLocker lock(&mMutex);
        mInstalled.clear();
    }

private:
    mutable QMutex mMutex;
    Installed mInstalled;
};

using Progress = QList<QPair<QString, QString>>;

// Collects the updater's reports in the test thread (they arrive queued from the
// updater thread, so nothing is read while it is written).
class Recorder : public QObject
{
public:
    explicit Recorder(UpdaterBase* updater)
    {
        connect(updater, &UpdaterBase::sigProgress, this, [this](const QString& key, const QString& value) {
            progress.append({key, value});
        });
        connect(updater, &UpdaterBase::sigFetchUpdateDataFinish, this, [this](bool ok) { fetched.append(ok); });
    }
    bool finished() const
    {
        for (const auto& p : progress)
            if (p.first == "DownloadState" && p.second != "Start")
                return true;
        return false;
    }
    Progress progress;
    QList<bool> fetched;
};

QStringList keysOf(const Progress& progress)
{
    QStringList keys;
    for (const auto& p : progress)
        keys << p.first;
    return keys;
}

bool waitForState(const Recorder& recorder, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!recorder.finished() && t.elapsed() < timeoutMs)
        QTest::qWait(10);
    return recorder.finished();
}

const QByteArray kManifest = R"({"Software":{"Win":{"Version":"1.9.0","URL":"https://x/a.zip"}},)"
                             R"("Device":{"R75":{"Version":"1.2.3","URL":7}}})";

} // namespace

class TstUpdaterBase : public QObject
{
    Q_OBJECT

private:
    HttpFixture* mHttp = nullptr;
    RecordingUpdater* mUpdater = nullptr;

    void useServer(const QString& base) { QSettings().setValue("UpdateServer", base); }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("KELVARO");
        QCoreApplication::setApplicationName("KELVARO Professional Deckhand");
        mHttp = new HttpFixture(this);
        mUpdater = new RecordingUpdater;
    }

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

    void manifestAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("manifest");
        QTest::newRow("unset") << ""
                               << "";
        QTest::newRow("https") << "https://updates.example.org"
                               << "https://updates.example.org/Jsons/UpdaterSeriesR.json";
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
        QVERIFY(UpdaterBase::updaterThread());
        QCOMPARE(UpdaterSoftware::instance()->thread(), UpdaterBase::updaterThread());
        QCOMPARE(UpdaterFirmwareM1::instance()->thread(), UpdaterBase::updaterThread());
    }

    // No server is the shipped state: no warning, one note at info level for the whole
    // process. An address that is set but cannot be used is a real failure.
    void fetchWithoutServerFailsAtOnce_data()
    {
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
        const int before = mHttp->requestCount();
        Recorder finished(mUpdater);
        LogCapture log;
        QVERIFY(!mUpdater->fetchUpdateDataBlocking());
        mUpdater->fetchUpdateData();
        QTRY_COMPARE(finished.fetched.size(), 1); // the blocking form emits nothing
        QCOMPARE(finished.fetched.first(), false);
        QCOMPARE(mHttp->requestCount(), before);

        const QStringList warnings = log.warnings();
        if (warned) {
            QCOMPARE(warnings.size(), 2);
            QVERIFY(warnings.first().startsWith("Error occurred during get json:"));
            QVERIFY(warnings.first().contains("http://updates.example.org"));
        } else {
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join("; ")));
        }
        static int notes = 0;
        notes += log.infos().filter("No update server is set").size();
        QCOMPARE(notes, 1); // the first row said it, no later one again
    }

    void fetch_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("stallAfter");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("log");
        QTest::newRow("valid") << kManifest << 200 << -1 << true << "";
        QTest::newRow("invalid json") << QByteArray("{\"a\":") << 200 << -1 << false << "Invalid json data";
        QTest::newRow("array") << QByteArray("[1,2]") << 200 << -1 << false << "Invalid json data";
        QTest::newRow("empty") << QByteArray() << 200 << -1 << false << "Invalid json data";
        QTest::newRow("404") << QByteArray("gone") << 404 << -1 << false << "Error occurred during get json:";
        QTest::newRow("stalled") << kManifest << 200 << 10 << false << "Request timed out";
    }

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
        const QJsonObject previous = UpdaterBase::updateData();
        QCOMPARE(UpdaterBase::manifestString({"Software", "Win", "Version"}), QString("1.9.0"));
        QCOMPARE(UpdaterBase::manifestString({"Device", "R75", "URL"}), QString()); // not a string
        QCOMPARE(UpdaterBase::manifestString({"Device", "ZT40", "Version"}), QString());

        HttpFixture::Response r;
        r.body = body;
        r.status = status;
        r.stallAfter = stallAfter;
        mHttp->route("/Jsons/UpdaterSeriesR.json", r);

        LogCapture capture;
        Recorder finished(mUpdater);
        QElapsedTimer t;
        t.start();
        QCOMPARE(mUpdater->fetchUpdateDataBlocking(), ok);
        // A stalled answer ends with the fetch's own 2 s time-out; the bound leaves a loaded
        // machine room and still tells that from a fetch that waits for ever.
        QVERIFY2(t.elapsed() < 15000, qPrintable(QString::number(t.elapsed())));
        mUpdater->fetchUpdateData();
        QTRY_COMPARE_WITH_TIMEOUT(finished.fetched.size(), 1, 30000);
        QCOMPARE(finished.fetched.first(), ok);
        if (!log.isEmpty())
            QVERIFY2(capture.contains(log), qPrintable(capture.messages().join('|')));
        if (!ok)
            QCOMPARE(UpdaterBase::updateData(), previous);
    }

    void emptyUrlFailsAtOnce()
    {
        LogCapture capture;
        Recorder progress(mUpdater);
        mUpdater->startDownload(QString());
        QVERIFY(waitForState(progress));
        QCOMPARE(progress.progress, (Progress{{"DownloadState", "Start"}, {"DownloadState", "Failed"}}));
        QVERIFY(capture.contains("Url is empty"));
    }

    void download_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("sendLength");
        QTest::addColumn<int>("cutAfter");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("log");
        QTest::newRow("with length") << "/pkg/R75_FW1.zip" << true << -1 << true << "";
        QTest::newRow("without length") << "/pkg/noLength.bin" << false << -1 << true << "Content-Length not available";
        QTest::newRow("connection cut") << "/pkg/cut.bin" << true << 1000 << false
                                        << "Error occurred during download file:";
        QTest::newRow("path ends in slash") << "/pkg/dir/" << true << -1 << false << "fileName is empty";
        QTest::newRow("not found") << "/pkg/missing.bin" << true << -1 << false
                                   << "Error occurred during download file:";
    }

    void download()
    {
        QFETCH(QString, path);
        QFETCH(bool, sendLength);
        QFETCH(int, cutAfter);
        QFETCH(bool, ok);
        QFETCH(QString, log);

        QByteArray body(300000, '\0');
        for (int i = 0; i < body.size(); ++i)
            body[i] = char(i * 7);
        HttpFixture::Response r;
        r.body = body;
        r.sendLength = sendLength;
        r.cutAfter = cutAfter;
        if (!path.endsWith("missing.bin"))
            mHttp->route(path, r);

        mUpdater->clearInstalled();
        LogCapture capture;
        Recorder progress(mUpdater);
        mUpdater->startDownload(mHttp->url(path).toString());
        QVERIFY(waitForState(progress));
        const Progress p = progress.progress;
        QCOMPARE(p.first(), qMakePair(QString("DownloadState"), QString("Start")));
        QCOMPARE(p.last(), qMakePair(QString("DownloadState"), QString(ok ? "Success" : "Failed")));
        if (!log.isEmpty())
            QVERIFY2(capture.contains(log), qPrintable(capture.messages().join('|')));
        QTRY_COMPARE(mUpdater->installed().size(), ok ? 1 : 0);
        if (!ok)
            return;
        const QString file = mUpdater->installed().first().first;
        QCOMPARE(QFileInfo(file).fileName(), QUrl(path).fileName());
        QVERIFY(file.startsWith(QDir::tempPath() + "/"));
        QCOMPARE(QFileInfo(QFileInfo(file).absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        QCOMPARE(mUpdater->installed().first().second, body);
        const QStringList keys = keysOf(p);
        QCOMPARE(keys.contains("DownloadFileSize"), sendLength);
        QCOMPARE(keys.contains("DownloadProgress"), sendLength);
        if (sendLength) {
            QVERIFY(p.contains(qMakePair(QString("DownloadFileSize"), QString("293.0 KB"))));
            QVERIFY(p.contains(qMakePair(QString("DownloadProgress"), QString("100"))));
            const int last = keys.lastIndexOf("DownloadProgress");
            QCOMPARE(p.at(last + 1), qMakePair(QString("DownloadCompleted"), QString("293.0 KB")));
        }
    }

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
        progress.progress.clear();
        mUpdater->startDownload(mHttp->url("/same/pkg.bin").toString());
        QVERIFY(waitForState(progress));
        QTRY_COMPARE(mUpdater->installed().size(), 1);
        QCOMPARE(mUpdater->installed().first().second, good.body);
    }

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

    void remotePlainHttpIsRefused()
    {
        Recorder progress(mUpdater);
        mUpdater->startDownload("http://192.0.2.1/pkg.bin");
        QVERIFY(waitForState(progress));
        QCOMPARE(progress.progress, (Progress{{"DownloadState", "Start"}, {"DownloadState", "Failed"}}));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstUpdaterBase)
#include "tst_UpdaterBase.moc"
