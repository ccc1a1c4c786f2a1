#pragma once

#include <csignal>
#include <sys/resource.h>

// While it is full, this process cannot make a regular file longer than a few bytes: a
// write fails as on a full disk (with EFBIG rather than the signal), root's included, and
// a file replaced through a temporary file keeps its old content. Freeing it (or the end
// of its scope) lets writes succeed again. Output written to a regular file (rather than a
// pipe) fails meanwhile as well.
class FullDisk
{
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mBefore);
        fill();
    }
    ~FullDisk() { free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill()
    {
        rlimit full = mBefore;
        full.rlim_cur = kBytes;
        mFull = setrlimit(RLIMIT_FSIZE, &full) == 0;
    }

    void free()
    {
        if (mFull)
            setrlimit(RLIMIT_FSIZE, &mBefore);
        mFull = false;
    }

    bool isFull() const { return mFull; }

private:
    static constexpr rlim_t kBytes = 8;
    rlimit mBefore{};
    bool mFull = false;
};
