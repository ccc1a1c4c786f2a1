#include "support/LogCapture.h"

#include <QMutexLocker>

namespace {
LogCapture* gCapture = nullptr;
QMutex gCaptureMutex;
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker lock(&gCaptureMutex);
    gCapture = this;
    mPrevious = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(mPrevious);
    QMutexLocker lock(&gCaptureMutex);
    gCapture = nullptr;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&gCaptureMutex);
    if (!gCapture)
        return;
    QMutexLocker own(&gCapture->mMutex);
    gCapture->mMessages.append(message);
}

QStringList LogCapture::messages() const
{
    QMutexLocker lock(&mMutex);
    return mMessages;
}

bool LogCapture::contains(const QString& text) const
{
    QMutexLocker lock(&mMutex);
    for (const QString& m : mMessages)
        if (m.contains(text))
            return true;
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&mMutex);
    mMessages.clear();
}
