#include "app/IniFileWriter.h"

#include "app/EndOfRun.h"
#include "app/FilePaths.h"
#include "app/IniText.h"
#include "app/ScratchFiles.h"
#include "platform/VerifiedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// The group of a key: what stands before its first slash (empty for a key outside every
// group).
QString groupOf(const QString& key)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : key.left(slash);
}

// Whether values hold a key in every group that base holds one in.
bool holdsEveryGroup(const QVariantMap& values, const QVariantMap& base)
{
    QSet<QString> present;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        present.insert(groupOf(it.key()));
    for (auto it = base.cbegin(); it != base.cend(); ++it)
        if (!present.contains(groupOf(it.key())))
            return false;
    return true;
}

// Whether text, found in place of a file that held whole, is a strict beginning of it: the
// file was cut short (every file is written whole, ending with a line end), and its last
// value may be cut inside.
bool isCutShort(const QByteArray& text, const QByteArray& whole)
{
    return text.size() < whole.size() && whole.startsWith(text);
}

// Whether the file at path, where there is one, can be read: it is a regular file that opens
// for reading and gives its first byte. Looked at right before every write, whatever the
// store's rule, since its mode may have changed since it was last read (a change of mode
// leaves its stamp as it was); why says what stops it. No file found there (a name too long
// for its folder, a folder that cannot be looked in included) and a folder in its place are
// left to VerifiedFile, which says why it cannot write there.
bool canBeRead(const QString& path, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status
    {};
    if (::stat(name.constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return true;
    if (!S_ISREG(status.st_mode)) {
        *why = QStringLiteral("it is not a regular file");
        return false;
    }
    // Not blocking: should the name have become a pipe meanwhile, the open does not wait for
    // a writer, and what was opened is looked at again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = qt_error_string(errno);
        return false;
    }
    bool readable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (!readable) {
        *why = QStringLiteral("it is not a regular file");
    } else {
        char first = 0;
        if (::read(fd, &first, 1) < 0) {
            *why = qt_error_string(errno);
            readable = false;
        }
    }
    ::close(fd);
    return readable;
}

// The values of a file changed by someone else, with those held here on top where they
// changed since base, or where the file lacks their key; a key removed here since base is
// removed.
QVariantMap mergedWithFile(const QVariantMap& file, const QVariantMap& base, const QVariantMap& held)
{
    QVariantMap merged = file;
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        const auto before = base.constFind(it.key());
        if (before == base.cend() || before.value() != it.value() || !file.contains(it.key()))
            merged.insert(it.key(), it.value());
    }
    for (auto it = base.cbegin(); it != base.cend(); ++it)
        if (!held.contains(it.key()))
            merged.remove(it.key());
    return merged;
}
} // namespace

// Everything the writing thread uses: held by the writer and by its thread, so that it lives
// as long as either.
struct IniFileWriter::State
{
    std::mutex mutex;
    std::condition_variable changed;
    // A thread writes for this writer (it ends once nothing is left to write).
    bool running = false;
    QList<Job> queue;
    // The job being written, with its path empty while none is.
    Job inFlight;
    QList<Result> results;
    quint64 serial = 0;
    // The writer, while it exists: results go to it on its own thread.
    IniFileWriter* owner = nullptr;
    bool notifyPending = false;
};

IniFileWriter::IniFileWriter() : mState(std::make_shared<State>())
{
    mState->owner = this;
}

IniFileWriter::~IniFileWriter()
{
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        mState->owner = nullptr;
    }
    // A write under way ends first, within a bound (that of the end of the run once it has
    // begun); one held longer ends on its own, and its result is dropped.
    stop(EndOfRun::begun() ? EndOfRun::deadline() : QDeadlineTimer(5000));
}

quint64 IniFileWriter::post(const QString& path, const QVariantMap& values)
{
    Job job;
    job.path = path;
    job.values = values;
    return hand(std::move(job));
}

quint64 IniFileWriter::postMerging(const QString& path, const QVariantMap& values, const QVariantMap& base,
                                   const QByteArray& knownStamp, const QByteArray& knownText)
{
    Job job;
    job.path = path;
    job.values = values;
    job.over = true;
    job.base = base;
    job.knownStamp = knownStamp;
    job.knownText = knownText;
    return hand(std::move(job));
}

quint64 IniFileWriter::hand(Job job)
{
    job.path = FilePaths::absolute(job.path);
    std::lock_guard<std::mutex> lock(mState->mutex);
    State& state = *mState;
    job.serial = ++state.serial;
    const quint64 serial = job.serial;
    bool replaced = false;
    for (Job& queued : state.queue) {
        if (queued.path == job.path) {
            job.abandoned = queued.abandoned;
            queued = std::move(job);
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        job.abandoned = std::make_shared<std::atomic<bool>>(false);
        state.queue.append(std::move(job));
    }
    if (!state.running) {
        // The thread holds the state as long as it runs, whatever becomes of this writer.
        std::thread(&IniFileWriter::run, mState).detach();
        state.running = true;
    }
    state.changed.notify_all();
    return serial;
}

QList<quint64> IniFileWriter::drop(const QString& path)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    const QString target = FilePaths::absolute(path);
    QList<quint64> dropped;
    for (auto it = mState->queue.begin(); it != mState->queue.end();) {
        if (it->path == target) {
            dropped.append(it->serial);
            it = mState->queue.erase(it);
        } else {
            ++it;
        }
    }
    return dropped;
}

