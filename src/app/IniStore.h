#pragma once

#include "app/IniFileWriter.h"
#include "app/IniValues.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

#include <mutex>

// The values of one ini file, held in memory: read from the file once, when the store is
// made, then read and changed here, and written back whole. A file that is there but cannot
// be read (no right to read it, an error of the disk, a folder in its place) is never written
// over: the store starts empty, readFailure says why, and changes stay in memory. Keys are "Group/Key", as the
// settings give them (a key without a group stands in [General]). A value set to what the
// store already holds (the same text in the file) changes nothing and writes nothing. The
// changes of a burst are gathered: the first change starts a timer that later changes do not
// restart, so a burst is written at most an interval after its first change, however long it
// goes on. The write itself runs on the writer's thread (IniFileWriter: the text made and
// checked in memory, then written beside the file, every write and the flush checked, and
// renamed over it, its owner, group and mode kept), so the thread that changes a value never waits on the disk. A write
// that fails keeps the values for the next one (the next change, or writeNowAndWait) and is told once
// through writeFailed, until a write succeeds again. Values may be read on any thread; the
// store is changed, written and settled on the thread that made it only.
class IniStore : public QObject
{
    Q_OBJECT

public:
    // Reads the file at path (nothing when there is none); changes are written gatherMs after
    // the first change of a burst.
    explicit IniStore(const QString& path, int gatherMs = 200, QObject* parent = nullptr);
    ~IniStore() override;

    QString path() const { return mPath; }
    // Why the file could not be read when the store was made; empty when it was read, or
    // when there was none. While it is not empty, nothing is written to the file.
    QString readFailure() const { return mReadFailure; }

    QVariant value(const QString& key, const QVariant& fallback = QVariant()) const;
    bool contains(const QString& key) const;
    // Sets key to value; a write follows unless the store already held that value.
    void setValue(const QString& key, const QVariant& value);
    // Removes key and every key below it ("Group" removes "Group/..."); a write follows when
    // anything went.
    void remove(const QString& key);
    QStringList allKeys() const;
    QVariantMap values() const;

    // Has the next write (at the next change, or writeNowAndWait) made even if nothing changes before.
    void requestWrite() { mUnposted = true; }

    // Whether the store holds values that are not known to be in its file: changes not
    // handed to the writer yet, a write under way, or a write that failed.
    bool isDirty() const;
    // Whether a write handed to the writer has not ended yet.
    bool isWriting() const { return mEnded < mPosted; }

    // Hands what is not written yet to the writer at once and waits for the writes of the
    // file to end, at most until deadline; true when the file then holds every value (never
    // for a file that could not be read).
    bool writeNowAndWait(QDeadlineTimer deadline);

signals:
    // A write of the file failed, for the reason why; told once until a write succeeds.
    void writeFailed(QString path, QString why);
    // A write of the file landed whole.
    void written(QString path);

private:
    void changed();
    void writeGathered();
    void takeResults();

    QString mPath;
    QString mReadFailure;
    // Written on the owner's thread only, under the mutex; read under it elsewhere.
    mutable std::mutex mValuesMutex;
    IniValues mValues;
    QTimer mGather;
    IniFileWriter mWriter;
    // Changes the writer has not been given yet (or given to a write that failed).
    bool mUnposted = false;
    // The serial of the last values handed over, and of the last write that ended.
    quint64 mPosted = 0;
    quint64 mEnded = 0;
    bool mFailing = false;
};
