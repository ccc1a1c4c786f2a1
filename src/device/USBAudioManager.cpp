/*
 * Polls the driver on a timer and compares each value with the one last reported. A difference is
 * stored first and then emitted as text. The remembered values start at -1, which no reading can
 * equal, so the first poll after construction or `stop` reports all three. A failed read arrives
 * as 0 and is reported like any other value.
 */
#include "device/USBAudioManager.h"

#include "device/USBAudioAPI.h"

#include <limits>

namespace {
// Driver values are unsigned; keep them in the int range of the remembered values.
int toInt(unsigned value)
{
    // For example, 4294967295 becomes 2147483647 and not -1, which would look like a value not yet
    // reported.
    return value > unsigned(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(value);
}
} // namespace

USBAudioManager& USBAudioManager::instance()
{
    static USBAudioManager manager;
    return manager;
}

USBAudioManager::USBAudioManager(QObject* parent) : QObject(parent)
{
    mTimer.setInterval(PollIntervalMs);
    connect(&mTimer, &QTimer::timeout, this, &USBAudioManager::in_mTimer_timeout, Qt::UniqueConnection);
}

void USBAudioManager::start()
{
    // The timer's first timeout comes only after a full interval.
    in_mTimer_timeout();
    mTimer.start();
}

void USBAudioManager::stop()
{
    mTimer.stop();
    mSampleRate = -1;
    mBufferSize = -1;
    mSafeMode = -1;
}

void USBAudioManager::in_mTimer_timeout()
{
    USBAudioAPI& api = USBAudioAPI::instance();
    const int sampleRate = toInt(api.getSampleRateOfActiveDevice());
    const int bufferSize = toInt(api.getBufferSizeOfActiveDevice());
    const int safeMode = api.getSafeModeOfActiveDevice() ? 1 : 0;
    if (sampleRate != mSampleRate) {
        mSampleRate = sampleRate;
        emit attributeChanged(QStringLiteral("SampleRate"), QString::number(sampleRate));
    }
    if (bufferSize != mBufferSize) {
        mBufferSize = bufferSize;
        emit attributeChanged(QStringLiteral("BufferSize"), QString::number(bufferSize));
    }
    if (safeMode != mSafeMode) {
        mSafeMode = safeMode;
        emit attributeChanged(QStringLiteral("SafeMode"), QString::number(safeMode));
    }
}
