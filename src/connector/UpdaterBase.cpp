#include "connector/UpdaterBase.h"

#include "app/AppSettingsSubject.h"
#include "app/FolderOwner.h"
#include "app/PrivateFolder.h"
#include "connector/HttpGetReply.h"
#include "connector/PackageExtractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <utility>

QThread* UpdaterBase::sUpdaterThread = nullptr;
std::atomic_bool UpdaterBase::sStopRequested{false};
std::atomic_bool UpdaterBase::sThreadEnded{false};

namespace {

const char* const kManifestPath = "/Jsons/UpdaterSeriesR.json";
const QLatin1String kDownloadFolderPrefix("deckhand-download-");

QMutex& dataMutex()
{
    static QMutex mutex;
    return mutex;
}

QJsonObject& data()
{
    static QJsonObject object;
    return object;
}

// Replies are read in pieces of at most this size, and a reply holds no more than this unread,
// so the memory a transfer takes does not follow what the server sends.
constexpr qint64 kReadChunk = 64 * 1024;
// The largest header block a server may send before its answer's body.
constexpr qint64 kHeaderBytes = 64 * 1024;

// Ends a transfer with the reason the log gives for it (the first reason given stays).
void abortWith(QNetworkReply* reply, const QString& reason)
{
    if (auto* transfer = qobject_cast<HttpGetReply*>(reply))
        transfer->abortWith(reason);
    else
        reply->abort();
}

// Why an answer is not the thing asked for, or an empty text when it is. Only 200 is: the
// updater asks for a whole manifest, package or signature (never a part of one), and any
// other answer (no content, accepted for later, a redirect that was not followed, an error)
// carries something else or nothing. The reason is the server's answer as it gave it.
QString statusProblem(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 200)
        return {};
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().simplified();
    QString answer = QStringLiteral("the server answered %1").arg(status);
    if (!reason.isEmpty())
        answer += QLatin1Char(' ') + reason.left(100);
    return answer;
}

// Why a redirect to target is not followed, or an empty text when it is.
QString redirectRefusal(const QUrl& target)
{
    if (UpdaterBase::isAllowedUrl(target))
        return {};
    if (target.scheme().toLower() == QLatin1String("http"))
        return QStringLiteral("redirect refused, it leaves this computer over plain http: ") + target.toString();
    return QStringLiteral("redirect refused, not an https address: ") + target.toString();
}

QString seconds(qint64 milliseconds)
{
    return QString::number(double(milliseconds) / 1000.0);
}

QMutex& instancesMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<UpdaterBase*>& instances()
{
    static QList<UpdaterBase*> list;
    return list;
}

// The private folders of the packages this run's downloads delivered, by the package's path,
// until the installation step is done with them (removeDownloadedPackage). Made by the first
// updater's constructor, so that it goes after the updaters, whose ends wait for the updater
// thread: what is left in it then goes at the end of the run.
struct DownloadedPackages
{
    QMutex mutex;
    std::map<QString, std::unique_ptr<PrivateFolder>> folders;
};

DownloadedPackages& downloadedPackages()
{
    static DownloadedPackages packages;
    return packages;
}

bool isSafeFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

void UpdaterBase::removeDownloadedPackage(const QString& filePath)
{
    std::unique_ptr<PrivateFolder> folder;
    {
        DownloadedPackages& packages = downloadedPackages();
        QMutexLocker lock(&packages.mutex);
        const auto found = packages.folders.find(filePath);
        if (found == packages.folders.end())
            return;
        folder = std::move(found->second);
        packages.folders.erase(found);
    }
    // The folder goes with the package, by what the download put there.
    folder->remove();
}

void UpdaterBase::removeAbandonedFolders()
{
    // A download's folder holds its part file and the package it becomes, an expanded
    // package's folder the package's files: files of any name, no folder among them.
    const auto anyFile = [](const QString&) { return true; };
    FolderOwner::removeEnded(kDownloadFolderPrefix, anyFile);
    FolderOwner::removeEnded(PackageExtractor::folderPrefix(), anyFile);
}

