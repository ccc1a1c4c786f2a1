/*
 * Moves a device's registers from the file to the device once, in the constructor, and from then
 * on from the device to the file on a worker thread. The device's listener calls changed(), which
 * only marks the state dirty and wakes run(); run() waits out the delay and calls write() with
 * mMutex released. The flags and counters shared by the threads are guarded by mMutex, which is
 * taken after the bus lock and never around a register read.
 */
#include "support/hid/EmulatedRegisterKeeper.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>

// mDevice is declared before mFile and so is initialised first; mFile must ask the member for the
// model, because the parameter has already been moved from.
EmulatedRegisterKeeper::EmulatedRegisterKeeper(std::shared_ptr<EmulatedDevice> device, const QString& path, Start start)
    : mDevice(std::move(device)), mFile(mDevice->model(), path)
{
    QMap<quint16, qint32> kept;
    QString problem;
    mFound = mFile.read(kept, &problem);
    if (mFound == EmulatedRegisterFile::Read::Damaged) {
        const QString aside = path + QStringLiteral(".damaged-") +
                              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
        // QFile::rename() does not replace an existing file, so a name already taken counts as a
        // failure. The result decides whether this run may write to the path at all.
        mWritable = QFile::rename(path, aside);
        const QString said = QStringLiteral("EmulatedRegisterKeeper: the device's register file %1 is damaged (%2), so "
                                            "the device starts from its factory state; ")
                                 .arg(path, problem);
        if (mWritable) {
            qWarning().noquote() << said + QStringLiteral("the file was moved to %1").arg(aside);
        } else {
            qWarning().noquote() << said + QStringLiteral("it cannot be moved aside, so this run keeps nothing");
        }
    } else if (mFound == EmulatedRegisterFile::Read::Kept && start == Start::Kept) {
        // Done before the listener is set, so that restoring the registers does not count as a
        // change and cause a write.
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            mDevice->setRegister(it.key(), it.value());
        }
    }
    // Leaves without listener or thread; the destructor recognises this case by the thread that is
    // not joinable.
    if (!mWritable) {
        return;
    }
    mDevice->setRegisterListener([this] { changed(); });
    // The thread does not run yet, but no wake-up is lost: run() tests mDirty before it first
    // sleeps.
    if (start == Start::Factory) {
        changed();
    }
    // Started last, because run() uses the other members at once.
    mThread = std::thread([this] { run(); });
}

EmulatedRegisterKeeper::~EmulatedRegisterKeeper()
{
    if (!mThread.joinable()) {
        return;
    }
    // No change reaches the keeper once this has returned; the thread writes the last ones.
    mDevice->setRegisterListener({});
    {
        // Set under the mutex, so the change cannot fall between the thread's test of mStop and
        // its going to sleep.
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
}

EmulatedRegisterFile::Read EmulatedRegisterKeeper::found() const
{
    return mFound;
}

int EmulatedRegisterKeeper::writes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mWrites;
}

void EmulatedRegisterKeeper::changed()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mDirty) {
            return; // the write already due takes this change too
        }
        // The time of the first unwritten change is kept, so a steady stream cannot postpone the
        // write: changes at 0, 50 and 150 ms are all written at about 200 ms.
        mDirty = true;
        mDirtySince = Clock::now();
    }
    mWake.notify_all();
}

void EmulatedRegisterKeeper::run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || mDirty; });
        if (mDirty && !mStop) {
            const Clock::time_point due = mDirtySince + std::chrono::milliseconds(WriteDelayMs);
            mWake.wait_until(lock, due, [this] { return mStop; });
        }
        // At the end a state whose last write failed is written once more, whatever failed
        // before (the disk may have room again): no later change would retry it.
        const bool last = mStop && !mDirty && mFailing;
        if (mDirty || last) {
            // Cleared before the registers are read. A change arriving during the write sets it
            // again and gets another round, whereas clearing it afterwards would lose that change.
            mDirty = false;
            // The registers are read with the bus locked, never while holding this mutex:
            // the device calls changed() with the bus locked.
            lock.unlock();
            write(mStop);
            lock.lock();
        }
        if (mStop && !mDirty) {
            return;
        }
    }
}

void EmulatedRegisterKeeper::write(bool last)
{
    QString error;
    const bool written = mFile.write(mDevice->registers(), &error);
    // Locked only after the file has been written, so a slow disk holds up neither changed() nor
    // writes().
    std::lock_guard<std::mutex> lock(mMutex);
    if (written) {
        ++mWrites;
        mFailing = false;
    } else if (last) {
        mFailing = true;
        qWarning().noquote() << QStringLiteral("EmulatedRegisterKeeper: cannot write the device's register file %1 at "
                                               "the end: %2 (the device's last changes are not kept)")
                                    .arg(mFile.path(), error);
    } else if (!mFailing) {
        mFailing = true;
        qWarning().noquote() << QStringLiteral("EmulatedRegisterKeeper: cannot write the device's register file %1: %2 "
                                               "(tried again with the next change)")
                                    .arg(mFile.path(), error);
    }
}
