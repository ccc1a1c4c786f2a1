/*
 * Tracks the writes handed to the writer by serial until their results come back, and tells from
 * the kind stored with each who is to hear of it. The posting methods go through remember(), and
 * results go through recordResult(), whether the landed signal or a blocking wait fetched them. A
 * wait that runs out of time drops the entries of its file, so that a late result counts for
 * nothing. Values kept in mUnwritten are posted as copies and stay in the map until a successful
 * result matches them or a caller removes them.
 */
#include "app/WorkspaceWrites.h"

#include "app/FilePaths.h"

#include <QDir>
#include <QtDebug>

#include <utility>

namespace {
QString writtenPath(const QString& path)
{
    return QDir::toNativeSeparators(FilePaths::absolute(path));
}
} // namespace

WorkspaceWrites::WorkspaceWrites()
{
    connect(&mWriter, &IniFileWriter::landed, this, &WorkspaceWrites::takeLanded);
    mUnwrittenLater.setSingleShot(true);
    // With an interval of 0 the timer fires on the next pass of the event loop, after the code now
    // running has returned.
    mUnwrittenLater.setInterval(0);
    connect(&mUnwrittenLater, &QTimer::timeout, this, &WorkspaceWrites::handOverUnwritten);
}

WorkspaceWrites::~WorkspaceWrites() = default;

quint64 WorkspaceWrites::remember(quint64 serial, const QString& path, const QVariantMap& values, Posted::Kind kind)
{
    // The writer already has the values when the entry is made. That is in time, as results are
    // recorded on this same thread, by takeLanded() and waitFor(). The path is made absolute
    // because recordResult() compares it with the result's path.
    mPosted.insert(serial, Posted{FilePaths::absolute(path), values, kind});
    return serial;
}

quint64 WorkspaceWrites::postBound(const QString& path, const QVariantMap& values)
{
    return remember(mWriter.post(path, values), path, values, Posted::Bound);
}

quint64 WorkspaceWrites::postBoundMerging(const QString& path, const QVariantMap& values, const Known& known)
{
    // Without a base the merge is made against an empty map.
    return remember(mWriter.postMerging(path, values, known.base.value_or(QVariantMap()), known.stamp, known.text),
                    path, values, Posted::Bound);
}

IniFileWriter::Result WorkspaceWrites::writeNow(const QString& path, const QVariantMap& values, QDeadlineTimer deadline)
{
    // The kind AtOnce makes recordResult() emit no boundLanded for this write: its result goes
    // back through waitFor() instead.
    const quint64 serial = remember(mWriter.post(path, values), path, values, Posted::AtOnce);
    return waitFor(serial, path, deadline);
}

IniFileWriter::Result WorkspaceWrites::waitFor(quint64 serial, const QString& path, QDeadlineTimer deadline)
{
    // This stands as the answer until a result of the file with the same or a later serial
    // replaces it. Waiting for serial 7 while 5, 7 and 9 come back for the file, 5 is passed over
    // and 9 is returned.
    IniFileWriter::Result mine;
    mine.path = FilePaths::absolute(path);
    mine.serial = serial;
    if (!mWriter.wait(path, deadline)) {
        // Giving up comes before the results are taken, so the writes given up have no entry left
        // in mPosted when recordResult() looks for one.
        giveUp(path);
        mine.why = QStringLiteral("the write of %1 did not end in time").arg(writtenPath(path));
    }
    const QList<IniFileWriter::Result> results = mWriter.takeResults();
    for (const IniFileWriter::Result& result : results) {
        // Values handed over for the file after these replaced them, or followed them: the
        // last result of the file tells what it holds.
        if (result.path == mine.path && result.serial >= mine.serial)
            mine = result;
        // Results of other files are recorded too, since they have been taken from the writer
        // along with this one.
        recordResult(result);
    }
    return mine;
}

bool WorkspaceWrites::forget(const QList<quint64>& serials)
{
    bool bound = false;
    for (const quint64 serial : serials) {
        const auto found = mPosted.find(serial);
        if (found == mPosted.end())
            continue;
        // One bound write among the serials is enough; the loop still runs on to erase the rest.
        bound = found.value().kind == Posted::Bound || bound;
        mPosted.erase(found);
    }
    return bound;
}

void WorkspaceWrites::giveUp(const QString& path)
{
    qWarning().noquote() << QStringLiteral(
                                "WorkspaceSubject //a write of %1 did not end in time: it no longer replaces the file")
                                .arg(writtenPath(path));
    // The write under way no longer takes the name, and what waited behind it is taken back.
    if (forget(mWriter.abandon(path) + mWriter.drop(path)))
        emit boundDropped();
}

void WorkspaceWrites::takeBackAndWait(const QString& path, QDeadlineTimer deadline)
{
    // An empty path means every file to the writer's wait, as waitForAll() uses it, so it must not
    // get that far from here.
    if (path.isEmpty())
        return;
    // The bound workspace's changes a write taken back held are handed over again (unless
    // they are written now).
    const bool bound = forget(mWriter.drop(path));
    // What was waiting has been taken back by now, so this wait covers the write under way.
    if (!mWriter.wait(path, deadline))
        giveUp(path);
    // Results are recorded before the caller touches the file. The signal follows last, so values
    // posted again by a listener are not caught by the drop or the wait above. giveUp() and
    // recordResult() can emit boundDropped in the same call, so listeners must bear hearing it
    // more than once.
    takeLanded();
    if (bound)
        emit boundDropped();
}

