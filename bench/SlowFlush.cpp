// A preload library that makes every flush to the disk 10 ms slower, as a slow disk would:
// fsync, fdatasync, syncfs, sync_file_range and sync each sleep 10 ms, then call the C
// library's own function. scripts/bench.sh measures the auto-save figures with it:
//   LD_PRELOAD=build-release/bench/libslow-flush.so program ...
// It can also hold flushes as a disk that stops answering would: while the file named by
// SLOW_FLUSH_HOLD_FILE exists, a flush of a file whose path holds SLOW_FLUSH_HOLD_PATHS (any
// file when that is unset) sleeps SLOW_FLUSH_HOLD_MS (default 60000) instead. A flush that
// sync and syncfs make is of no one file: it is held whatever the path.
// The C library's headers that declare these functions (unistd.h, fcntl.h) are not included:
// their declarations carry exception specifications that a definition here could not match.
#include <dlfcn.h>
#include <errno.h>
#include <time.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

constexpr long kDelayMs = 10;
constexpr long kHoldMs = 60000;

// Sleeps ms milliseconds, also when a signal interrupts the sleep.
void sleepMs(long ms)
{
    timespec left{ms / 1000, (ms % 1000) * 1000L * 1000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// Whether the file open as fd has a path that holds part; fd below 0 stands for no one file.
bool pathHolds(int fd, const char* part)
{
    if (!part || !*part || fd < 0)
        return true;
    char link[64];
    char path[4096 + 1];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    return realpath(link, path) && strstr(path, part) != nullptr;
}

// Sleeps the flush's delay (held while the hold file exists and the file's path matches),
// and leaves errno as it was, so that the caller sees only what the real function sets.
void delay(int fd = -1)
{
    const int saved = errno;
    long ms = kDelayMs;
    const char* holdFile = getenv("SLOW_FLUSH_HOLD_FILE");
    struct stat held;
    if (holdFile && *holdFile && stat(holdFile, &held) == 0 && pathHolds(fd, getenv("SLOW_FLUSH_HOLD_PATHS"))) {
        const char* holdMs = getenv("SLOW_FLUSH_HOLD_MS");
        ms = holdMs ? strtol(holdMs, nullptr, 10) : kHoldMs;
        if (ms < 0 || ms > 3600L * 1000L)
            ms = kHoldMs;
    }
    sleepMs(ms);
    errno = saved;
}

// The next definition of name after this library's: the C library's.
template <typename Function>
Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int missing()
{
    errno = ENOSYS;
    return -1;
}

} // namespace

extern "C" {

int fsync(int fd)
{
    static const auto next = real<int (*)(int)>("fsync");
    delay(fd);
    return next ? next(fd) : missing();
}

int fdatasync(int fd)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    delay(fd);
    return next ? next(fd) : missing();
}

int syncfs(int fd)
{
    static const auto next = real<int (*)(int)>("syncfs");
    delay();
    return next ? next(fd) : missing();
}

int sync_file_range(int fd, off64_t offset, off64_t count, unsigned int flags)
{
    static const auto next = real<int (*)(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    delay(fd);
    return next ? next(fd, offset, count, flags) : missing();
}

void sync()
{
    static const auto next = real<void (*)()>("sync");
    delay();
    if (next)
        next();
}

} // extern "C"
