#include "connector/UpdaterFirmwareM1.h"

#include "connector/PackageExtractor.h"
#include "device/USBAudioAPI.h"

#include <QDebug>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <limits>
#include <optional>

namespace {
constexpr int kPollMs = 10;
}

UpdaterFirmwareM1* UpdaterFirmwareM1::instance()
{
    static UpdaterFirmwareM1 updater;
    return &updater;
}

UpdaterFirmwareM1::UpdaterFirmwareM1() = default;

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
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        mRequests.append(filePath);
    }
    QMetaObject::invokeMethod(this, "performNextUpdate", Qt::QueuedConnection);
}

void UpdaterFirmwareM1::performNextUpdate()
{
    QString filePath;
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        if (mRequests.isEmpty())
            return;
        filePath = mRequests.takeFirst();
    }
    performUpdate(filePath);
}

void UpdaterFirmwareM1::performUpdate(const QString& filePath)
{
    const bool ok = install(filePath);
    // A downloaded package goes with its private folder however the update ended, before the
    // final report; a file the user chose stays where it is.
    removeDownloadedPackage(filePath);
    emit sigProgress(QStringLiteral("UpdateState"), ok ? QStringLiteral("Success") : QStringLiteral("Failed"));
}

bool UpdaterFirmwareM1::install(const QString& filePath)
{
    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.exists())
        return false;

    // A package is expanded into a private folder of its own, which goes again when the
    // update ends; the user's files next to the package are left alone.
    std::optional<PackageExtractor> package;
    QString image;
    if (filePath.endsWith(QLatin1String(".zip"))) {
        package.emplace();
        const QString imageName = info.completeBaseName() + QStringLiteral(".bin");
        if (!package->open(filePath))
            return false;
        if (!package->contains(imageName)) {
            qWarning() << "UpdaterFirmwareM1::performUpdate //package holds no" << imageName;
            return false;
        }
        image = package->extract(imageName);
    } else if (filePath.endsWith(QLatin1String(".bin"))) {
        image = filePath;
    }
    if (image.isEmpty() || !QFileInfo::exists(image) || USBAudioAPI::instance().setDFUStart(image) == 0)
        return false;

    emit sigProgress(QStringLiteral("UpdateState"), QStringLiteral("Start"));
    const bool ok = runDfu();
    mDfuBytesAtLastSpeed = 0;
    return ok;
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
