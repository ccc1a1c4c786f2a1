/* A preload library that sends its own process a signal just before a chosen call that
 * changes the file system, as a kill from outside would land there:
 *   LD_PRELOAD=libsignal-at-call.so DECKHAND_CALLS_BELOW=/some/folder DECKHAND_CALL_COUNT=3 program
 * Counted are the calls below that change files or folders (opening to write or to create,
 * writing, truncating, flushing, changing modes, owners or times, making, linking, renaming
 * and removing) whose path, or the file their descriptor holds, is DECKHAND_CALLS_BELOW or
 * lies below it; every other call passes untouched. Just before the DECKHAND_CALL_COUNT-th
 * (from 1) the library writes one line, "<call> <path>[ <second path>]", to the file
 * DECKHAND_CALL_SAID names (when set), then raises DECKHAND_CALL_SIGNAL: KILL (the default)
 * ends the process there; STOP holds it until a SIGCONT, after which the call runs. Without
 * DECKHAND_CALL_COUNT nothing is signalled.
 *
 * Written in C: the C library's C++ declarations of these functions carry exception
 * specifications that a definition in C++ would have to repeat one by one.
 *
 * It also makes reads fail, as a disk that gives an error would: every read of a file at or
 * below DECKHAND_READS_FAIL_BELOW (read, pread, readv) fails with EIO. A test that links this
 * file into its own program (its definitions then stand in front of the C library's) sets
 * and clears that place with deckhand_fail_reads_below() instead (ReadFailure.h). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* The next definition of name after this library's: the C library's (or a sanitizer's). */
#define NEXT(name)                                                                                  \
    static __typeof__(&name) next = NULL;                                                           \
    if (!next)                                                                                      \
        next = (__typeof__(&name))dlsym(RTLD_NEXT, #name);                                          \
    if (!next) {                                                                                    \
        errno = ENOSYS;                                                                             \
        return -1;                                                                                  \
    }

typedef int (*open_function)(const char*, int, ...);
typedef ssize_t (*write_function)(int, const void*, size_t);
typedef int (*close_function)(int);

static int gRead = 0;
static char gBelow[PATH_MAX];
static size_t gBelowLength = 0; /* 0: nothing counts */
static long gCount = 0;         /* 0: nothing is signalled */
static int gSignal = SIGKILL;
static char gSaid[PATH_MAX];
static long gCounted = 0;
/* Reads of files at or below this fail (0 length: none). Set by readSettings or by
 * deckhand_fail_reads_below; the length is published last, so a reader sees a whole path. */
static char gReadsFail[PATH_MAX];
static size_t gReadsFailLength = 0;
static int gReadError = EIO;

static void readSettings(void)
{
    if (__atomic_load_n(&gRead, __ATOMIC_ACQUIRE))
        return;
    const char* below = getenv("DECKHAND_CALLS_BELOW");
    if (below && strlen(below) < sizeof gBelow) {
        strcpy(gBelow, below);
        gBelowLength = strlen(gBelow);
        while (gBelowLength > 1 && gBelow[gBelowLength - 1] == '/')
            gBelow[--gBelowLength] = '\0';
    }
    const char* count = getenv("DECKHAND_CALL_COUNT");
    if (count)
        gCount = strtol(count, NULL, 10);
    const char* signal = getenv("DECKHAND_CALL_SIGNAL");
    if (signal && strcmp(signal, "STOP") == 0)
        gSignal = SIGSTOP;
    const char* said = getenv("DECKHAND_CALL_SAID");
    if (said && strlen(said) < sizeof gSaid)
        strcpy(gSaid, said);
    const char* readsFail = getenv("DECKHAND_READS_FAIL_BELOW");
    if (readsFail && readsFail[0] && strlen(readsFail) < sizeof gReadsFail) {
        strcpy(gReadsFail, readsFail);
        __atomic_store_n(&gReadsFailLength, strlen(readsFail), __ATOMIC_RELEASE);
    }
    __atomic_store_n(&gRead, 1, __ATOMIC_RELEASE);
}

/* The file an open descriptor holds, into buffer (empty where it cannot be told). */
static void fileOf(int fd, char* buffer, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, buffer, size - 1);
    buffer[length > 0 ? length : 0] = '\0';
}

/* path made absolute, into buffer: a relative one starts from the current folder or from
 * the folder dirfd holds. */
static void absolute(int dirfd, const char* path, char* buffer, size_t size)
{
    buffer[0] = '\0';
    if (!path)
        return;
    if (path[0] == '/') {
        if (strlen(path) < size)
            strcpy(buffer, path);
        return;
    }
    char folder[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(folder, sizeof folder))
            return;
    } else {
        fileOf(dirfd, folder, sizeof folder);
    }
    const size_t folderLength = strlen(folder);
    const size_t pathLength = strlen(path);
    if (folderLength + 1 + pathLength >= size)
        return;
    memcpy(buffer, folder, folderLength);
    buffer[folderLength] = '/';
    memcpy(buffer + folderLength + 1, path, pathLength + 1);
}

