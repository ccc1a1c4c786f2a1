/*
 * Routes Qt's process-wide message handler into the one live capture. The static handler has no
 * object of its own, so it finds the capture through a global pointer guarded by one mutex, while
 * each capture's second mutex guards its list against readers on other threads. Captured messages
 * are not passed on to the previous handler.
 */
#include "support/LogCapture.h"

#include "support/ConnectionWarningGuard.h"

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
    // The handler goes first, then the pointer: a call already under way on another thread either
    // finishes its append before the lock is granted or finds null and records nothing.
    qInstallMessageHandler(mPrevious);
    QMutexLocker lock(&gCaptureMutex);
    gCapture = nullptr;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        // Lock order is global, then the capture's own; both end with this block, before the
        // connection check.
        QMutexLocker lock(&gCaptureMutex);
        if (gCapture) {
            QMutexLocker own(&gCapture->mMutex);
            gCapture->mMessages.append({type, message});
        }
    }
    // A connection that was not made fails the test even while its messages are captured.
    if (ConnectionWarningGuard::isConnectionWarning(type, context, message))
        ConnectionWarningGuard::report(context, message);
}

QStringList LogCapture::messages() const
{
    QMutexLocker lock(&mMutex);
    QStringList texts;
    for (const auto& entry : mMessages)
        texts.append(entry.second);
    return texts;
}

QStringList LogCapture::messages(QtMsgType type) const
{
    QMutexLocker lock(&mMutex);
    QStringList texts;
    for (const auto& entry : mMessages)
        if (entry.first == type)
            texts.append(entry.second);
    return texts;
}

bool LogCapture::contains(const QString& text) const
{
    QMutexLocker lock(&mMutex);
    for (const auto& entry : mMessages)
        if (entry.second.contains(text))
            return true;
    return false;
}

int LogCapture::warningsContaining(const QString& text) const
{
    QMutexLocker lock(&mMutex);
    int count = 0;
    // The condition covers the whole && expression, so a warning holding text twice still adds 1.
    for (const auto& entry : mMessages)
        count += entry.first == QtWarningMsg && entry.second.contains(text) ? 1 : 0;
    return count;
}

void LogCapture::clear()
{
    QMutexLocker lock(&mMutex);
    mMessages.clear();
}
