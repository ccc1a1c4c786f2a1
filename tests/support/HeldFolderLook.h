#pragma once

#include "platform/FolderAnswer.h"

#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

// While it exists, every look at a folder (FolderAnswer::setLook) that it holds waits, as a
// look at a share that has stopped answering does, until the test releases it (or, so that no
// test can hang, for a minute, which it then reports); any other folder answers at once. So
// does every read of a file (FolderAnswer::setRead) that it holds or that lies below a folder
// it holds. Its end releases every look and read and restores the program's own.
class HeldFolderLook
{
public:
    explicit HeldFolderLook(QStringList held) : mState(std::make_shared<State>())
    {
        mState->held = std::move(held);
        FolderAnswer::setLook([state = mState](const QString& folder) {
            holdWhenHeld(*state, folder, state->held.contains(folder));
            return QFileInfo(folder).isDir();
        });
        FolderAnswer::setRead([state = mState](const QString& file, qint64 limit) {
            bool held = false;
            for (const QString& folder : std::as_const(state->held))
                held = held || file == folder || file.startsWith(folder + QLatin1Char('/'));
            holdWhenHeld(*state, file, held);
            return FolderAnswer::readHere(file, limit);
        });
    }

    ~HeldFolderLook()
    {
        release();
        FolderAnswer::setLook({});
        FolderAnswer::setRead({});
    }

    HeldFolderLook(const HeldFolderLook&) = delete;
    HeldFolderLook& operator=(const HeldFolderLook&) = delete;

    void release()
    {
        const std::lock_guard<std::mutex> lock(mState->mutex);
        mState->released = true;
        mState->changed.notify_all();
    }

    // How many looks at folder (or reads of the file folder) have begun, and how many of them
    // have returned.
    int entered(const QString& folder) const
    {
        const std::lock_guard<std::mutex> lock(mState->mutex);
        return mState->entered.value(folder);
    }
    int returned(const QString& folder) const
    {
        const std::lock_guard<std::mutex> lock(mState->mutex);
        return mState->returned.value(folder);
    }

    // Waits (for a minute at most) until every look at folder that has begun has returned.
    bool waitUntilReturned(const QString& folder) const
    {
        std::unique_lock<std::mutex> lock(mState->mutex);
        return mState->changed.wait_for(lock, std::chrono::minutes(1), [&] {
            return mState->returned.value(folder) == mState->entered.value(folder);
        });
    }

    // True when a held look gave up waiting for its release.
    bool timedOut() const
    {
        const std::lock_guard<std::mutex> lock(mState->mutex);
        return mState->timedOut;
    }

private:
    struct State;

    static void holdWhenHeld(State& state, const QString& path, bool held)
    {
        if (!held)
            return;
        std::unique_lock<std::mutex> lock(state.mutex);
        ++state.entered[path];
        state.changed.notify_all();
        if (!state.changed.wait_for(lock, std::chrono::minutes(1), [&] { return state.released; }))
            state.timedOut = true;
        ++state.returned[path];
        state.changed.notify_all();
    }

    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        QStringList held;
        bool released = false;
        bool timedOut = false;
        QHash<QString, int> entered;
        QHash<QString, int> returned;
    };
    std::shared_ptr<State> mState;
};