UpdaterBase::UpdaterBase(QObject* parent) : QObject(parent)
{
    // Made before the updater is, so that it outlives it.
    downloadedPackages();
    if (!sUpdaterThread) {
        sUpdaterThread = new QThread;
        sUpdaterThread->setObjectName(QStringLiteral("updaterThread"));
        // Emitted on the thread itself once its loop has ended.
        QObject::connect(sUpdaterThread, &QThread::finished,
                         [] { sThreadEnded.store(true, std::memory_order_release); });
        sUpdaterThread->start();
    }
    moveToThread(sUpdaterThread);
    QMutexLocker lock(&instancesMutex());
    instances().append(this);
}

UpdaterBase::~UpdaterBase()
{
    {
        QMutexLocker lock(&instancesMutex());
        instances().removeAll(this);
    }
    endThread();
}

void UpdaterBase::endThread()
{
    if (!sUpdaterThread || QThread::currentThread() == sUpdaterThread)
        return;
    if (sUpdaterThread->isRunning()) {
        sStopRequested = true; // a device update under way stops at its next poll
        sUpdaterThread->quit();
    }
    waitForThread(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool UpdaterBase::waitForThread(QDeadlineTimer deadline)
{
    if (!sUpdaterThread->wait(deadline))
        return false;
    return sThreadEnded.load(std::memory_order_acquire);
}

UpdaterBase::Limits UpdaterBase::limits() const
{
    QMutexLocker lock(&mLimitsMutex);
    return mLimits;
}

void UpdaterBase::setLimits(const Limits& limits)
{
    QMutexLocker lock(&mLimitsMutex);
    mLimits = limits;
}

bool UpdaterBase::shutDown(int timeoutMs)
{
    sStopRequested = true;
    if (!sUpdaterThread || !sUpdaterThread->isRunning())
        return true;
    {
        // Work that holds the updater thread (a device update) sees the request and stops;
        // then each updater aborts its transfers there, and the thread's loop ends after them.
        QMutexLocker lock(&instancesMutex());
        for (UpdaterBase* updater : instances())
            QMetaObject::invokeMethod(
                updater, [updater] { updater->abortTransfers(); }, Qt::QueuedConnection);
        if (!instances().isEmpty())
            QMetaObject::invokeMethod(
                instances().first(), [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
        else
            sUpdaterThread->quit();
    }
    const bool ended = waitForThread(QDeadlineTimer(timeoutMs));
    if (!ended)
        qWarning() << "UpdaterBase::shutDown //the updater thread did not end within" << timeoutMs << "ms";
    return ended;
}

void UpdaterBase::abortTransfers()
{
    // Aborting runs each reply's end at once, which reports it and removes its files.
    const QList<QPointer<QNetworkReply>> transfers = mTransfers;
    for (const QPointer<QNetworkReply>& reply : transfers)
        if (reply && reply->isRunning())
            abortWith(reply, QStringLiteral("the application is quitting"));
    mTransfers.clear();
    stopPendingWork();
}

void UpdaterBase::boundTotalTime(QNetworkReply* reply, const std::function<qint64()>& allowedMs)
{
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    // The allowance may grow while the reply runs (a download's grows with what arrives),
    // so the timer looks again when it fires.
    connect(timer, &QTimer::timeout, reply, [reply, timer, started, allowedMs] {
        const qint64 allowed = allowedMs();
        const qint64 left = allowed - started->elapsed();
        if (left > 0) {
            timer->start(int(qMin<qint64>(left, std::numeric_limits<int>::max())));
            return;
        }
        abortWith(reply, QStringLiteral("no complete answer within %1 s").arg(seconds(allowed)));
    });
    timer->start(int(qMin<qint64>(allowedMs(), std::numeric_limits<int>::max())));
}

QJsonObject UpdaterBase::updateData()
{
    QMutexLocker lock(&dataMutex());
    return data();
}

QString UpdaterBase::manifestString(const QStringList& path)
{
    QJsonValue value = updateData();
    for (const QString& key : path) {
        if (!value.isObject())
            return {};
        value = value.toObject().value(key);
    }
    return value.isString() ? value.toString() : QString();
}

QString UpdaterBase::serverSetting()
{
    return AppSettingsSubject::value(QStringLiteral("UpdateServer")).toString().trimmed();
}

bool UpdaterBase::isAllowedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl UpdaterBase::manifestUrl()
{
    QString base = serverSetting();
    if (base.isEmpty())
        return {};
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl server(base, QUrl::StrictMode);
    if (!isAllowedUrl(server) || !server.path().isEmpty() || server.hasQuery() || server.hasFragment() ||
        !server.userInfo().isEmpty())
        return {};
    QUrl url = server;
    url.setPath(QLatin1String(kManifestPath));
    return url;
}

QString UpdaterBase::formatSize(qint64 bytes, bool perSecond)
{
    double number = double(bytes);
    QString unit = QStringLiteral("B");
    if (bytes >= 1048576) {
        number = bytes / 1048576.0;
        unit = QStringLiteral("MB");
    } else if (bytes >= 1024) {
        number = bytes / 1024.0;
        unit = QStringLiteral("KB");
    }
    return QStringLiteral("%1 %2%3").arg(QString::number(number, 'f', 1), unit,
                                         perSecond ? QStringLiteral("/s") : QString());
}

QNetworkReply* UpdaterBase::get(const QUrl& url, int timeoutMs, qint64 maxBytes)
{
    HttpGetReply::Options options;
    options.inactivityMs = timeoutMs;
    options.maxRedirects = kMaxRedirects;
    options.headerBytes = kHeaderBytes;
    options.bufferBytes = kReadChunk;
    options.refuseRedirect = redirectRefusal;
    auto* reply = new HttpGetReply(url, options, this);
    const QString tooLong = QStringLiteral("the answer is longer than %1 bytes").arg(maxBytes);
    // Only a 200 answer is read: any other ends the transfer with its headers.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, tooLong] {
        if (const QString problem = statusProblem(reply); !problem.isEmpty()) {
            abortWith(reply, problem);
            return;
        }
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (maxBytes >= 0 && known && length > maxBytes)
            abortWith(reply, tooLong + QStringLiteral(" (it announces %1)").arg(length));
    });
    if (maxBytes >= 0) {
        connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, tooLong] {
            if (reply->bytesAvailable() > maxBytes)
                abortWith(reply, tooLong);
        });
    }
    mTransfers.removeAll(nullptr);
    mTransfers.append(reply);
    return reply;
}

