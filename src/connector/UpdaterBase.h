#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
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
    // Removes a package a download put into its private folder (see finishDownload) together
    // with that folder; any other file (one the user chose) is left alone.
    static void removeDownloadedPackage(const QString& filePath);
    // Hands a file the download has just written to the installation step, with the address it
    // came from (after redirects); by default update(filePath). Runs on the updater thread.
    virtual void installDownloaded(const QString& filePath, const QUrl& source);
    // Sends a GET that follows redirects only to addresses that would be fetched themselves.
    QNetworkReply* get(const QUrl& url, int timeoutMs);

    QNetworkAccessManager* mManager = nullptr;
    QByteArray mDownloadBuffer;
    QElapsedTimer mSpeedTimer;
    qint64 mBytesAtLastSpeed = 0;

private:
    static QThread* sUpdaterThread;

    void performFetch(const std::function<void(bool)>& done);
    void performDownload(const QString& url);
    void finishDownload(QNetworkReply* reply);
};
