#include "device/Sender.h"

#include "device/HidDevice.h"

const char* const senderExitSentinel = "--##--<<__EXIT__>>--##--";

Sender::Sender() = default;

Sender::~Sender() = default;

void Sender::enqueue(QByteArray report)
{
    QMutexLocker locker(&mMutex);
    mQueue.append(std::move(report));
    mCondition.wakeOne();
}

QList<QByteArray> Sender::pending() const
{
    QMutexLocker locker(&mMutex);
    return mQueue;
}

void Sender::run()
{
    const QByteArray sentinel(senderExitSentinel);
    for (;;) {
        QByteArray entry;
        {
            QMutexLocker locker(&mMutex);
            while (mQueue.isEmpty()) {
                mCondition.wait(&mMutex);
            }
            entry = mQueue.takeFirst();
        }
        if (entry == sentinel) {
            return;
        }
        if (HidDevice::write(reinterpret_cast<const unsigned char*>(entry.constData()), entry.size()) == -1) {
            emit sendFailed();
            return;
        }
    }
}