bool IniFileWriter::wait(const QString& path, QDeadlineTimer deadline)
{
    const QString target = FilePaths::absolute(path);
    State& state = *mState;
    std::unique_lock<std::mutex> lock(state.mutex);
    const auto quiet = [&state, &target] {
        if (target.isEmpty())
            return !state.running;
        if (state.inFlight.path == target)
            return false;
        for (const Job& job : std::as_const(state.queue))
            if (job.path == target)
                return false;
        return true;
    };
    return state.changed.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), quiet);
}

QList<quint64> IniFileWriter::abandon(const QString& path)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    const QString target = FilePaths::absolute(path);
    const Job& inFlight = mState->inFlight;
    QList<quint64> abandoned;
    if (!inFlight.path.isEmpty() && (target.isEmpty() || inFlight.path == target)) {
        inFlight.abandoned->store(true);
        abandoned.append(inFlight.serial);
    }
    return abandoned;
}

bool IniFileWriter::busy(const QString& path) const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    const QString target = FilePaths::absolute(path);
    if (mState->inFlight.path == target)
        return true;
    for (const Job& job : std::as_const(mState->queue))
        if (job.path == target)
            return true;
    return false;
}

QList<IniFileWriter::Result> IniFileWriter::takeResults()
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return std::exchange(mState->results, {});
}

void IniFileWriter::stop(QDeadlineTimer deadline)
{
    State& state = *mState;
    std::unique_lock<std::mutex> lock(state.mutex);
    state.queue.clear();
    state.changed.notify_all();
    state.changed.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), [&state] { return !state.running; });
}

void IniFileWriter::run(const std::shared_ptr<State>& held)
{
    // A copy of its own: the state outlives the writer as long as this thread needs it.
    const std::shared_ptr<State> keep = held;
    State& state = *keep;
    std::unique_lock<std::mutex> lock(state.mutex);
    while (!state.queue.isEmpty()) {
        state.inFlight = state.queue.takeFirst();
        const Job job = state.inFlight;
        lock.unlock();
        Result result = perform(job);
        lock.lock();
        state.inFlight = Job();
        // Only a writer that still exists takes results; the notice goes to its own thread,
        // and is dropped with it should it go before the notice arrives.
        if (IniFileWriter* owner = state.owner) {
            state.results.append(std::move(result));
            if (!state.notifyPending) {
                state.notifyPending = true;
                QMetaObject::invokeMethod(owner, &IniFileWriter::deliver, Qt::QueuedConnection);
            }
        }
        state.changed.notify_all();
    }
    state.running = false;
    state.changed.notify_all();
}

void IniFileWriter::deliver()
{
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        mState->notifyPending = false;
    }
    emit landed();
}

IniFileWriter::Result IniFileWriter::perform(const Job& job)
{
    Result result;
    result.path = job.path;
    result.serial = job.serial;
    result.values = job.values;
    if (job.over) {
        const QByteArray found = stampOf(job.path);
        if ((found.isEmpty() || found == job.knownStamp) && job.values == job.base) {
            // Nothing changed here and nothing from outside (or the file is gone): nothing
            // to write.
            result.written = true;
            result.stamp = job.knownStamp;
            return result;
        }
        if (!found.isEmpty() && found != job.knownStamp) {
            result.foundStamp = found;
            QVariantMap file;
            QByteArray text;
            QString unread;
            const IniText::FileRead read = IniText::readFile(job.path, &file, &unread, &text);
            if (read == IniText::FileRead::Unreadable) {
                // Never written over: what it holds cannot be known.
                result.why = QStringLiteral("cannot read %1: %2").arg(job.path, unread);
                return result;
            }
            if (read == IniText::FileRead::Read &&
                !isCutShort(text, job.knownText.isEmpty() ? IniText::text(job.base) : job.knownText) &&
                holdsEveryGroup(file, job.base)) {
                result.values = mergedWithFile(file, job.base, job.values);
                result.tookOutsideChanges = true;
                // The file holds them all already: nothing to write.
                if (result.values == file) {
                    result.written = true;
                    result.stamp = found;
                    return result;
                }
            } else {
                result.damaged = true;
            }
        }
    }
    const std::shared_ptr<std::atomic<bool>> abandoned = job.abandoned;
    result.written = write(job.path, result.values, &result.why, [abandoned] {
        return abandoned->load() ? QStringLiteral("given up, as the disk held the write longer than the wait for it")
                                 : QString();
    });
    if (result.written)
        result.stamp = stampOf(job.path);
    return result;
}

bool IniFileWriter::write(const QString& path, const QVariantMap& values, QString* why,
                          const std::function<QString()>& refusal)
{
    // A file that cannot be read is never written over: what it holds cannot be known.
    QString unread;
    if (!canBeRead(path, &unread)) {
        if (why)
            *why = QStringLiteral("cannot read %1: %2").arg(path, unread);
        return false;
    }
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
    if (refusal)
        check = [refusal](const QString&) { return refusal(); };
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
