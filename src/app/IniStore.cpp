#include "app/IniStore.h"

#include "app/IniText.h"

#include <algorithm>

IniStore::IniStore(const QString& path, int gatherMs, QObject* parent) : QObject(parent), mPath(path)
{
    // A file that is not there gives nothing. One that is there but cannot be read is never
    // written over: the store starts empty and keeps its changes in memory only.
    QVariantMap read;
    QString why;
    if (IniText::readFile(mPath, &read, &why) == IniText::FileRead::Unreadable)
        mReadFailure = why.isEmpty() ? QStringLiteral("it cannot be read") : why;
    mValues.replace(read);
    mGather.setSingleShot(true);
    mGather.setInterval(gatherMs);
    connect(&mGather, &QTimer::timeout, this, &IniStore::writeGathered);
    connect(&mWriter, &IniFileWriter::landed, this, &IniStore::takeResults);
}

IniStore::~IniStore() = default;

QVariant IniStore::value(const QString& key, const QVariant& fallback) const
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    return mValues.value(key, fallback);
}

bool IniStore::contains(const QString& key) const
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    return mValues.contains(key);
}

QStringList IniStore::allKeys() const
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    return mValues.allKeys();
}

QVariantMap IniStore::values() const
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    return mValues.values();
}

void IniStore::setValue(const QString& key, const QVariant& value)
{
    bool changedValue = false;
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        changedValue = mValues.setValue(key, value);
    }
    if (changedValue)
        changed();
}

void IniStore::remove(const QString& key)
{
    bool removed = false;
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        removed = mValues.remove(key);
    }
    if (removed)
        changed();
}

bool IniStore::isDirty() const
{
    return mUnposted || mEnded < mPosted;
}

void IniStore::changed()
{
    mUnposted = true;
    // Not restarted by later changes: a burst is written at most one interval after its start.
    if (!mGather.isActive() && mReadFailure.isEmpty())
        mGather.start();
}

void IniStore::writeGathered()
{
    mGather.stop();
    if (!mUnposted || !mReadFailure.isEmpty())
        return;
    mUnposted = false;
    // Only this thread changes the values: they are read here without the lock.
    mPosted = mWriter.post(mPath, mValues.values());
}

void IniStore::takeResults()
{
    const QList<IniFileWriter::Result> results = mWriter.takeResults();
    for (const IniFileWriter::Result& result : results) {
        mEnded = std::max(mEnded, result.serial);
        if (result.written) {
            mFailing = false;
            emit written(mPath);
            continue;
        }
        // The values stay for the next write; a later write handed over already holds them.
        if (result.serial >= mPosted)
            mUnposted = true;
        if (!mFailing) {
            mFailing = true;
            emit writeFailed(mPath, result.why);
        }
    }
}

bool IniStore::writeNowAndWait(QDeadlineTimer deadline)
{
    writeGathered();
    const bool ended = mWriter.wait(mPath, deadline);
    takeResults();
    return ended && !isDirty() && mReadFailure.isEmpty();
}
