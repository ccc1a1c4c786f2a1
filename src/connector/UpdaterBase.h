#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class PrivateFolder;
class QNetworkReply;
class QThread;

// Base of the firmware and software updaters: fetches the update manifest, downloads a
// package and hands the file to the concrete updater's installation step. All network
// and installation work runs on `updaterThread`; results come back through signals.
class UpdaterBase : public QObject
{
    Q_OBJECT

public:
    explicit UpdaterBase(QObject* parent = nullptr);
    ~UpdaterBase() override;

    // The last manifest that arrived intact (a copy; empty until one did).
    static QJsonObject updateData();
    // Reads a string at a path of keys in the manifest; missing or non-string is "".
    static QString manifestString(const QStringList& path);

    // "UpdateServer" in the application settings: the base address of the update server
    // (scheme, host, optional port). Empty means there is no update server.
    static QString serverSetting();
    // The manifest address, or an empty URL when no usable server is set.
    static QUrl manifestUrl();
    // Only https is fetched, and http to a loopback host.
    static bool isAllowedUrl(const QUrl& url);

    static QString formatSize(qint64 bytes, bool perSecond = false);

    // Bounds on what a server can make an updater hold or wait for, besides the inactivity
    // time-outs (2 s for the manifest, 5 s for a package).
    struct Limits
    {
        qint64 manifestBytes = 1024 * 1024;        // the manifest's largest size
        qint64 packageBytes = 512LL * 1024 * 1024; // a package's largest size, announced or not
        int fetchMs = 10000;                       // the whole manifest fetch
        int downloadBaseMs = 60000;                // a download: this much time, plus a second
        qint64 downloadBytesPerSecond = 32 * 1024; // for every so many bytes of its size
    };
    Limits limits() const;
    void setLimits(const Limits& limits);

    // The most bytes of a server's answer this updater held in memory at once, during the
    // fetch or download under way or the last one (0 before any).
    qint64 peakHeldBytes() const { return mPeakHeldBytes.load(); }

    // Ends what the updaters do, on the way out of the application: transfers are aborted
    // (reported as failed, their partial files removed), a running device update is stopped,
    // and the updater thread ends. Waits at most timeoutMs for that; false when the thread
    // did not end in time. Nothing new starts afterwards.
    static bool shutDown(int timeoutMs = 5000);

    // Removes the private folders of downloads and expanded packages that runs which have ended
    // left in the temporary folder: a run killed in the middle, or a setup program's folder once
    // that program has ended. Called at start.
    static void removeAbandonedFolders();

    // The one worker thread of both updaters: started by the first updater's constructor,
    // asked to quit and waited for by the first destructor. Null before any updater exists.
    static QThread* updaterThread() { return sUpdaterThread; }

    void fetchUpdateData();
    bool fetchUpdateDataBlocking();
    void startDownload(const QString& url);
    virtual void update(const QString& filePath) = 0;

    // Installed version of what this updater updates. GUI thread only: set by the
    // constructor, then read and written by the windows and the connector; no work on the
    // updater thread touches it, so it needs no lock.
    QString mVersion;

signals:
    void sigFetchUpdateDataFinish(bool success);
    void sigProgress(QString key, QString value);

protected:
    // Removes a package a download of this run put into its private folder (see
    // finishDownload) together with that folder, by the rules of PrivateFolder; any other
    // file (one the user chose) is left alone. A downloaded package not removed so goes at
    // the end of the run.
    static void removeDownloadedPackage(const QString& filePath);
    // Hands a file the download has just written to the installation step, with the address it
    // came from (after redirects); by default update(filePath). Runs on the updater thread.
    virtual void installDownloaded(const QString& filePath, const QUrl& source);
    // Sends a GET (see HttpGetReply) that follows at most 10 redirects, each only to an address
    // that would be fetched itself, and fails when timeoutMs pass without data, at a header block
    // over 64 KiB, at an answer other than 200 (its body unread) and, when maxBytes >= 0, at an
    // answer longer than maxBytes (announced, or as it arrives).
    QNetworkReply* get(const QUrl& url, int timeoutMs, qint64 maxBytes = -1);

    // Aborts the reply once it has run longer than allowedMs, asked again each time it would fire.
    static void boundTotalTime(QNetworkReply* reply, const std::function<qint64()>& allowedMs);
    // True once shutDown has begun: long work on the updater thread checks it and stops.
    static bool stopRequested() { return sStopRequested.load(); }
    // Updater thread, on the way out, after the transfers were aborted: ends the work still
    // waiting to run, which would otherwise be queued behind the end of the thread's loop.
    virtual void stopPendingWork() {}
    // Asks for the stop, ends the updater thread's loop and waits for the thread without a time
    // limit. A concrete updater calls it in its own destructor, so that the thread has ended
    // before any member it uses goes.
    static void endThread();

    QElapsedTimer mSpeedTimer;
    qint64 mBytesAtLastSpeed = 0; // bytes received at the last speed report

private:
    // Waits for the updater thread to end, at most until deadline; true once it has ended.
    static bool waitForThread(QDeadlineTimer deadline);

    static QThread* sUpdaterThread;
    static std::atomic_bool sStopRequested;
    // Set on the updater thread as the last thing it does here, and read after waiting for its
    // end: the pair orders the thread's work before the waiter's next steps in a way a thread
    // checker can follow, which the wait inside Qt does not show it.
    static std::atomic_bool sThreadEnded;

    mutable QMutex mLimitsMutex;
    Limits mLimits;
    std::atomic<qint64> mPeakHeldBytes{0};

    // A download under way: the package goes into a file in a private folder as it arrives.
    struct Download
    {
        std::unique_ptr<PrivateFolder> folder;
        QFile file;
        qint64 received = 0;
        qint64 announced = 0;     // the Content-Length, 0 when none came
        bool toldNoTotal = false; // "bytesTotal not available" is logged once a download
    };
    static constexpr int kMaxRedirects = 10;

    void performFetch(const std::function<void(bool)>& done);
    void performDownload(const QString& url);
    bool storeArrived(QNetworkReply* reply, Download& download, const Limits& limits, const QString& tooLarge);
    static bool openPartFile(Download& download);
    void finishDownload(QNetworkReply* reply, Download& download, const Limits& limits, const QString& tooLarge);
    // Updater thread: aborts every fetch and download under way.
    void abortTransfers();

    QList<QPointer<QNetworkReply>> mTransfers; // updater thread only
};
