#pragma once

#include "support/ForkAlone.h"

#include "platform/VerifiedFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A disk with little room, two ways.
namespace NearlyFullDisk {

// While it exists, the program's file writes (VerifiedFile) find only `room` bytes free in
// all: the write that reaches the end stops short, the next one fails with ENOSPC, as on a
// disk that fills. Zero is a disk already full.
class ShortWrites
{
public:
    explicit ShortWrites(qint64 room) : mRoom(room)
    {
        VerifiedFile::setWriteFunction([this](int fd, const char* data, size_t size) -> ssize_t {
            if (mRoom <= 0) {
                errno = ENOSPC;
                return -1;
            }
            const size_t taken = std::min(size, size_t(mRoom));
            const ssize_t wrote = ::write(fd, data, taken);
            if (wrote > 0)
                mRoom -= wrote;
            return wrote;
        });
    }
    ~ShortWrites() { VerifiedFile::setWriteFunction(nullptr); }
    ShortWrites(const ShortWrites&) = delete;
    ShortWrites& operator=(const ShortWrites&) = delete;

private:
    qint64 mRoom;
};

// The scratch files (the program's mark in their names) that stand in folder.
inline QStringList scratchIn(const QString& folder)
{
    QStringList found;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : names)
        if (name.contains(QLatin1String(VerifiedFile::Mark)))
            found << name;
    return found;
}

constexpr int kNotPermitted = 77;

// Fills the file system that holds folder until `room` bytes (whole pages) are left.
inline bool fill(const QString& folder, qint64 room)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    qint64 size = 0;
    for (;;) {
        const ssize_t wrote = ::write(fd, block.constData(), size_t(block.size()));
        if (wrote <= 0)
            break;
        size += wrote;
    }
    const qint64 page = 4096;
    const qint64 freed = (room + page - 1) / page * page;
    const bool ok = ::ftruncate(fd, std::max<qint64>(0, size / page * page - freed)) == 0;
    ::close(fd);
    return ok;
}

// Runs act in a child process, on a small file system of its own (tmpfs, in a mount
// namespace of its own, so that nothing outside the child sees it) mounted on folder:
// prepare writes what stands there before, then the file system is filled until `room`
// bytes are left, and act's result is the child's exit status. kNotPermitted when this
// process may not mount (a user who is not root); the child is ended after two minutes. The
// child is made once no other thread is left here (ForkAlone::waitForOtherThreadsToEnd).
inline int inNearlyFullFileSystem(const QString& folder, qint64 room, const std::function<void()>& prepare,
                                  const std::function<int()>& act)
{
    QDir().mkpath(folder);
    ForkAlone::waitForOtherThreadsToEnd();
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(kNotPermitted);
        const QByteArray target = QFile::encodeName(folder);
        if (::mount("deckhand-test", target.constData(), "tmpfs", 0, "size=1m,mode=0777") != 0)
            ::_exit(kNotPermitted);
        prepare();
        if (!fill(folder, room))
            ::_exit(76);
        ::_exit(act());
    }
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace NearlyFullDisk