void UpdaterBase::performFetch(const std::function<void(bool)>& done)
{
    const QUrl url = manifestUrl();
    if (url.isEmpty()) {
        if (serverSetting().isEmpty()) {
            // No update server is the shipped state, not a failure: say so once.
            static std::atomic_bool told{false};
            if (!told.exchange(true))
                qInfo() << "No update server is set: updates are not checked";
        } else {
            qWarning() << "Error occurred during get json:"
                       << "the update server address is not usable:" << serverSetting();
        }
        done(false);
        return;
    }
    if (stopRequested()) {
        done(false);
        return;
    }
    const Limits limits = this->limits();
    mPeakHeldBytes = 0;
    QNetworkReply* reply = get(url, 2000);
    auto body = std::make_shared<QByteArray>();
    const QString tooLarge = QStringLiteral("the manifest is larger than %1 bytes").arg(limits.manifestBytes);
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, limits, tooLarge] {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > limits.manifestBytes)
            abortWith(reply, tooLarge);
    });
    // Reads what has arrived; false once the body is known to be over the limit.
    const auto take = [this, reply, body, limits, tooLarge] {
        if (body->size() + reply->bytesAvailable() > limits.manifestBytes) {
            abortWith(reply, tooLarge);
            return false;
        }
        body->append(reply->readAll());
        mPeakHeldBytes = qMax<qint64>(mPeakHeldBytes, body->size());
        return true;
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    boundTotalTime(reply, [limits] { return qint64(limits.fetchMs); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done, body, take] {
        disconnect(reply, nullptr, this, nullptr);
        mTransfers.removeAll(reply);
        bool result = false;
        if (reply->error() != QNetworkReply::NoError) {
            qWarning().noquote() << "Error occurred during get json:" << reply->errorString();
        } else if (!take()) {
            qWarning().noquote() << "Error occurred during get json:" << reply->errorString();
        } else if (const QString problem = statusProblem(reply); !problem.isEmpty()) {
            qWarning().noquote() << "Error occurred during get json:" << problem;
        } else {
            const QJsonDocument document = QJsonDocument::fromJson(*body);
            if (document.isNull() || !document.isObject()) {
                qWarning() << "Invalid json data";
            } else {
                QMutexLocker lock(&dataMutex());
                data() = document.object();
                result = true;
            }
        }
        body->clear();
        done(result);
        reply->deleteLater();
    });
}

