#include "app/IniWrites.h"

#include "app/FilePaths.h"
#include "app/IniStore.h"

#include <QDir>
#include <QtDebug>

#include <utility>

namespace {
QString writtenPath(const QString& path)
{
    return QDir::toNativeSeparators(FilePaths::absolute(path));
}
} // namespace

IniWrites::IniWrites(const QString& owner, LateWrite late) : mOwner(owner), mLate(late)
{
    connect(&mWriter, &IniFileWriter::landed, this, &IniWrites::takeLanded);
    mUnwrittenLater.setSingleShot(true);
    mUnwrittenLater.setInterval(0);
    connect(&mUnwrittenLater, &QTimer::timeout, this, &IniWrites::handOverUnwritten);
}

IniWrites::~IniWrites() = default;

quint64 IniWrites::remember(quint64 serial, const QString& path, const QVariantMap& values, IniStore* store)
{
    mPosted.insert(serial, Posted{FilePaths::absolute(path), values, store});
    return serial;
}

quint64 IniWrites::post(IniStore* store, const QVariantMap& values)
{
    const IniStore::Known& known = store->known();
    const QString& path = store->path();
    const quint64 serial = store->outsideChanges() == IniStore::OutsideChanges::Merged && known.base
                               ? mWriter.postMerging(path, values, *known.base, known.stamp, known.text)
                               : mWriter.post(path, values);
    return remember(serial, path, values, store);
}

IniFileWriter::Result IniWrites::writeNow(const QString& path, const QVariantMap& values, QDeadlineTimer deadline)
{
    const quint64 serial = remember(mWriter.post(path, values), path, values, nullptr);
    return waitFor(serial, path, deadline);
}

IniFileWriter::Result IniWrites::waitFor(quint64 serial, const QString& path, QDeadlineTimer deadline)
{
    IniFileWriter::Result mine;
    mine.path = FilePaths::absolute(path);
    mine.serial = serial;
    if (!mWriter.wait(path, deadline)) {
        if (mLate == LateWrite::GivenUp)
            giveUp(path);
        mine.why = QStringLiteral("the write of %1 did not end in time").arg(writtenPath(path));
    }
    const QList<IniFileWriter::Result> results = mWriter.takeResults();
    for (const IniFileWriter::Result& result : results) {
        // Values handed over for the file after these replaced them, or followed them: the
        // last result of the file tells what it holds.
        if (result.path == mine.path && result.serial >= mine.serial)
            mine = result;
        giveOut(result);
    }
    return mine;
}

void IniWrites::forget(const QList<quint64>& serials)
{
    QList<QPointer<IniStore>> dropped;
    for (const quint64 serial : serials) {
        const auto found = mPosted.find(serial);
        if (found == mPosted.end())
            continue;
        if (found.value().store)
            dropped.append(found.value().store);
        mPosted.erase(found);
    }
    for (const QPointer<IniStore>& store : dropped)
        if (store)
            store->writeDropped();
}

void IniWrites::giveUp(const QString& path)
{
    qWarning().noquote() << QStringLiteral("%1 //a write of %2 did not end in time: it no longer replaces the file")
                                .arg(mOwner, writtenPath(path));
    // The write under way no longer takes the name, and what waited behind it is taken back.
    // A store's write given up failed as a save of the file. The stores whose values they held
    // hand them over again: one write of a file at a time, so their gathered writes wait until
    // the one under way has ended (handOn).
    const QList<quint64> underWay = mWriter.abandon(path);
    for (const quint64 serial : underWay) {
        const auto posted = mPosted.constFind(serial);
        if (posted != mPosted.cend() && posted.value().store) {
            const bool told = recordFailure(posted.value().path);
            posted.value().store->writeGivenUp(
                QStringLiteral("the write of %1 did not end in time: given up").arg(writtenPath(path)), told);
        }
    }
    forget(underWay + mWriter.drop(path));
}

void IniWrites::takeBackAndWait(const QString& path, QDeadlineTimer deadline)
{
    if (path.isEmpty())
        return;
    // The stores whose values a write taken back held hand them over again (unless they are
    // written now).
    forget(mWriter.drop(path));
    if (!mWriter.wait(path, deadline) && mLate == LateWrite::GivenUp)
        giveUp(path);
    takeLanded();
    handOn(FilePaths::absolute(path));
}

bool IniWrites::waitForAll(QDeadlineTimer deadline)
{
    const bool ended = mWriter.wait(QString(), deadline);
    takeLanded();
    return ended;
}

bool IniWrites::busy(const QString& path) const
{
    return mWriter.busy(path);
}

bool IniWrites::holdsValuesOf(const IniStore* store) const
{
    for (const Posted& posted : mPosted)
        if (posted.store == store)
            return true;
    return false;
}

