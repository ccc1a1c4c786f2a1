#pragma once

#include "platform/VerifiedFile.h"

#include <QByteArray>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unistd.h>

// While it exists, holds the flushes to the disk of the files whose path holds word (every
// file without one), as a disk that does not answer holds them, until released: every one, or
// the first `count` of them; other files are flushed at once. Its state outlives it, so that a thread still inside
// a flush when it goes finds it.
class HeldFlush
{
public:
    explicit HeldFlush(const QByteArray& word = QByteArray(), int count = -1) : mGate(std::make_shared<Gate>())
    {
        mGate->word = word;
        mGate->count = count;
        VerifiedFile::setFlushFunction([gate = mGate](int fd) { return gate->flush(fd); });
    }
    ~HeldFlush()
    {
        release();
        VerifiedFile::setFlushFunction(nullptr);
    }
    HeldFlush(const HeldFlush&) = delete;
    HeldFlush& operator=(const HeldFlush&) = delete;

    void release()
    {
        std::lock_guard<std::mutex> lock(mGate->mutex);
        mGate->holding = false;
        mGate->changed.notify_all();
    }
    // Flushes held now.
    int held() const
    {
        std::lock_guard<std::mutex> lock(mGate->mutex);
        return mGate->held;
    }
    // The most flushes of the files that were under way at once.
    int mostAtOnce() const
    {
        std::lock_guard<std::mutex> lock(mGate->mutex);
        return mGate->most;
    }

private:
    struct Gate
    {
        std::mutex mutex;
        std::condition_variable changed;
        QByteArray word;
        int count = -1;
        bool holding = true;
        int entered = 0;
        int inside = 0;
        int most = 0;
        int held = 0;

        int flush(int fd)
        {
            char link[4096];
            const ssize_t length =
                ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), link, sizeof link);
            if (length <= 0 || !QByteArray(link, int(length)).contains(word))
                return ::fsync(fd);
            std::unique_lock<std::mutex> lock(mutex);
            ++entered;
            most = std::max(most, ++inside);
            if (holding && (count < 0 || entered <= count)) {
                ++held;
                changed.wait(lock, [this] { return !holding; });
                --held;
            }
            --inside;
            lock.unlock();
            return ::fsync(fd);
        }
    };
    std::shared_ptr<Gate> mGate;
};