void UpdaterBase::fetchUpdateData()
{
    QMetaObject::invokeMethod(this,
                              [this] { performFetch([this](bool result) { emit sigFetchUpdateDataFinish(result); }); });
}

bool UpdaterBase::fetchUpdateDataBlocking()
{
    if (stopRequested())
        return false; // the updater thread is ending and would never answer
    struct Waiter
    {
        QMutex mutex;
        bool result = false;
    };
    auto waiter = std::make_shared<Waiter>();
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    QMetaObject::invokeMethod(this, [this, waiter, guard] {
        performFetch([waiter, guard](bool result) {
            {
                QMutexLocker lock(&waiter->mutex);
                waiter->result = result;
            }
            if (guard)
                QMetaObject::invokeMethod(guard, "quit", Qt::QueuedConnection);
        });
    });
    loop.exec();
    QMutexLocker lock(&waiter->mutex);
    return waiter->result;
}

void UpdaterBase::startDownload(const QString& url)
{
    QMetaObject::invokeMethod(this, [this, url] { performDownload(url); });
}

void UpdaterBase::performDownload(const QString& url)
{
    emit sigProgress(QStringLiteral("DownloadState"), QStringLiteral("Start"));
    if (url.isEmpty()) {
        emit sigProgress(QStringLiteral("DownloadState"), QStringLiteral("Failed"));
        qWarning() << "Url is empty";
        return;
    }
    const QUrl target = QUrl::fromUserInput(url);
    if (!isAllowedUrl(target) || stopRequested()) {
        qWarning() << "Error occurred during download file:"
                   << (stopRequested() ? "the application is quitting" : "only https addresses are downloaded");
        emit sigProgress(QStringLiteral("DownloadState"), QStringLiteral("Failed"));
        return;
    }
    const Limits limits = this->limits();
    mPeakHeldBytes = 0;
    mBytesAtLastSpeed = 0;
    auto download = std::make_shared<Download>();
    QNetworkReply* reply = get(target, 5000);
    mSpeedTimer.restart();

    const auto tooLarge = [limits] {
        return QStringLiteral("the package is larger than %1 bytes").arg(limits.packageBytes);
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, download, tooLarge, limits] {
        if (!statusProblem(reply).isEmpty())
            return; // an answer other than 200, which has ended the transfer
        bool ok = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && length > limits.packageBytes) {
            abortWith(reply, tooLarge() + QStringLiteral(" (it announces %1)").arg(length));
            return;
        }
        if (ok && length > 0) {
            download->announced = length;
            emit sigProgress(QStringLiteral("DownloadFileSize"), formatSize(length));
        } else {
            qWarning() << "Content-Length not available";
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, download](qint64 received, qint64 total) {
        // Without a Content-Length there is no total to show progress against.
        if (total <= 0 || !reply->header(QNetworkRequest::ContentLengthHeader).isValid()) {
            if (!std::exchange(download->toldNoTotal, true))
                qWarning() << "bytesTotal not available";
            return;
        }
        const int percent = int(double(received) / double(total) * 100.0);
        emit sigProgress(QStringLiteral("DownloadProgress"), QString::number(percent));
        emit sigProgress(QStringLiteral("DownloadCompleted"), formatSize(received));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, download, limits, tooLarge] {
        const qint64 elapsed = mSpeedTimer.elapsed();
        if (!storeArrived(reply, *download, limits, tooLarge()))
            return;
        if (elapsed >= 1000) {
            const qint64 speed = (download->received - mBytesAtLastSpeed) * 1000 / elapsed;
            mSpeedTimer.restart();
            mBytesAtLastSpeed = download->received;
            emit sigProgress(QStringLiteral("DownloadSpeed"), formatSize(speed, true));
        }
    });
    // The whole download gets a base time and a second for every so many bytes of its size
    // (announced, or received so far when none was announced).
    boundTotalTime(reply, [download, limits] {
        const qint64 size = qMax(download->announced, download->received);
        return limits.downloadBaseMs + size * 1000 / qMax<qint64>(limits.downloadBytesPerSecond, 1);
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, download, limits, tooLarge] { finishDownload(reply, *download, limits, tooLarge()); });
}

