#include "app/IniStore.h"

#include "app/IniText.h"
#include "app/IniWrites.h"

IniStore::IniStore(const QString& path, int gatherMs, QObject* parent)
    : QObject(parent), mPath(path),
      mOwnWrites(std::make_unique<IniWrites>(QStringLiteral("AppSettingsSubject"), IniWrites::LateWrite::LeftToLand)),
      mWrites(mOwnWrites.get())
{
    // A file that is not there gives nothing, and holds nothing the store would write. One
    // that is there but cannot be read is never written over: the store starts empty and
    // keeps its changes in memory only.
    QVariantMap read;
    QString why;
    if (IniText::readFile(mPath, &read, &why) == IniText::FileRead::Unreadable)
        mReadFailure = why.isEmpty() ? QStringLiteral("it cannot be read") : why;
    mValues.replace(read);
    mKnown.base = read;
    mGather.setSingleShot(true);
    mGather.setInterval(gatherMs);
    connect(&mGather, &QTimer::timeout, this, &IniStore::writeGathered);
}

IniStore::IniStore(IniWrites& writes, const QString& path, const IniValues& values, const Known& known,
                   OutsideChanges outside, int gatherMs)
    : mPath(path), mOutside(outside), mWrites(&writes), mValues(values), mKnown(known)
{
    mGather.setSingleShot(true);
    mGather.setInterval(gatherMs);
    connect(&mGather, &QTimer::timeout, this, &IniStore::writeGathered);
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

void IniStore::replaceValues(const QVariantMap& values)
{
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        if (mValues.values() == values)
            return;
        mValues.replace(values);
    }
    changed();
}

void IniStore::takeWritten(const QVariantMap& values, const QByteArray& stamp)
{
    mGather.stop();
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        mValues.replace(values);
    }
    mKnown = {values, stamp, {}};
    mRequested = false;
}

void IniStore::setGathering(bool gathering)
{
    mGathering = gathering;
    if (!gathering)
        mGather.stop();
}

bool IniStore::needsWrite() const
{
    // Only this thread changes the values: they are read here without the lock.
    return mRequested || !mKnown.base || *mKnown.base != mValues.values();
}

bool IniStore::isWriting() const
{
    return mWrites->holdsValuesOf(this);
}

bool IniStore::isDirty() const
{
    return isWriting() || needsWrite();
}

void IniStore::changed()
{
    // Not restarted by later changes: a burst is written at most one interval after its start.
    if (mGathering && !mGather.isActive() && !mPath.isEmpty() && mReadFailure.isEmpty())
        mGather.start();
}

void IniStore::writeGathered()
{
    if (mPath.isEmpty() || !mReadFailure.isEmpty())
        return;
    // One write of the file at a time, so that the writer compares the file with what this
    // store last wrote there: once the write under way has ended, whoever made it, the writes
    // hand on what was gathered meanwhile (fileFree).
    if (mWrites->busy(mPath)) {
        mWrites->waitForFile(this);
        return;
    }
    if (needsWrite())
        handOver();
}

quint64 IniStore::handOver()
{
    mGather.stop();
    if (mPath.isEmpty() || !mReadFailure.isEmpty())
        return 0;
    if (!needsWrite() && !(mOutside == OutsideChanges::Merged && mKnown.base))
        return 0;
    mRequested = false;
    // Only this thread changes the values: they are read here without the lock.
    mPosted = mWrites->post(this, mValues.values());
    return mPosted;
}

bool IniStore::writeNowAndWait(QDeadlineTimer deadline)
{
    mGather.stop();
    // Values held in memory by design count as written; a file that could not be read is
    // never written.
    if (mPath.isEmpty())
        return true;
    if (!mReadFailure.isEmpty())
        return false;
    // What waits for the file is taken back, and the write under way tells what the file holds
    // before these values go.
    mWrites->takeBackAndWait(mPath, deadline);
    if (const quint64 serial = handOver())
        mWrites->waitFor(serial, mPath, deadline);
    // A write given up meanwhile left the values to be handed over again (writeDropped).
    return !isDirty();
}

void IniStore::takeResult(const IniFileWriter::Result& result, const QVariantMap& posted, bool told)
{
    if (result.damaged && result.foundStamp != mDamagedStamp) {
        // Emptied, cut short or replaced by something else from outside: taking it would
        // drop values the store holds. The values held stood and were written over it.
        mDamagedStamp = result.foundStamp;
        emit damageMended(mPath);
    }
    if (result.written) {
        if (mOutside == OutsideChanges::Merged && result.tookOutsideChanges)
            mergeOutsideChanges(result.values, posted);
        mKnown = {result.values, result.stamp, {}};
    } else if (result.serial >= mPosted) {
        // The file may hold anything: a write is owed, made by the next change or
        // writeNowAndWait (a later write handed over already holds the values).
        mRequested = true;
    }
    if (result.written)
        emit written(mPath);
    else if (told)
        emit writeFailed(mPath, result.why);
    // Changes made while the write was under way go with the next gathered write (a write
    // that failed is tried again by the next change, or writeNowAndWait).
    const QVariantMap& current = mValues.values();
    if (result.written ? needsWrite() : current != posted)
        changed();
}

void IniStore::writeGivenUp(const QString& why, bool told)
{
    // The file may hold anything but these values: a write is owed (the writes hand them over
    // again, writeDropped).
    mRequested = true;
    if (told)
        emit writeFailed(mPath, why);
}

void IniStore::writeDropped()
{
    changed();
}

void IniStore::fileFree()
{
    changed();
}

void IniStore::mergeOutsideChanges(const QVariantMap& taken, const QVariantMap& posted)
{
    // The file had been changed from outside (by another program, or a test): the writer took
    // its values in, with the changes made here before the write on top. Changes made here
    // since go on top of those, and are written in turn.
    QVariantMap merged = taken;
    const QVariantMap current = mValues.values();
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        const auto before = posted.constFind(it.key());
        if (before == posted.cend() || before.value() != it.value())
            merged.insert(it.key(), it.value());
    }
    for (auto it = posted.cbegin(); it != posted.cend(); ++it)
        if (!current.contains(it.key()))
            merged.remove(it.key());
    if (merged == current)
        return;
    std::lock_guard<std::mutex> lock(mValuesMutex);
    mValues.replace(merged);
}