static int isBelow(const char* path)
{
    if (gBelowLength == 0 || strncmp(path, gBelow, gBelowLength) != 0)
        return 0;
    return path[gBelowLength] == '\0' || path[gBelowLength] == '/' || gBelowLength == 1;
}

/* Counts a call on first (and second, for a rename or a link) when either lies below the
 * folder, and signals the process when it is the chosen one. errno is kept. */
static void passing(const char* call, const char* first, const char* second)
{
    readSettings();
    if (gCount <= 0 || !(isBelow(first) || (second && isBelow(second))))
        return;
    if (__atomic_add_fetch(&gCounted, 1, __ATOMIC_SEQ_CST) != gCount)
        return;
    const int saved = errno;
    if (gSaid[0]) {
        static open_function openFile = NULL;
        static write_function writeFile = NULL;
        static close_function closeFile = NULL;
        if (!openFile) {
            openFile = (open_function)dlsym(RTLD_NEXT, "open");
            writeFile = (write_function)dlsym(RTLD_NEXT, "write");
            closeFile = (close_function)dlsym(RTLD_NEXT, "close");
        }
        char line[3 * PATH_MAX];
        const int length = snprintf(line, sizeof line, "%s %s%s%s\n", call, first, second ? " " : "",
                                    second ? second : "");
        if (openFile && writeFile && closeFile && length > 0) {
            const int fd = openFile(gSaid, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd >= 0) {
                const size_t size = (size_t)length < sizeof line ? (size_t)length : sizeof line - 1;
                if (writeFile(fd, line, size) < 0) {
                    /* the test then sees a signal without a line */
                }
                closeFile(fd);
            }
        }
    }
    kill(getpid(), gSignal);
    errno = saved;
}

static void passingPath(const char* call, int dirfd, const char* path)
{
    char full[PATH_MAX];
    absolute(dirfd, path, full, sizeof full);
    passing(call, full, NULL);
}

static void passingPaths(const char* call, int fromfd, const char* from, int tofd, const char* to)
{
    char first[PATH_MAX];
    char second[PATH_MAX];
    absolute(fromfd, from, first, sizeof first);
    absolute(tofd, to, second, sizeof second);
    passing(call, first, second);
}

static void passingFile(const char* call, int fd)
{
    char file[PATH_MAX];
    fileOf(fd, file, sizeof file);
    passing(call, file, NULL);
}

static int changes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

static mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) != 0 || (flags & __O_TMPFILE) == __O_TMPFILE ? (mode_t)va_arg(arguments, int) : 0;
}

#define OPEN(name)                                                                                  \
    int name(const char* path, int flags, ...)                                                      \
    {                                                                                               \
        va_list arguments;                                                                          \
        va_start(arguments, flags);                                                                 \
        const mode_t mode = modeOf(flags, arguments);                                               \
        va_end(arguments);                                                                          \
        NEXT(name)                                                                  \
        if (changes(flags))                                                                         \
            passingPath("open", AT_FDCWD, path);                                                    \
        return next(path, flags, mode);                                                             \
    }
#define OPEN_AT(name)                                                                               \
    int name(int dirfd, const char* path, int flags, ...)                                           \
    {                                                                                               \
        va_list arguments;                                                                          \
        va_start(arguments, flags);                                                                 \
        const mode_t mode = modeOf(flags, arguments);                                               \
        va_end(arguments);                                                                          \
        NEXT(name)                                                               \
        if (changes(flags))                                                                         \
            passingPath("open", dirfd, path);                                                       \
        return next(dirfd, path, flags, mode);                                                      \
    }
OPEN(open)
OPEN(open64)
OPEN_AT(openat)
OPEN_AT(openat64)

int creat(const char* path, mode_t mode)
{
    NEXT(creat)
    passingPath("open", AT_FDCWD, path);
    return next(path, mode);
}

int creat64(const char* path, mode_t mode)
{
    NEXT(creat64)
    passingPath("open", AT_FDCWD, path);
    return next(path, mode);
}

