/*
 * Drains a locked queue on its own thread, handing each report to `HidDevice::write`. `enqueue`
 * fills the queue and signals the condition; the sentinel takes the same path, so reports queued
 * before it are written first.
 */
#include "device/Sender.h"

#include "device/HidDevice.h"

const char* const senderExitSentinel = "--##--<<__EXIT__>>--##--";

Sender::Sender() = default;

Sender::~Sender() = default;

void Sender::enqueue(QByteArray report)
{
    std::lock_guard<std::mutex> locker(mMutex);
    mQueue.append(std::move(report));
    mCondition.notify_one();
}

QList<QByteArray> Sender::pending() const
{
    std::lock_guard<std::mutex> locker(mMutex);
    return mQueue;
}

void Sender::join()
{
    wait();
    static_cast<void>(mEnded.load(std::memory_order_acquire));
}

void Sender::run()
{
    mEnded.store(false, std::memory_order_relaxed);
    writeQueued();
    mEnded.store(true, std::memory_order_release);
}

void Sender::writeQueued()
{
    const QByteArray sentinel(senderExitSentinel);
    for (;;) {
        QByteArray entry;
        {
            std::unique_lock<std::mutex> locker(mMutex);
            while (mQueue.isEmpty()) {
                mCondition.wait(locker);
            }
            // The lock ends with this block, so `enqueue` never waits for a device write. After a
            // failed write the entry is gone from the queue, while later ones stay visible through
            // `pending`.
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