bool WorkspaceWrites::waitForAll(QDeadlineTimer deadline)
{
    // Unlike waitFor(), running out of time gives up nothing here: the writes go on and their
    // entries stay.
    const bool ended = mWriter.wait(QString(), deadline);
    takeLanded();
    return ended;
}

bool WorkspaceWrites::busy(const QString& path) const
{
    return mWriter.busy(path);
}

void WorkspaceWrites::takeLanded()
{
    const QList<IniFileWriter::Result> results = mWriter.takeResults();
    for (const IniFileWriter::Result& result : results)
        recordResult(result);
}

void WorkspaceWrites::recordResult(const IniFileWriter::Result& result)
{
    // Values handed over for the same file before these, whose result never came, were
    // replaced by these in the writer.
    bool replacedBound = false;
    // The map is ordered by serial, so the walk ends at the result's own entry. With 3 and 6
    // posted for one file and 4 for another, result 6 erases 3 and keeps 4.
    for (auto it = mPosted.begin(); it != mPosted.end() && it.key() < result.serial;) {
        if (it.value().path == result.path) {
            replacedBound = it.value().kind == Posted::Bound || replacedBound;
            it = mPosted.erase(it);
        } else {
            ++it;
        }
    }
    if (replacedBound)
        emit boundDropped();
    // A write taken back or given up meanwhile counts for nothing.
    const auto found = mPosted.constFind(result.serial);
    if (found == mPosted.cend())
        return;
    // Copied and erased before any signal goes out, as a listener may post again and so change
    // mPosted.
    const Posted posted = found.value();
    mPosted.erase(found);
    switch (posted.kind) {
    case Posted::AtOnce:
        return;
    case Posted::Unwritten: {
        // Values a workspace let go, no longer kept once their file holds them.
        const auto unwritten = mUnwritten.constFind(posted.path);
        // The values are compared because keepUnwritten() may have put newer ones in place since
        // the post; those stay for a later write, as do the values of a write that failed.
        if (result.written && unwritten != mUnwritten.cend() && unwritten.value().values.values() == posted.values) {
            mUnwritten.erase(unwritten);
            emit unwrittenStored(posted.path);
        }
        return;
    }
    case Posted::Bound:
        emit boundLanded(result, posted.values);
        return;
    }
}

void WorkspaceWrites::keepUnwritten(const QString& path, const IniValues& values, const Known& known)
{
    mUnwritten.insert(FilePaths::absolute(path), Unwritten{values, known});
}

bool WorkspaceWrites::hasUnwritten(const QString& path) const
{
    return mUnwritten.contains(FilePaths::absolute(path));
}

IniValues WorkspaceWrites::unwritten(const QString& path) const
{
    return mUnwritten.value(FilePaths::absolute(path)).values;
}

WorkspaceWrites::Known WorkspaceWrites::unwrittenKnown(const QString& path) const
{
    return mUnwritten.value(FilePaths::absolute(path)).known;
}

IniValues WorkspaceWrites::takeUnwritten(const QString& path, Known* known)
{
    // With nothing kept for the path, the values come back empty and known is overwritten with an
    // empty one as well.
    Unwritten taken = mUnwritten.take(FilePaths::absolute(path));
    if (known)
        *known = std::move(taken.known);
    return std::move(taken.values);
}

void WorkspaceWrites::forgetUnwritten(const QString& path)
{
    // This removes the kept copy alone; a write of it already handed over is taken back by
    // takeBackAndWait().
    mUnwritten.remove(FilePaths::absolute(path));
}

QList<std::pair<quint64, QString>> WorkspaceWrites::postUnwritten()
{
    // Each after the write under way to its file (values waiting there are replaced). A file
    // that takes its values no longer keeps them (recordResult).
    QList<std::pair<quint64, QString>> posted;
    for (auto it = mUnwritten.cbegin(); it != mUnwritten.cend(); ++it) {
        const QVariantMap values = it.value().values.values();
        const Known& known = it.value().known;
        // A base that is present but empty still merges; a plain post is made when no base is
        // known at all.
        const quint64 serial = known.base ? mWriter.postMerging(it.key(), values, *known.base, known.stamp, known.text)
                                          : mWriter.post(it.key(), values);
        posted.append({remember(serial, it.key(), values, Posted::Unwritten), it.key()});
    }
    return posted;
}

void WorkspaceWrites::handOverUnwritten()
{
    postUnwritten();
}

void WorkspaceWrites::writeUnwrittenNow(QDeadlineTimer deadline)
{
    // All values are posted before the first wait, so the writes share the one deadline. The
    // results are recorded inside waitFor(), and what it returns is not needed.
    for (const auto& [serial, path] : postUnwritten())
        waitFor(serial, path, deadline);
}

void WorkspaceWrites::writeUnwrittenLater()
{
    // A timer already running is left alone, so several requests in one pass end in one hand-over.
    if (!mUnwrittenLater.isActive())
        mUnwrittenLater.start();
}

void WorkspaceWrites::writeLast(QDeadlineTimer deadline)
{
    // The values are handed over right here, so a pending timer must not post them a second time.
    mUnwrittenLater.stop();
    handOverUnwritten();
    if (!mWriter.wait(QString(), deadline)) {
        qWarning().noquote() << QStringLiteral(
            "WorkspaceSubject //writes still under way at the end of the run: given up");
        forget(mWriter.abandon(QString()));
    }
    // Results that did come are recorded before the writer stops, so unwrittenStored can still go
    // out for values that reached their file. The stop gets what is left of the same deadline.
    takeLanded();
    mWriter.stop(deadline);
}