ssize_t write(int fd, const void* data, size_t size)
{
    NEXT(write)
    passingFile("write", fd);
    return next(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    NEXT(pwrite)
    passingFile("write", fd);
    return next(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset)
{
    NEXT(pwrite64)
    passingFile("write", fd);
    return next(fd, data, size, offset);
}

int ftruncate(int fd, off_t length)
{
    NEXT(ftruncate)
    passingFile("ftruncate", fd);
    return next(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    NEXT(ftruncate64)
    passingFile("ftruncate", fd);
    return next(fd, length);
}

int fsync(int fd)
{
    NEXT(fsync)
    passingFile("fsync", fd);
    return next(fd);
}

int fdatasync(int fd)
{
    NEXT(fdatasync)
    passingFile("fdatasync", fd);
    return next(fd);
}

int fchmod(int fd, mode_t mode)
{
    NEXT(fchmod)
    passingFile("fchmod", fd);
    return next(fd, mode);
}

int chmod(const char* path, mode_t mode)
{
    NEXT(chmod)
    passingPath("chmod", AT_FDCWD, path);
    return next(path, mode);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    NEXT(fchown)
    passingFile("fchown", fd);
    return next(fd, owner, group);
}

int chown(const char* path, uid_t owner, gid_t group)
{
    NEXT(chown)
    passingPath("chown", AT_FDCWD, path);
    return next(path, owner, group);
}

int lchown(const char* path, uid_t owner, gid_t group)
{
    NEXT(lchown)
    passingPath("chown", AT_FDCWD, path);
    return next(path, owner, group);
}

int futimens(int fd, const struct timespec times[2])
{
    NEXT(futimens)
    passingFile("futimens", fd);
    return next(fd, times);
}

int utimensat(int dirfd, const char* path, const struct timespec times[2], int flags)
{
    NEXT(utimensat)
    passingPath("utimensat", dirfd, path);
    return next(dirfd, path, times, flags);
}

int mkdir(const char* path, mode_t mode)
{
    NEXT(mkdir)
    passingPath("mkdir", AT_FDCWD, path);
    return next(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode)
{
    NEXT(mkdirat)
    passingPath("mkdir", dirfd, path);
    return next(dirfd, path, mode);
}

int rename(const char* from, const char* to)
{
    NEXT(rename)
    passingPaths("rename", AT_FDCWD, from, AT_FDCWD, to);
    return next(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to)
{
    NEXT(renameat)
    passingPaths("rename", fromfd, from, tofd, to);
    return next(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags)
{
    NEXT(renameat2)
    passingPaths("rename", fromfd, from, tofd, to);
    return next(fromfd, from, tofd, to, flags);
}

int link(const char* from, const char* to)
{
    NEXT(link)
    passingPaths("link", AT_FDCWD, from, AT_FDCWD, to);
    return next(from, to);
}

int linkat(int fromfd, const char* from, int tofd, const char* to, int flags)
{
    NEXT(linkat)
    passingPaths("link", fromfd, from, tofd, to);
    return next(fromfd, from, tofd, to, flags);
}

int symlink(const char* text, const char* path)
{
    NEXT(symlink)
    passingPath("symlink", AT_FDCWD, path);
    return next(text, path);
}

int symlinkat(const char* text, int dirfd, const char* path)
{
    NEXT(symlinkat)
    passingPath("symlink", dirfd, path);
    return next(text, dirfd, path);
}

int unlink(const char* path)
{
    NEXT(unlink)
    passingPath("unlink", AT_FDCWD, path);
    return next(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    NEXT(unlinkat)
    passingPath("unlink", dirfd, path);
    return next(dirfd, path, flags);
}

int rmdir(const char* path)
{
    NEXT(rmdir)
    passingPath("rmdir", AT_FDCWD, path);
    return next(path);
}

/* ---- reads that fail ---- */

void deckhand_fail_reads_below(const char* path, int error)
{
    readSettings();
    __atomic_store_n(&gReadsFailLength, 0, __ATOMIC_RELEASE);
    if (!path || !path[0] || strlen(path) >= sizeof gReadsFail)
        return;
    strcpy(gReadsFail, path);
    gReadError = error ? error : EIO;
    __atomic_store_n(&gReadsFailLength, strlen(path), __ATOMIC_RELEASE);
}

/* Whether a read of fd is to fail; errno is kept. */
static int readFails(int fd)
{
    readSettings();
    const size_t length = __atomic_load_n(&gReadsFailLength, __ATOMIC_ACQUIRE);
    if (length == 0)
        return 0;
    const int saved = errno;
    char file[PATH_MAX];
    fileOf(fd, file, sizeof file);
    errno = saved;
    return strncmp(file, gReadsFail, length) == 0 && (file[length] == '\0' || file[length] == '/');
}

ssize_t read(int fd, void* data, size_t size)
{
    NEXT(read)
    if (readFails(fd)) {
        errno = gReadError;
        return -1;
    }
    return next(fd, data, size);
}

ssize_t pread(int fd, void* data, size_t size, off_t offset)
{
    NEXT(pread)
    if (readFails(fd)) {
        errno = gReadError;
        return -1;
    }
    return next(fd, data, size, offset);
}

ssize_t pread64(int fd, void* data, size_t size, off64_t offset)
{
    NEXT(pread64)
    if (readFails(fd)) {
        errno = gReadError;
        return -1;
    }
    return next(fd, data, size, offset);
}

ssize_t readv(int fd, const struct iovec* parts, int count)
{
    NEXT(readv)
    if (readFails(fd)) {
        errno = gReadError;
        return -1;
    }
    return next(fd, parts, count);
}
