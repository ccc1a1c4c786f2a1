#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

// Writes ini files on a thread of its own, so that the thread that hands them over never
// waits on the disk. Values handed over for a file are made into the text the settings write
// and checked in memory (IniText), then written through VerifiedFile (every write and the
// flush checked, then the rename). Values handed over again for a file whose write has not
// begun replace those (the last win). One thread writes for a writer, one file after the
// other, and only while there is something to write: it ends once nothing is left. Each
// result comes back on the thread that owns the writer: `landed` says there are some, and
// takeResults hands them out.
// What the thread uses lives as long as the thread: a writer destroyed, or stopped, while a
// write of its is held by the disk leaves that write to end on its own, and its result is
// dropped; values handed over after a stop that did not end in time are written by the same
// thread, once the held write has ended.
class IniFileWriter : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        QString path;
        quint64 serial = 0;
        bool written = false;
        QString why;
        // The file's stamp (stampOf) right after it was written.
        QByteArray stamp;
        // The values written (for postMerging: the file's changes taken in).
        QVariantMap values;
        // postMerging only: the file had been changed by someone else since knownStamp.
        // tookOutsideChanges: its values were taken in; damaged: it was cut short (a strict beginning of
        // the text of base) or lacks a group that base holds, and was not taken: the values
        // handed over were written over it. A file that could not be read is neither taken
        // nor written over: the write fails, and why says so. foundStamp is the stamp of the
        // version found.
        bool tookOutsideChanges = false;
        bool damaged = false;
        QByteArray foundStamp;
    };

    IniFileWriter();
    ~IniFileWriter() override;

    // Hands over values for the file at path; the serial names this write in its result. The
    // file is not read, but one there that cannot be read is not written over (write).
    quint64 post(const QString& path, const QVariantMap& values);
    // The same for a file others may change too. values are what the owner holds, base what
    // it last read from the file or wrote there, knownStamp the file's stamp then. Right
    // before the write, on the writer's thread: a file whose stamp is no longer knownStamp
    // was changed by someone else, and its values are taken in (what changed here since base
    // stays on top; a value here whose key the file lacks is kept, never dropped); a file
    // cut short (a strict beginning of knownText, or of what base is written as) or lacking a group that base
    // holds (emptied) is not taken, and values are written over it; one that cannot be read
    // is left as it is and the write fails. The result says which. Values equal to base,
    // with the file unchanged (or gone), write nothing and count as written.
    quint64 postMerging(const QString& path, const QVariantMap& values, const QVariantMap& base,
                        const QByteArray& knownStamp, const QByteArray& knownText = QByteArray());
    // Takes back the values handed over for path whose write has not begun; their serials.
    QList<quint64> drop(const QString& path);
    // Waits until nothing is handed over for path or being written there (an empty path: for
    // any file, and the writer's thread has ended), at most until deadline; false when that
    // did not come.
    bool wait(const QString& path, QDeadlineTimer deadline);
    // The write under way for path (an empty path: every one) no longer takes its file's name
    // when it ends; their serials. For a write that did not end in time: whatever is written
    // there next is not replaced by it. The mark is looked at once, right before the rename:
    // a write already held inside the rename itself still lands when the disk lets it.
    QList<quint64> abandon(const QString& path);
    // Whether values for path are handed over or being written.
    bool busy(const QString& path) const;
    QList<Result> takeResults();
    // Drops what was handed over and not begun, and waits until the thread has ended, at
    // most until deadline. A write the disk holds longer goes on after it: its thread ends
    // once that write has ended, or first writes what is handed over meanwhile.
    void stop(QDeadlineTimer deadline);

    // Writes values to the file at path at once, on the calling thread, as the writer's
    // thread does: its folder made where missing, scratch files of ended runs there removed
    // first (ScratchFiles), the text made and checked in memory, then the file replaced
    // (VerifiedFile::replace). A file there that cannot be read (no right to read it, a read
    // that fails, no regular file) is left as it is, whatever the values and however it was
    // written before: what it holds cannot be known. refusal, when given, is asked once the new
    // copy is on the disk: a reason to keep the old file, or nothing to replace it. False with
    // the reason in why when the file was not replaced.
    static bool write(const QString& path, const QVariantMap& values, QString* why = nullptr,
                      const std::function<QString()>& refusal = std::function<QString()>());

    // What tells one version of a file from another: its inode, size and modification time
    // (empty when there is no file).
    static QByteArray stampOf(const QString& path);

signals:
    void landed();

private:
    struct Job
    {
        QString path;
        QVariantMap values;
        quint64 serial = 0;
        std::shared_ptr<std::atomic<bool>> abandoned;
        // postMerging
        bool over = false;
        QVariantMap base;
        QByteArray knownStamp;
        // The file's text at knownStamp, when it was read rather than written here (empty:
        // the text base is written as).
        QByteArray knownText;
    };
    struct State;

    quint64 hand(Job job);
    static void run(const std::shared_ptr<State>& state);
    static Result perform(const Job& job);
    void deliver();

    std::shared_ptr<State> mState;
};
