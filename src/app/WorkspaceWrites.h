#pragma once

#include "app/IniFileWriter.h"
#include "app/IniValues.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <optional>

// The writes of the workspace store's files, scheduled per file: every one is handed to one
// writer (IniFileWriter), whose thread writes one file at a time, values handed over again
// for a file replacing those waiting there. It keeps what was handed over until its result
// comes back, waits for a file's writes within a deadline and gives up those that do not end
// by then, and keeps the values of workspaces let go while their files could not take them
// (written by the next write that succeeds, at the latest at the end of the run). The bound
// workspace's own results go to the store (boundLanded). Used from the GUI thread only.
class WorkspaceWrites : public QObject
{
    Q_OBJECT

public:
    // What the program last knew a file to hold: the values last read from it or written
    // there (no base when it had none), its stamp then (IniFileWriter::stampOf), and, when
    // the values were read and not written since, the text read (else empty: the file held
    // the text base is written as).
    struct Known
    {
        std::optional<QVariantMap> base;
        QByteArray stamp;
        QByteArray text;
    };

    WorkspaceWrites();
    ~WorkspaceWrites() override;

    // Hands over the bound workspace's values for path; with a base (SaveAsYouGo) the writer
    // takes in what was changed in the file from outside since base and knownStamp.
    quint64 postBound(const QString& path, const QVariantMap& values);
    quint64 postBoundMerging(const QString& path, const QVariantMap& values, const Known& known);
    // Writes values to path at once: handed over (after the write under way there, in place
    // of values waiting there) and waited for until deadline. The result of the file's last
    // write, or a failed one when it did not end in time (given up).
    IniFileWriter::Result writeNow(const QString& path, const QVariantMap& values, QDeadlineTimer deadline);
    // Waits, at most until deadline, for the write serial handed over for path (and for what
    // was handed over for path after it) and records every result that came; the last result
    // of the file, or, when the writes did not end in time (given up), a failed one.
    IniFileWriter::Result waitFor(quint64 serial, const QString& path, QDeadlineTimer deadline);
    // Before path is read, written or removed: takes back the writes handed over for it and
    // waits for the one under way, at most until deadline (one that takes longer is given up).
    void takeBackAndWait(const QString& path, QDeadlineTimer deadline);
    // Waits for every write, at most until deadline, and records their results; false when
    // some did not end by then.
    bool waitForAll(QDeadlineTimer deadline);
    // Whether values for path are handed over or being written.
    bool busy(const QString& path) const;
    // Takes the results that came back and records them.
    void takeLanded();

    // Values of a workspace let go whose file at path could not take them; they replace
    // those kept for it before. With a base known, they are written as the bound workspace's
    // are (postMerging): a file changed from outside meanwhile is taken in, and one that cannot
    // be read is left as it is.
    void keepUnwritten(const QString& path, const IniValues& values, const Known& known);
    bool hasUnwritten() const { return !mUnwritten.isEmpty(); }
    bool hasUnwritten(const QString& path) const;
    // The values kept for path (empty when none), what was known of its file, and the values
    // taken away.
    IniValues unwritten(const QString& path) const;
    Known unwrittenKnown(const QString& path) const;
    IniValues takeUnwritten(const QString& path, Known* known);
    // Values kept for path no longer go to its file (it was written or removed meanwhile).
    void forgetUnwritten(const QString& path);
    // Hands every value kept to the writer.
    void handOverUnwritten();
    // The same, and waits for them, within one deadline.
    void writeUnwrittenNow(QDeadlineTimer deadline);
    // The same, handed over from the event loop (after a gathered write of the bound
    // workspace succeeded), so that what is written at once meanwhile goes first.
    void writeUnwrittenLater();

    // The end of the run: what is kept unwritten is handed over, and every write is waited for
    // until deadline; those not ended by then are given up, said once, and nothing more is
    // written (the writer's thread ends, or ends on its own once the disk lets it).
    void writeLast(QDeadlineTimer deadline);
    void stop(QDeadlineTimer deadline) { mWriter.stop(deadline); }

signals:
    // A write of the bound workspace's values (posted) to result.path ended, written or not.
    void boundLanded(const IniFileWriter::Result& result, const QVariantMap& posted);
    // Values of the bound workspace handed over were taken back, given up or replaced before
    // they were written: whatever its file lacks is to be handed over again.
    void boundDropped();
    // The values a workspace let go were written to its file at path, which keeps none now.
    void unwrittenStored(const QString& path);

private:
    struct Posted
    {
        enum Kind
        {
            Bound,     // the bound workspace's changes
            Unwritten, // values a workspace let go could not write
            AtOnce     // a write made at once (writeNow), whose caller takes its result
        };
        QString path; // absolute
        QVariantMap values;
        Kind kind = Bound;
    };

    quint64 remember(quint64 serial, const QString& path, const QVariantMap& values, Posted::Kind kind);
    // The writes of path did not end in time: said; the one under way no longer takes the
    // file's name, and those waiting are taken back.
    void giveUp(const QString& path);
    // Forgets the writes of serials; true when one held the bound workspace's values.
    bool forget(const QList<quint64>& serials);
    void recordResult(const IniFileWriter::Result& result);
    // Hands every value kept to the writer; the serials and files of those writes.
    QList<std::pair<quint64, QString>> postUnwritten();

    IniFileWriter mWriter;
    // The writes handed over whose results have not come, by serial (in the order they were
    // handed over).
    QMap<quint64, Posted> mPosted;
    // Values of workspaces let go (SaveAsYouGo) while their files could not take them, by
    // absolute file path. They are kept so that they stay pending: the workspace opened again
    // (or exported) shows them, and the next write that succeeds stores them.
    struct Unwritten
    {
        IniValues values;
        Known known;
    };
    QMap<QString, Unwritten> mUnwritten;
    QTimer mUnwrittenLater;
};
