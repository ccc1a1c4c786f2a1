#pragma once

#include "app/IniFileWriter.h"
#include "app/IniValues.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <optional>

class IniWrites;

// The values of one ini file, held in memory, and what its file was last known to hold. Every
// ini file the program keeps changing is held by one: the settings, the bound workspace (its
// file, or its working copy), each workspace let go whose file could not take its values, and
// the working copies kept for other modes. A file written once, whole, from values at hand (a
// new workspace, an overwrite, an import, an export, a "Save as" target, a save with auto-save
// off, a new working copy) has none: it is written at once through the same writes
// (IniWrites::writeNow).
//
// Keys are "Group/Key", as the settings give them (a key without a group stands in [General]).
// A value set to what the store already holds (the same text in the file) changes nothing and
// writes nothing. What is to be written is told by one comparison: the values held against
// those the file was last known to hold (known(): read from it, or handed to the writer and
// written). The changes of a burst are gathered: the first change starts a timer that later
// changes do not restart, so a burst is written at most an interval after its first change,
// however long it goes on. One write of the file at a time: changes made while a write of it
// is under way (the store's own, one made at once with no store, one given up) go with the
// next, once that write has ended (IniWrites hands them on: fileFree).
//
// The writes themselves are made on the writer's thread (IniWrites, IniFileWriter: the text made
// and checked in memory, then written beside the file, every write and the flush checked, and
// renamed over it, its owner, group and mode kept), so the thread that changes a value never
// waits on the disk. A file changed from outside is, by the store's rule (OutsideChanges),
// written over, or looked at right before each write and merged key by key. A write that fails
// keeps the values for the next one (the next change, or writeNowAndWait) and is told once
// through writeFailed, until a write of the file succeeds again (the record of the file's
// results is its writes', IniWrites: shared with the other stores and the writes made at once
// of the same file). Values may be read on any thread; the
// store is changed, written and waited for on the thread that made it only.
class IniStore : public QObject
{
    Q_OBJECT

public:
    // What the program last knew the file to hold: the values last read from it or written
    // there (no base when it has not taken them, or holds nothing the program read), its stamp
    // then (IniFileWriter::stampOf), and, when the values were read and not written since, the
    // text read (else empty: the file held the text base is written as). The settings' store
    // (made from a path) knows only the values it read, an empty base where there was no file
    // or it could not be read, without stamp or text until its first write: it writes over its
    // file and never compares it.
    struct Known
    {
        std::optional<QVariantMap> base;
        QByteArray stamp;
        QByteArray text;
    };

    // What a write does with a file changed by someone else since the store last knew it.
    enum class OutsideChanges
    {
        // Written over: the store's values are the file's (the settings, a working copy).
        WrittenOver,
        // Looked at on the writer's thread right before every write, even when nothing changed
        // here: a value changed outside is taken, what changed here stays on top; a file cut
        // short or emptied is mended from the values held; one that cannot be read is left as
        // it is and the write fails.
        Merged
    };

    // The settings' store: reads the file at path (nothing when there is none) and writes it
    // through a writer of its own, over any change from outside; changes are written gatherMs
    // after the first change of a burst. A file that is there but cannot be read (no right to
    // read it, an error of the disk, a folder in its place) is never written over: the store
    // starts empty, readFailure says why, and changes stay in memory.
    explicit IniStore(const QString& path, int gatherMs = 200, QObject* parent = nullptr);
    // A store of values that its caller read (known says what the file held then), written to
    // path through writes, which other stores share. An empty path holds the values in memory
    // only: nothing is written, and they count as written.
    IniStore(IniWrites& writes, const QString& path, const IniValues& values, const Known& known,
             OutsideChanges outside, int gatherMs);
    ~IniStore() override;

    QString path() const { return mPath; }
    OutsideChanges outsideChanges() const { return mOutside; }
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
    // Holds values in place of all it held; a write follows when that changed anything.
    void replaceValues(const QVariantMap& values);
    // The file was written with values by someone else through the same writer (a save, an
    // import over it), and its stamp is then stamp: the store holds them, as its file does.
    void takeWritten(const QVariantMap& values, const QByteArray& stamp);

    const Known& known() const { return mKnown; }

    // Has the next write (at the next change, or writeNowAndWait) made even if nothing changes before.
    void requestWrite() { mRequested = true; }
    // Whether a change starts the gathered write (the default); a store that holds values
    // waiting for their file (a workspace let go) is written only when asked.
    void setGathering(bool gathering);

    // Whether the store holds values that are not known to be in its file: changes not
    // handed to the writer yet, a write under way, or a write that failed.
    bool isDirty() const;
    // Whether a write handed to the writer has not ended yet.
    bool isWriting() const;

    // Hands the values to the writer now (after the write under way to the file, in place of
    // values waiting there), unless the file is known to hold them and nothing asks to look at
    // it; the serial of the write, 0 when none was handed over.
    quint64 handOver();
    // The same, and waits for the writes of the file to end, at most until deadline; true when
    // the file then holds every value (never for a file that could not be read). A store with
    // the Merged rule always hands its values over, so that the writer looks at the file (one
    // stat when nobody changed it) and mends or takes in what changed outside.
    bool writeNowAndWait(QDeadlineTimer deadline);

    // Called by the writes: a write of the store's values (posted) ended with result; told:
    // it failed where the file's last save had not (IniWrites::recordFailure).
    void takeResult(const IniFileWriter::Result& result, const QVariantMap& posted, bool told);
    // Called by the writes: the write of the store's values under way was given up, for the
    // reason why (it no longer takes the file's name): a write is owed; told as takeResult's.
    void writeGivenUp(const QString& why, bool told);
    // Called by the writes: values handed over were taken back, given up or replaced before
    // they were written: whatever the file lacks is to be handed over again.
    void writeDropped();
    // Called by the writes: the write of the file that the gathered write found under way
    // (the store's own, one made at once, one given up) has ended, and none follows: the
    // gathered write is made again, without another change.
    void fileFree();

signals:
    // A write of the file failed, or was given up, for the reason why; told once until a
    // write of the file succeeds.
    void writeFailed(QString path, QString why);
    // A write of the file landed whole.
    void written(QString path);
    // Merged: the writer found the file cut short or emptied from outside (a version not seen
    // so before) and wrote the values held over it.
    void damageMended(QString path);

private:
    void changed();
    void writeGathered();
    bool needsWrite() const;
    // Merged: the writer took in what was changed in the file from outside (taken: its values,
    // with those posted on top where they changed); the changes made here since posted go on
    // top of taken in the values held.
    void mergeOutsideChanges(const QVariantMap& taken, const QVariantMap& posted);

    QString mPath;
    QString mReadFailure;
    OutsideChanges mOutside = OutsideChanges::WrittenOver;
    // The settings' store owns its writes; other stores share those of their owner.
    std::unique_ptr<IniWrites> mOwnWrites;
    IniWrites* mWrites = nullptr;
    // Written on the owner's thread only, under the mutex; read under it elsewhere.
    mutable std::mutex mValuesMutex;
    IniValues mValues;
    Known mKnown;
    QTimer mGather;
    bool mGathering = true;
    bool mRequested = false;
    // The serial of the last values handed over.
    quint64 mPosted = 0;
    // The stamp of the last version of the file found cut short or emptied.
    QByteArray mDamagedStamp;
};
