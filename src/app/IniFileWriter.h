#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Writes ini files on a thread of its own, so that the thread that hands them over never
// waits on the disk. Values handed over for a file are made into the text the settings write
// and checked in memory (IniText), then written through VerifiedFile (every write and the
// flush checked, then the rename). Values handed over again for a file whose write has not
// begun replace those (the last win), and a file has one write under way at most. Each
// result comes back on the thread that owns the writer: `landed` says there are some, and
// takeResults hands them out.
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
    };

    IniFileWriter();
    ~IniFileWriter() override;

    // Hands over values for the file at path; the serial names this write in its result.
    quint64 post(const QString& path, const QVariantMap& values);
    // Takes back the values handed over for path whose write has not begun; their serials.
    QList<quint64> drop(const QString& path);
    // Waits until nothing is handed over for path or being written there (an empty path: for
    // any file), at most until deadline; false when that did not come.
    bool wait(const QString& path, QDeadlineTimer deadline);
    // The write under way for path (an empty path: every one) no longer takes its file's name
    // when it ends; their serials. For a write that did not end in time: whatever is written
    // there next is not replaced by it.
    QList<quint64> abandon(const QString& path);
    // Whether values for path are handed over or being written.
    bool busy(const QString& path) const;
    QList<Result> takeResults();
    // Ends the thread once the write under way has ended, within deadline; what was handed
    // over and not begun is dropped. A later post starts it again.
    void stop(QDeadlineTimer deadline);

    // Writes values to the file at path at once, on the calling thread, as the writer's
    // thread does: its folder made where missing, scratch files of ended runs there removed
    // first (ScratchFiles), the text made and checked in memory, then the file replaced
    // (VerifiedFile::replace). wanted, when given, is asked once the new copy is on the disk;
    // false keeps the old file. False with the reason in why when the file was not replaced.
    static bool write(const QString& path, const QVariantMap& values, QString* why = nullptr,
                      const std::function<bool()>& wanted = std::function<bool()>());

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
    };

    void run();
    void startThread();
    void notifyLanded();
    static void prepareFork();
    static void resumeParent();
    static void resumeChild();

    mutable std::mutex mMutex;
    std::unique_ptr<std::condition_variable> mChanged;
    std::unique_ptr<std::thread> mThread;
    bool mStopping = false;
    bool mRunning = false;
    QList<Job> mQueue;
    // The job being written, with its path empty while none is.
    Job mInFlight;
    QList<Result> mResults;
    quint64 mSerial = 0;
    std::atomic<bool> mNotifyPending{false};
};
