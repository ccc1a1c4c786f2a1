#include "connector/UpdaterFirmwareM1.h"

#include "connector/InstallerSignature.h"
#include "connector/PackageExtractor.h"
#include "device/USBAudioAPI.h"
#include "platform/FolderAnswer.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkReply>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <optional>

namespace {
constexpr int kPollMs = 10;
// The signature beside a downloaded image is fetched under the download's own inactivity limit.
constexpr int kSignatureTimeoutMs = 5000;
// A signature is 64 bytes: however slowly a server sends it, it has arrived by then.
constexpr qint64 kSignatureTotalMs = 20000;
const QLatin1String kImageSignatureSuffix(".sig");
} // namespace

UpdaterFirmwareM1* UpdaterFirmwareM1::instance()
{
    static UpdaterFirmwareM1 updater;
    return &updater;
}

UpdaterFirmwareM1::UpdaterFirmwareM1() = default;

UpdaterFirmwareM1::~UpdaterFirmwareM1()
{
    // The updater thread may be in a device update, which uses the members below.
    endThread();
}

void UpdaterFirmwareM1::setStallTimeout(int milliseconds)
{
    mStallTimeoutMs = std::max(milliseconds, 0);
}

int UpdaterFirmwareM1::stallTimeout() const
{
    return mStallTimeoutMs;
}

void UpdaterFirmwareM1::update(const QString& filePath)
{
    enqueue({filePath, false, {}});
}

void UpdaterFirmwareM1::installDownloaded(const QString& filePath, const QUrl& source)
{
    if (!filePath.endsWith(QLatin1String(".bin"))) {
        // A package carries its image's signature inside.
        enqueue({filePath, true, {}});
        return;
    }
    QUrl signatureUrl = source;
    signatureUrl.setPath(source.path(QUrl::FullyEncoded) + kImageSignatureSuffix, QUrl::TolerantMode);
    // A signature is 64 bytes: a longer answer is none, and fails as soon as it shows.
    QNetworkReply* reply = get(signatureUrl, kSignatureTimeoutMs, InstallerSignature::SignatureBytes);
    boundTotalTime(reply, [] { return kSignatureTotalMs; });
    connect(reply, &QNetworkReply::finished, this, [this, reply, filePath] {
        QByteArray signature;
        if (reply->error() == QNetworkReply::NoError)
            signature = reply->read(InstallerSignature::SignatureBytes + 1);
        else
            qWarning() << "UpdaterFirmwareM1::installDownloaded //no signature beside the image:"
                       << reply->url().toDisplayString() << reply->errorString();
        reply->deleteLater();
        enqueue({filePath, true, signature});
    });
}

void UpdaterFirmwareM1::enqueue(const Request& request)
{
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        mRequests.append(request);
    }
    QMetaObject::invokeMethod(this, "performNextUpdate", Qt::QueuedConnection);
}

void UpdaterFirmwareM1::performNextUpdate()
{
    Request request;
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        if (mRequests.isEmpty())
            return;
        request = mRequests.takeFirst();
    }
    performUpdate(request);
}

void UpdaterFirmwareM1::stopPendingWork()
{
    // The calls queued for these requests (one handed over by the signature fetch the quit has
    // just aborted) would come after the end of the thread's loop, and never run.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mRequestMutex);
            if (mRequests.isEmpty())
                return;
        }
        performNextUpdate();
    }
}

void UpdaterFirmwareM1::performUpdate(const Request& request)
{
    const bool ok = install(request);
    // A downloaded package goes with its private folder however the update ended, before the
    // final report; a file the user chose stays where it is.
    removeDownloadedPackage(request.filePath);
    emit sigProgress(QStringLiteral("UpdateState"), ok ? QStringLiteral("Success") : QStringLiteral("Failed"));
}

