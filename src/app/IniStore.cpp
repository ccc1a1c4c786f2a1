#include "app/IniStore.h"

#include "app/IniText.h"

#include <algorithm>

namespace {
// Whether two values are written as the same text: a value read from the file is a text,
// the one set again may be a number or a truth value.
bool sameInFile(const QVariant& held, const QVariant& value)
{
    if (held.metaType() == value.metaType() && held == value)
        return true;
    const QString key = QStringLiteral("k");
    return IniText::text({{key, held}}) == IniText::text({{key, value}});
}
} // namespace

IniStore::IniStore(const QString& path, int gatherMs, QObject* parent) : QObject(parent), mPath(path)
{
    // A file that cannot be read whole gives what could be read of it; one that is not there
    // gives nothing.
    IniText::readFile(mPath, &mValues);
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
    return mValues.keys();
}

QVariantMap IniStore::values() const
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    return mValues;
}

void IniStore::setValue(const QString& key, const QVariant& value)
{
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        const auto held = mValues.constFind(key);
        if (held != mValues.cend() && sameInFile(held.value(), value))
            return;
        mValues.insert(key, value);
    }
    changed();
}

void IniStore::remove(const QString& key)
{
    const QString below = key + QLatin1Char('/');
    bool removed = false;
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        for (auto it = mValues.begin(); it != mValues.end();) {
            if (key.isEmpty() || it.key() == key || it.key().startsWith(below)) {
                it = mValues.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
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
    if (!mGather.isActive())
        mGather.start();
}

void IniStore::writeGathered()
{
    mGather.stop();
    if (!mUnposted)
        return;
    mUnposted = false;
    // Only this thread changes the values: they are read here without the lock.
    mPosted = mWriter.post(mPath, mValues);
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

bool IniStore::settle(QDeadlineTimer deadline)
{
    writeGathered();
    const bool ended = mWriter.wait(mPath, deadline);
    takeResults();
    return ended && !isDirty();
}