bool UpdaterBase::storeArrived(QNetworkReply* reply, Download& download, const Limits& limits, const QString& tooLarge)
{
    // Only the package itself is kept (an answer other than 200 ends the transfer at its headers).
    if (!statusProblem(reply).isEmpty())
        return false;
    while (reply->bytesAvailable() > 0) {
        if (download.received + reply->bytesAvailable() > limits.packageBytes) {
            abortWith(reply, tooLarge);
            return false;
        }
        if (!download.file.isOpen() && !openPartFile(download)) {
            abortWith(reply, QStringLiteral("Failed to open file for writing: ") + download.file.fileName());
            return false;
        }
        const QByteArray chunk = reply->read(kReadChunk);
        mPeakHeldBytes = qMax<qint64>(mPeakHeldBytes, chunk.size());
        if (download.file.write(chunk) != chunk.size()) {
            abortWith(reply, QStringLiteral("Failed to write file: ") + download.file.fileName());
            return false;
        }
        download.received += chunk.size();
    }
    return true;
}

void UpdaterBase::finishDownload(QNetworkReply* reply, Download& download, const Limits& limits,
                                 const QString& tooLarge)
{
    // Nothing of the reply is reported once it has ended.
    disconnect(reply, nullptr, this, nullptr);
    mBytesAtLastSpeed = 0;
    mTransfers.removeAll(reply);
    QString filePath;
    bool ok = false;
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "Error occurred during download file:" << reply->errorString();
    } else if (const QString problem = statusProblem(reply); !problem.isEmpty()) {
        qWarning().noquote() << "Error occurred during download file:" << problem;
    } else if (!storeArrived(reply, download, limits, tooLarge)) {
        qWarning().noquote() << "Error occurred during download file:" << reply->errorString();
    } else {
        const QString fileName = reply->url().fileName(QUrl::FullyDecoded);
        // The length the final answer announced, taken with its headers: after a redirect
        // the reply may still hold the redirect's own length when it finishes.
        if (download.announced > 0 && download.announced != download.received) {
            // The connection can end before the announced body is in without the reply
            // calling it an error: a cut file is no package.
            qWarning() << "Error occurred during download file:"
                       << "received" << download.received << "of" << download.announced << "bytes";
        } else if (fileName.isEmpty()) {
            qWarning() << "Error occurred during download file:"
                       << "fileName is empty";
        } else if (!isSafeFileName(fileName)) {
            qWarning() << "Error occurred during download file:"
                       << "unusable file name" << fileName;
        } else if (!download.file.isOpen() && !openPartFile(download)) { // an empty package
            qWarning() << "Failed to open file for writing:" << download.file.fileName();
        } else {
            filePath = download.folder->filePath(fileName);
            if (!download.file.flush() || download.file.error() != QFileDevice::NoError) {
                qWarning() << "Failed to write file:" << download.file.fileName();
            } else {
                download.file.close();
                ok = download.file.rename(filePath);
                if (!ok)
                    qWarning() << "Failed to open file for writing:" << filePath;
            }
        }
    }
    if (ok) {
        // The installation step removes it.
        DownloadedPackages& packages = downloadedPackages();
        QMutexLocker lock(&packages.mutex);
        packages.folders[filePath] = std::move(download.folder);
    } else {
        download.file.close();
        download.folder.reset(); // with the part file
    }
    reply->deleteLater();
    emit sigProgress(QStringLiteral("DownloadState"), ok ? QStringLiteral("Success") : QStringLiteral("Failed"));
    if (ok)
        installDownloaded(filePath, reply->url());
}

void UpdaterBase::installDownloaded(const QString& filePath, const QUrl& /*source*/)
{
    update(filePath);
}

bool UpdaterBase::openPartFile(Download& download)
{
    // Every download gets a private folder (mode 0700), so nothing of the user's and no other
    // download is ever overwritten; the package is written there as it arrives and gets its
    // name once it is complete. The folder names this run, so a later start can remove it
    // should this run end without doing so itself (killed in the middle of the download).
    download.folder = std::make_unique<PrivateFolder>(kDownloadFolderPrefix);
    if (!download.folder->make()) {
        download.file.setFileName(QString());
        return false;
    }
    download.file.setFileName(download.folder->filePath(QStringLiteral(".part")));
    return download.file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}