bool UpdaterFirmwareM1::install(const Request& request)
{
    // Once the application is quitting nothing new reaches the device.
    const auto quitting = [] {
        if (!stopRequested())
            return false;
        qWarning() << "UpdaterFirmwareM1::install //not started, the application is quitting";
        return true;
    };
    if (quitting())
        return false;
    const QString& filePath = request.filePath;
    const QFileInfo info(filePath);
    // A file on a share that has stopped answering would hold this thread, and the quit that
    // waits for it, until the share answers: it is looked at on a worker thread first,
    // within a bound.
    const FolderAnswer::FileRead look = FolderAnswer::readFile(filePath, 0, FolderAnswer::LookBound);
    if (look.status == FolderAnswer::FileRead::NoAnswer) {
        qWarning() << "UpdaterFirmwareM1::install //the file did not answer within" << FolderAnswer::LookBound.count()
                   << "ms:" << filePath;
        return false;
    }
    if (!look.isFile()) {
        qWarning() << "UpdaterFirmwareM1::install //no such file:" << filePath;
        return false;
    }

    // A package is expanded into a private folder of its own, which goes again when the
    // update ends; the user's files next to the package are left alone.
    std::optional<PackageExtractor> package;
    QString image;
    QByteArray signature = request.signature;
    if (filePath.endsWith(QLatin1String(".zip"))) {
        package.emplace();
        const QString imageName = info.completeBaseName() + QStringLiteral(".bin");
        if (!package->open(filePath))
            return false;
        if (!package->contains(imageName)) {
            qWarning().noquote() << "UpdaterFirmwareM1::install //the package holds no" << imageName;
            return false;
        }
        image = package->extract(imageName);
        const QString signatureName = imageName + kImageSignatureSuffix;
        if (request.downloaded && package->contains(signatureName))
            signature = InstallerSignature::readSignatureFile(package->extract(signatureName));
    } else if (filePath.endsWith(QLatin1String(".bin"))) {
        image = filePath;
    } else {
        qWarning() << "UpdaterFirmwareM1::install //not a firmware image (.bin) or package (.zip):" << filePath;
        return false;
    }
    // The package has said why it could not give its image.
    if (image.isEmpty() || !QFileInfo::exists(image))
        return false;
    if (request.downloaded && !isSigned(image, signature))
        return false;
    // Expanding and checking take a while: the quit may have come meanwhile.
    if (quitting())
        return false;
    USBAudioAPI& api = USBAudioAPI::instance();
    if (api.setDFUStart(image) == 0) {
        // The driver logs why it refused; a device that is gone it passes over in silence.
        if (api.isActiveDeviceOnline())
            qWarning() << "UpdaterFirmwareM1::install //the driver did not begin the update";
        else
            qWarning() << "UpdaterFirmwareM1::install //the device is not connected, the update did not begin";
        return false;
    }

    emit sigProgress(QStringLiteral("UpdateState"), QStringLiteral("Start"));
    const bool ok = runDfu();
    mDfuBytesAtLastSpeed = 0;
    return ok;
}

bool UpdaterFirmwareM1::isSigned(const QString& image, const QByteArray& signature)
{
    switch (InstallerSignature::checkFile(image, signature)) {
    case InstallerSignature::Check::Verified:
        return true;
    case InstallerSignature::Check::NoPublisherKey:
        qWarning() << "UpdaterFirmwareM1::install //no publisher key is set (UpdatePublisherKey),"
                   << "downloaded firmware is not installed";
        emit sigProgress(QStringLiteral("UpdateRefused"), QStringLiteral("NoPublisherKey"));
        return false;
    case InstallerSignature::Check::NotVerified:
        qWarning() << "UpdaterFirmwareM1::install //the downloaded firmware is not signed by the publisher:"
                   << QFileInfo(image).fileName();
        emit sigProgress(QStringLiteral("UpdateRefused"), QStringLiteral("NotSigned"));
        return false;
    }
    return false;
}

bool UpdaterFirmwareM1::runDfu()
{
    USBAudioAPI& api = USBAudioAPI::instance();
    emit sigProgress(QStringLiteral("UpdateFileSize"), formatSize(api.getDFUBytesTotal()));
    mDfuTimer.start();
    mDfuBytesAtLastSpeed = 0;
    QElapsedTimer sinceChange;
    sinceChange.start();
    const qint64 stallMs = mStallTimeoutMs;
    unsigned previous = 0;
    for (;;) {
        const unsigned percent = api.getDFUPercentageComplete();
        if (percent != previous) {
            emit sigProgress(QStringLiteral("UpdateProgress"), QString::number(percent));
            emit sigProgress(QStringLiteral("UpdateCompleted"), formatSize(api.getDFUBytesCurrent()));
            sinceChange.restart();
        }
        if (percent == 0) {
            api.setDFUTerminate();
            return false;
        }
        if (percent >= 100) {
            api.setDFUTerminate();
            return true;
        }
        if (stopRequested()) {
            qWarning() << "UpdaterFirmwareM1::runDfu //stopped, the application is quitting";
            api.setDFUTerminate();
            return false;
        }
        if (sinceChange.elapsed() >= stallMs) {
            qWarning() << "UpdaterFirmwareM1::runDfu //no progress for" << stallMs << "ms, giving up";
            api.setDFUTerminate();
            return false;
        }
        const qint64 elapsed = mDfuTimer.elapsed();
        if (elapsed >= 1000) {
            const unsigned current = api.getDFUBytesCurrent();
            const qint64 speed = std::max<qint64>(0, (qint64(current) - mDfuBytesAtLastSpeed) * 1000 / elapsed);
            mDfuBytesAtLastSpeed = int(std::min<unsigned>(current, unsigned(std::numeric_limits<int>::max())));
            mDfuTimer.restart();
            emit sigProgress(QStringLiteral("UpdateSpeed"), formatSize(speed, true));
        }
        QThread::msleep(kPollMs);
        previous = percent;
    }
}
