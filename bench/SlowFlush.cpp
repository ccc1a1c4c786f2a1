// A preload library that makes every flush to the disk 10 ms slower, as a slow disk would:
// fsync, fdatasync, syncfs, sync_file_range and sync each sleep 10 ms, then call the C
// library's own function. scripts/bench.sh measures the auto-save figures with it:
//   LD_PRELOAD=build-release/bench/libslow-flush.so program ...
// The C library's headers are not included: their declarations of these functions carry
// exception specifications that a definition here could not match.
#include <dlfcn.h>
#include <errno.h>
#include <time.h>

#include <sys/types.h>

namespace {

constexpr long kDelayNanoseconds = 10L * 1000L * 1000L;

// Sleeps the whole delay, also when a signal interrupts the sleep, and leaves errno as it
// was, so that the caller sees only what the real function sets.
void delay()
{
    const int saved = errno;
    timespec left{0, kDelayNanoseconds};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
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
    delay();
    return next ? next(fd) : missing();
}

int fdatasync(int fd)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    delay();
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
    delay();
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
