#pragma once

#include "app/IniFileWriter.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <map>
#include <memory>

class IniStore;

// The writes of a set of ini files, scheduled per file: every one is handed to one writer
// (IniFileWriter), whose thread writes one file at a time, values handed over again for a file
// replacing those waiting there. It keeps what was handed over until its result comes back and
// gives each result to the store whose values it wrote (IniStore::takeResult); it waits for a
// file's writes within a deadline, keeps the one record of each file's results (a failure told
// once, until a write of the file succeeds), and keeps the stores let go while their files
// could not take their values (written by the next write that succeeds, at the latest at the
// end of the run). Used from the thread that made it only.
class IniWrites : public QObject
{
    Q_OBJECT

public:
    // What becomes of a write that has not ended by the deadline its caller waited for.
    enum class LateWrite
    {
        // Given up, and said: it no longer takes its file's name, and what waited behind it
        // is taken back (the stores whose values it held hand them over again).
        GivenUp,
        // Left to land when the disk lets it; its result comes back as any other.
        LeftToLand
    };

    // owner names the writes in the log.
    IniWrites(const QString& owner, LateWrite late);
    ~IniWrites() override;

    // Hands store's values over for its file; with the Merged rule and a base known, the writer
    // takes in what was changed in the file from outside since. The serial of the write.
    quint64 post(IniStore* store, const QVariantMap& values);
    // Writes values to path at once: handed over (after the write under way there, in place
    // of values waiting there) and waited for until deadline. The result of the file's last
    // write, or a failed one when it did not end in time. A success ends the file's failure;
    // a failure is the caller's to record (recordFailure), where it is a save of the file.
    IniFileWriter::Result writeNow(const QString& path, const QVariantMap& values, QDeadlineTimer deadline);
    // Waits, at most until deadline, for the write serial handed over for path (and for what
    // was handed over for path after it) and gives out every result that came; the last result
    // of the file, or, when the writes did not end in time, a failed one.
    IniFileWriter::Result waitFor(quint64 serial, const QString& path, QDeadlineTimer deadline);
    // Before path is read, written or removed: takes back the writes handed over for it and
    // waits for the one under way, at most until deadline.
    void takeBackAndWait(const QString& path, QDeadlineTimer deadline);
    // Waits for every write, at most until deadline, and gives out their results; false when
    // some did not end by then.
    bool waitForAll(QDeadlineTimer deadline);
    // Whether values for path are handed over or being written.
    bool busy(const QString& path) const;
    // Whether values of store are handed over or being written (their result has not come).
    bool holdsValuesOf(const IniStore* store) const;
    // The gathered write of store found its file busy: once every write of the file has ended
    // (whoever made it: a store, a write made at once, one given up), the store hears of it
    // (IniStore::fileFree) and hands its values over then, without another change.
    void waitForFile(IniStore* store);
    // Takes the results that came back and gives them out.
    void takeLanded();

    // The one record of the results of the files written here: a file is failing from a save
    // of it that failed (a store's write, given up or not, or a write made at once that its
    // caller records as a save) until a write of it succeeds, whoever made it. Records that a
    // save of path failed; true when the file was not failing, so that the failure is told
    // (once, until then).
    bool recordFailure(const QString& path);
    bool isFailing(const QString& path) const;
    // path no longer counts as failing (the edits whose save failed were let go): its next
    // failure is told again.
    void forgetFailure(const QString& path);

    // A store let go whose file has not taken its values: kept (in place of one kept for the
    // same file before) and written only when asked, as its rule says (IniStore::handOver); no
    // longer kept once its file holds its values.
    void keepUnwritten(std::unique_ptr<IniStore> store);
    bool hasUnwritten() const { return !mUnwritten.empty(); }
    bool hasUnwritten(const QString& path) const;
    // The store kept for path; null when none.
    IniStore* unwritten(const QString& path) const;
    std::unique_ptr<IniStore> takeUnwritten(const QString& path);
    // The store kept for path no longer goes to its file (it was written or removed meanwhile).
    void forgetUnwritten(const QString& path);
    // Hands every store kept to the writer.
    void handOverUnwritten();
    // The same, and waits for them, within one deadline (in place of a hand-over from the
    // event loop asked for before).
    void writeUnwrittenNow(QDeadlineTimer deadline);
    // The same, handed over from the event loop, so that what is written at once meanwhile
    // goes first.
    void writeUnwrittenLater();

    // The end of the run: the stores kept are handed over, and every write is waited for until
    // deadline; those not ended by then are given up, said once, and nothing more is written
    // (the writer's thread ends, or ends on its own once the disk lets it).
    void writeLast(QDeadlineTimer deadline);
    void stop(QDeadlineTimer deadline) { mWriter.stop(deadline); }

private:
    struct Posted
    {
        QString path; // absolute
        QVariantMap values;
        // The store whose values these are; null for a write made at once (writeNow), whose
        // caller takes its result, or for a store that has gone.
        QPointer<IniStore> store;
    };

    quint64 remember(quint64 serial, const QString& path, const QVariantMap& values, IniStore* store);
    // The writes of path did not end in time: said; the one under way no longer takes the
    // file's name, and those waiting are taken back.
    void giveUp(const QString& path);
    // Forgets the writes of serials; their stores hand their values over again.
    void forget(const QList<quint64>& serials);
    void giveOut(const IniFileWriter::Result& result);
    // Once no write of path is handed over or under way, tells the stores waiting for it.
    void handOn(const QString& path);
    // Hands every store kept to the writer; the serials and files of those writes.
    QList<std::pair<quint64, QString>> postUnwritten();

    QString mOwner;
    LateWrite mLate;
    IniFileWriter mWriter;
    // The writes handed over whose results have not come, by serial (in the order they were
    // handed over).
    QMap<quint64, Posted> mPosted;
    // The files whose last save failed (and was told), by absolute path, until a write of
    // them succeeds.
    QSet<QString> mFailing;
    // The stores whose gathered writes wait for their files to be free, by absolute file path.
    QMap<QString, QList<QPointer<IniStore>>> mWaiting;
    // Stores let go while their files could not take their values, by absolute file path.
    // They stay pending: the workspace opened again (or exported) shows them, and the next
    // write that succeeds stores them.
    std::map<QString, std::unique_ptr<IniStore>> mUnwritten;
    QTimer mUnwrittenLater;
};
