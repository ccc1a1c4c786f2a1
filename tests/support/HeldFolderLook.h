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
// test can hang, for a minute, which it then reports); any other folder answers at once. Its
// end releases every look and restores the program's own.
class HeldFolderLook
{
public:
    explicit HeldFolderLook(QStringList held) : mState(std::make_shared<State>())
    {
        mState->held = std::move(held);
        FolderAnswer::setLook([state = mState](const QString& folder) {
            std::unique_lock<std::mutex> lock(state->mutex);
            if (state->held.contains(folder)) {
                ++state->entered[folder];
                state->changed.notify_all();
                if (!state->changed.wait_for(lock, std::chrono::minutes(1), [&] { return state->released; }))
                    state->timedOut = true;
                ++state->returned[folder];
                state->changed.notify_all();
            }
            lock.unlock();
            return QFileInfo(folder).isDir();
        });
    }

    ~HeldFolderLook()
    {
        release();
        FolderAnswer::setLook({});
    }

    HeldFolderLook(const HeldFolderLook&) = delete;
    HeldFolderLook& operator=(const HeldFolderLook&) = delete;

    void release()
    {
        const std::lock_guard<std::mutex> lock(mState->mutex);
        mState->released = true;
        mState->changed.notify_all();
    }

    // How many looks at folder have begun, and how many of them have returned.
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
