#include "connector/UpdaterBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

QThread* UpdaterBase::sUpdaterThread = nullptr;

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

QString errorText(QNetworkReply* reply)
{
    // The transfer timeout aborts the reply, which reports a cancelled operation.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("Request timed out");
    return reply->errorString();
}

bool isSafeFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

void UpdaterBase::removeDownloadedPackage(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    const QFileInfo folder(QFileInfo(filePath).absolutePath());
    if (!folder.fileName().startsWith(kDownloadFolderPrefix) ||
        folder.absolutePath() != QFileInfo(QDir::tempPath()).absoluteFilePath())
        return;
    QFile::remove(filePath);
    QDir().rmdir(folder.absoluteFilePath());
}

UpdaterBase::UpdaterBase(QObject* parent) : QObject(parent)
{
    mManager = new QNetworkAccessManager(this);
    mManager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // Redirects are followed only to addresses that would be fetched themselves.
    mManager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    if (!sUpdaterThread) {
        sUpdaterThread = new QThread;
        sUpdaterThread->setObjectName(QStringLiteral("updaterThread"));
        sUpdaterThread->start();
    }
    moveToThread(sUpdaterThread);
}

UpdaterBase::~UpdaterBase()
{
    if (sUpdaterThread && sUpdaterThread->isRunning()) {
        sUpdaterThread->quit();
        sUpdaterThread->wait();
    }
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
    return QSettings().value(QStringLiteral("UpdateServer")).toString().trimmed();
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

QNetworkReply* UpdaterBase::get(const QUrl& url, int timeoutMs)
{
    mManager->setTransferTimeout(timeoutMs);
    QNetworkReply* reply = mManager->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (isAllowedUrl(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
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
    QNetworkReply* reply = get(url, 2000);
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        bool result = false;
        if (reply->error() != QNetworkReply::NoError) {
            qWarning() << "Error occurred during get json:" << errorText(reply);
        } else {
            const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
            if (document.isNull() || !document.isObject()) {
                qWarning() << "Invalid json data";
            } else {
                QMutexLocker lock(&dataMutex());
                data() = document.object();
                result = true;
            }
        }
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
    if (!isAllowedUrl(target)) {
        qWarning() << "Error occurred during download file:"
                   << "only https addresses are downloaded";
        emit sigProgress(QStringLiteral("DownloadState"), QStringLiteral("Failed"));
        return;
    }
    mDownloadBuffer.clear();
    mBytesAtLastSpeed = 0;
    QNetworkReply* reply = get(target, 5000);
    mSpeedTimer.restart();

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        bool ok = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && length > 0)
            emit sigProgress(QStringLiteral("DownloadFileSize"), formatSize(length));
        else
            qWarning() << "Content-Length not available";
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // Without a Content-Length the reply reports its size only once it is complete;
        // that is no total to show progress against.
        if (total <= 0 || !reply->header(QNetworkRequest::ContentLengthHeader).isValid()) {
            qWarning() << "bytesTotal not available";
            return;
        }
        const int percent = int(double(received) / double(total) * 100.0);
        emit sigProgress(QStringLiteral("DownloadProgress"), QString::number(percent));
        emit sigProgress(QStringLiteral("DownloadCompleted"), formatSize(received));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        const qint64 elapsed = mSpeedTimer.elapsed();
        mDownloadBuffer.append(reply->readAll());
        if (elapsed >= 1000) {
            const qint64 speed = (mDownloadBuffer.size() - mBytesAtLastSpeed) * 1000 / elapsed;
            mSpeedTimer.restart();
            mBytesAtLastSpeed = mDownloadBuffer.size();
            emit sigProgress(QStringLiteral("DownloadSpeed"), formatSize(speed, true));
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishDownload(reply); });
}

void UpdaterBase::finishDownload(QNetworkReply* reply)
{
    mBytesAtLastSpeed = 0;
    QString filePath;
    bool ok = false;
    if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "Error occurred during download file:" << errorText(reply);
    } else {
        mDownloadBuffer.append(reply->readAll());
        const QString fileName = reply->url().fileName(QUrl::FullyDecoded);
        bool lengthKnown = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&lengthKnown);
        if (lengthKnown && announced != mDownloadBuffer.size()) {
            // The connection can end before the announced body is in without the reply
            // calling it an error: a cut file is no package.
            qWarning() << "Error occurred during download file:"
                       << "received" << mDownloadBuffer.size() << "of" << announced << "bytes";
        } else if (fileName.isEmpty()) {
            qWarning() << "Error occurred during download file:"
                       << "fileName is empty";
        } else if (!isSafeFileName(fileName)) {
            qWarning() << "Error occurred during download file:"
                       << "unusable file name" << fileName;
        } else {
            // Every download gets a private folder (mode 0700), so nothing of the user's
            // and no other download is ever overwritten.
            QTemporaryDir folder(QDir::tempPath() + QLatin1Char('/') + kDownloadFolderPrefix +
                                 QStringLiteral("XXXXXX"));
            folder.setAutoRemove(false);
            filePath = folder.isValid() ? folder.filePath(fileName) : QString();
            QFile file(filePath);
            if (filePath.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                qWarning() << "Failed to open file for writing:" << filePath;
            } else {
                ok = file.write(mDownloadBuffer) == mDownloadBuffer.size();
                file.close();
                if (!ok)
                    qWarning() << "Failed to write file:" << filePath;
            }
        }
    }
    mDownloadBuffer.clear();
    reply->deleteLater();
    emit sigProgress(QStringLiteral("DownloadState"), ok ? QStringLiteral("Success") : QStringLiteral("Failed"));
    if (ok)
        installDownloaded(filePath, reply->url());
}

void UpdaterBase::installDownloaded(const QString& filePath, const QUrl& /*source*/)
{
    update(filePath);
}