void IniWrites::waitForFile(IniStore* store)
{
    QList<QPointer<IniStore>>& waiting = mWaiting[FilePaths::absolute(store->path())];
    if (!waiting.contains(store))
        waiting.append(store);
}

void IniWrites::handOn(const QString& path)
{
    const auto found = mWaiting.find(path);
    if (found == mWaiting.end() || mWriter.busy(path))
        return;
    const QList<QPointer<IniStore>> waiting = found.value();
    mWaiting.erase(found);
    for (const QPointer<IniStore>& store : waiting)
        if (store)
            store->fileFree();
}

void IniWrites::takeLanded()
{
    const QList<IniFileWriter::Result> results = mWriter.takeResults();
    for (const IniFileWriter::Result& result : results)
        giveOut(result);
}

void IniWrites::giveOut(const IniFileWriter::Result& result)
{
    // Values handed over for the same file before these, whose result never came, were
    // replaced by these in the writer.
    QList<quint64> replaced;
    for (auto it = mPosted.cbegin(); it != mPosted.cend() && it.key() < result.serial; ++it)
        if (it.value().path == result.path)
            replaced.append(it.key());
    forget(replaced);
    // A write taken back or given up meanwhile counts for nothing (its store hands its values
    // over again); the others go to their stores.
    const auto found = mPosted.constFind(result.serial);
    if (found != mPosted.cend()) {
        const Posted posted = found.value();
        mPosted.erase(found);
        // A write that succeeded ends the file's failure, whoever made it; a store's write that
        // failed is a save of it that failed (the callers of writes made at once record theirs).
        bool told = false;
        if (result.written)
            mFailing.remove(posted.path);
        else if (posted.store)
            told = recordFailure(posted.path);
        if (posted.store) {
            posted.store->takeResult(result, posted.values, told);
            // A store let go whose file now holds its values is done with.
            const auto unwritten = mUnwritten.find(posted.path);
            if (unwritten != mUnwritten.end() && unwritten->second.get() == posted.store && !posted.store->isDirty())
                mUnwritten.erase(unwritten);
        }
    }
    // Whoever made the write that ended, the gathered writes that waited for the file go now.
    handOn(result.path);
}

bool IniWrites::recordFailure(const QString& path)
{
    const QString absolute = FilePaths::absolute(path);
    if (mFailing.contains(absolute))
        return false;
    mFailing.insert(absolute);
    return true;
}

bool IniWrites::isFailing(const QString& path) const
{
    return mFailing.contains(FilePaths::absolute(path));
}

void IniWrites::forgetFailure(const QString& path)
{
    mFailing.remove(FilePaths::absolute(path));
}

void IniWrites::keepUnwritten(std::unique_ptr<IniStore> store)
{
    store->setGathering(false);
    const QString path = FilePaths::absolute(store->path());
    mUnwritten[path] = std::move(store);
}

bool IniWrites::hasUnwritten(const QString& path) const
{
    return mUnwritten.count(FilePaths::absolute(path)) != 0;
}

IniStore* IniWrites::unwritten(const QString& path) const
{
    const auto found = mUnwritten.find(FilePaths::absolute(path));
    return found == mUnwritten.end() ? nullptr : found->second.get();
}

std::unique_ptr<IniStore> IniWrites::takeUnwritten(const QString& path)
{
    const auto found = mUnwritten.find(FilePaths::absolute(path));
    if (found == mUnwritten.end())
        return nullptr;
    std::unique_ptr<IniStore> store = std::move(found->second);
    mUnwritten.erase(found);
    return store;
}

void IniWrites::forgetUnwritten(const QString& path)
{
    mUnwritten.erase(FilePaths::absolute(path));
}

QList<std::pair<quint64, QString>> IniWrites::postUnwritten()
{
    // Each after the write under way to its file (values waiting there are replaced). A file
    // that takes its values no longer keeps them (giveOut).
    QList<std::pair<quint64, QString>> posted;
    for (const auto& [path, store] : mUnwritten)
        if (const quint64 serial = store->handOver())
            posted.append({serial, path});
    return posted;
}

void IniWrites::handOverUnwritten()
{
    postUnwritten();
}

void IniWrites::writeUnwrittenNow(QDeadlineTimer deadline)
{
    mUnwrittenLater.stop();
    for (const auto& [serial, path] : postUnwritten())
        waitFor(serial, path, deadline);
}

void IniWrites::writeUnwrittenLater()
{
    if (!mUnwrittenLater.isActive())
        mUnwrittenLater.start();
}

void IniWrites::writeLast(QDeadlineTimer deadline)
{
    mUnwrittenLater.stop();
    handOverUnwritten();
    if (!mWriter.wait(QString(), deadline)) {
        qWarning().noquote()
            << QStringLiteral("%1 //writes still under way at the end of the run: given up").arg(mOwner);
        forget(mWriter.abandon(QString()));
    }
    takeLanded();
    mWriter.stop(deadline);
}
