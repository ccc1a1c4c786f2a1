#include "app/IniFileWriter.h"

#include "app/IniText.h"
#include "app/ScratchFiles.h"
#include "platform/VerifiedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pthread.h>
#include <sys/stat.h>
#include <utility>

namespace {
// Every writer of the process, for the hand-over at a fork.
std::mutex& writersMutex()
{
    static std::mutex mutex;
    return mutex;
}

QList<IniFileWriter*>& writers()
{
    static QList<IniFileWriter*> list;
    return list;
}

QString absolute(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}
} // namespace

IniFileWriter::IniFileWriter() : mChanged(std::make_unique<std::condition_variable>())
{
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(prepareFork, resumeParent, resumeChild); });
    std::lock_guard<std::mutex> lock(writersMutex());
    writers().append(this);
}

IniFileWriter::~IniFileWriter()
{
    stop(QDeadlineTimer(5000));
    std::lock_guard<std::mutex> lock(writersMutex());
    writers().removeAll(this);
}

quint64 IniFileWriter::post(const QString& path, const QVariantMap& values)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const QString target = absolute(path);
    const quint64 serial = ++mSerial;
    bool replaced = false;
    for (Job& job : mQueue) {
        if (job.path == target) {
            job.values = values;
            job.serial = serial;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        mQueue.append({target, values, serial, std::make_shared<std::atomic<bool>>(false)});
    if (!mRunning)
        startThread();
    mChanged->notify_all();
    return serial;
}

QList<quint64> IniFileWriter::drop(const QString& path)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const QString target = absolute(path);
    QList<quint64> dropped;
    for (auto it = mQueue.begin(); it != mQueue.end();) {
        if (it->path == target) {
            dropped.append(it->serial);
            it = mQueue.erase(it);
        } else {
            ++it;
        }
    }
    return dropped;
}

bool IniFileWriter::wait(const QString& path, QDeadlineTimer deadline)
{
    const QString target = absolute(path);
    std::unique_lock<std::mutex> lock(mMutex);
    const auto quiet = [this, &target] {
        if (target.isEmpty())
            return mQueue.isEmpty() && mInFlight.path.isEmpty();
        if (mInFlight.path == target)
            return false;
        for (const Job& job : std::as_const(mQueue))
            if (job.path == target)
                return false;
        return true;
    };
    // Values handed over to a thread that a fork left behind are written by a new one.
    if (!quiet() && !mRunning)
        startThread();
    return mChanged->wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), quiet);
}

QList<quint64> IniFileWriter::abandon(const QString& path)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const QString target = absolute(path);
    QList<quint64> abandoned;
    if (!mInFlight.path.isEmpty() && (target.isEmpty() || mInFlight.path == target)) {
        mInFlight.abandoned->store(true);
        abandoned.append(mInFlight.serial);
    }
    return abandoned;
}

bool IniFileWriter::busy(const QString& path) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const QString target = absolute(path);
    if (mInFlight.path == target)
        return true;
    for (const Job& job : mQueue)
        if (job.path == target)
            return true;
    return false;
}

QList<IniFileWriter::Result> IniFileWriter::takeResults()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return std::exchange(mResults, {});
}

void IniFileWriter::stop(QDeadlineTimer deadline)
{
    std::unique_ptr<std::thread> thread;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (!mThread)
            return;
        mStopping = true;
        mQueue.clear();
        mChanged->notify_all();
        const bool ended =
            mChanged->wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), [this] { return !mRunning; });
        thread = std::move(mThread);
        mStopping = false;
        // A write that does not end (a disk that no longer answers) keeps its thread, which is
        // let go: nothing waits for it any more.
        if (!ended) {
            thread->detach();
            mRunning = false;
            return;
        }
    }
    thread->join();
}

void IniFileWriter::startThread()
{
    // Called with the mutex held. A thread that ended is joined first.
    if (mThread && mThread->joinable())
        mThread->join();
    mRunning = true;
    mThread = std::make_unique<std::thread>([this] { run(); });
}

void IniFileWriter::run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mChanged->wait(lock, [this] { return mStopping || !mQueue.isEmpty(); });
        if (mStopping)
            break;
        mInFlight = mQueue.takeFirst();
        const Job job = mInFlight;
        lock.unlock();
        Result result{job.path, job.serial, false, QString(), QByteArray()};
        const std::shared_ptr<std::atomic<bool>> abandoned = job.abandoned;
        result.written = write(job.path, job.values, &result.why, [abandoned] { return !abandoned->load(); });
        if (result.written)
            result.stamp = stampOf(job.path);
        lock.lock();
        mInFlight = Job();
        mResults.append(result);
        mChanged->notify_all();
        lock.unlock();
        notifyLanded();
        lock.lock();
    }
    mRunning = false;
    mChanged->notify_all();
}

void IniFileWriter::notifyLanded()
{
    // One notice for every result that lands before the owner's thread takes them.
    if (mNotifyPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mNotifyPending = false;
            emit landed();
        },
        Qt::QueuedConnection);
}

bool IniFileWriter::write(const QString& path, const QVariantMap& values, QString* why,
                          const std::function<bool()>& wanted)
{
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    // What runs killed while writing there left goes first (once a run for a folder the user
    // chose, the folder of a link's target included; safe on any thread).
    ScratchFiles::removeEndedBeside(path);
    QByteArray text;
    QString unmade;
    if (!IniText::make(values, &text, &unmade)) {
        if (why)
            *why = QStringLiteral("cannot write %1: %2").arg(path, unmade);
        return false;
    }
    VerifiedFile::Check check;
    if (wanted)
        check = [wanted](const QString&) { return wanted(); };
    return VerifiedFile::replace(path, text, why, check);
}

QByteArray IniFileWriter::stampOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QByteArray();
    return QByteArray::number(quint64(status.st_ino)) + ' ' + QByteArray::number(qint64(status.st_size)) + ' ' +
           QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(status.st_mtim.tv_nsec));
}

void IniFileWriter::prepareFork()
{
    // Each writer's state is whole while the process is copied: no thread is inside it.
    writersMutex().lock();
    for (IniFileWriter* writer : std::as_const(writers()))
        writer->mMutex.lock();
}

void IniFileWriter::resumeParent()
{
    for (IniFileWriter* writer : std::as_const(writers()))
        writer->mMutex.unlock();
    writersMutex().unlock();
}

void IniFileWriter::resumeChild()
{
    // The copy of a process has no thread but the one that forked: a writer's thread is not
    // there, and the write it was making ended with it. The next hand-over starts another.
    for (IniFileWriter* writer : std::as_const(writers())) {
        if (writer->mThread) {
            (void)writer->mThread.release();
            (void)writer->mChanged.release();
            writer->mChanged = std::make_unique<std::condition_variable>();
        }
        if (!writer->mInFlight.path.isEmpty()) {
            writer->mResults.append(
                {writer->mInFlight.path, writer->mInFlight.serial, false,
                 QStringLiteral("cannot write %1: the write was broken off").arg(writer->mInFlight.path),
                 QByteArray()});
            writer->mInFlight = Job();
        }
        writer->mRunning = false;
        writer->mMutex.unlock();
    }
    writersMutex().unlock();
}
