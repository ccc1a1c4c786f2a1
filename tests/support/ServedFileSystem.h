#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/fuse.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A real file system for a test, served by a process of the test itself through the
// kernel's user-space file system device (/dev/fuse): an empty folder whose file system
// takes names of at most nameMax bytes, and which, where it holds its answers, does not
// answer a look at a name in it (as a share that has stopped answering: the kernel waits
// on it, and no signal ends that wait) until the test lets it answer.
namespace ServedFileSystem {

constexpr int kNotPermitted = 77;

struct Options
{
    long nameMax = 255;       // the longest name it takes, in bytes
    bool holdAnswers = false; // a look at a name waits until release, or a minute at most
};

// Given to act: lets the held looks answer (that no such name stands there).
class Control
{
public:
    explicit Control(int releaseFd) : mReleaseFd(releaseFd) {}
    void release()
    {
        if (mReleaseFd >= 0) {
            const char go = 'g';
            [[maybe_unused]] const ssize_t wrote = ::write(mReleaseFd, &go, 1);
            ::close(mReleaseFd);
            mReleaseFd = -1;
        }
    }
    // How many looks wait for their answer now (none once they were let go, by release or
    // after the minute).
    int held() const
    {
        int count = 0;
        const QByteArray path = QFile::encodeName(mCountFile);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return 0;
        char buffer[32] = {};
        const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
        ::close(fd);
        if (got > 0)
            count = std::atoi(buffer);
        return count;
    }
    QString mCountFile;

private:
    int mReleaseFd = -1;
};

namespace Detail {

inline void reply(int fd, uint64_t unique, int error, const void* body = nullptr, size_t size = 0)
{
    fuse_out_header header{};
    header.len = uint32_t(sizeof header + size);
    header.error = -error;
    header.unique = unique;
    std::vector<char> out(sizeof header + size);
    std::memcpy(out.data(), &header, sizeof header);
    if (size)
        std::memcpy(out.data() + sizeof header, body, size);
    [[maybe_unused]] const ssize_t wrote = ::write(fd, out.data(), out.size());
}

inline void writeCount(const QByteArray& file, int count)
{
    const QByteArray text = QByteArray::number(count);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t wrote = ::write(fd, text.constData(), size_t(text.size()));
        ::close(fd);
    }
}

// Answers the kernel's requests on fd until the file system goes.
[[noreturn]] inline void serve(int fd, int releaseFd, const Options& options, const QByteArray& countFile)
{
    std::vector<char> buffer(1 << 18);
    std::vector<uint64_t> held;
    bool released = !options.holdAnswers;
    // So that no test can hang, the answers are let go after a minute by themselves.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        pollfd polled[2] = {{fd, POLLIN, 0}, {releaseFd, POLLIN, 0}};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now()).count();
        const int polledCount = ::poll(polled, released ? 1 : 2, released ? -1 : int(std::max<long long>(left, 0)));
        if (polledCount < 0)
            continue;
        if (!released && (polledCount == 0 || (polled[1].revents & (POLLIN | POLLHUP)))) {
            released = true;
            for (const uint64_t unique : held)
                reply(fd, unique, ENOENT);
            held.clear();
            writeCount(countFile, 0);
        }
        if (!(polled[0].revents & POLLIN))
            continue;
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT))
            continue;
        if (got < ssize_t(sizeof(fuse_in_header)))
            ::_exit(0); // unmounted
        fuse_in_header in;
        std::memcpy(&in, buffer.data(), sizeof in);
        const char* body = buffer.data() + sizeof in;
        switch (in.opcode) {
        case FUSE_INIT: {
            fuse_init_in init;
            std::memcpy(&init, body, sizeof init);
            fuse_init_out out{};
            out.major = FUSE_KERNEL_VERSION;
            out.minor = std::min<uint32_t>(init.minor, FUSE_KERNEL_MINOR_VERSION);
            out.max_readahead = init.max_readahead;
            out.max_background = 16;
            out.congestion_threshold = 12;
            out.max_write = 4096;
            out.time_gran = 1;
            reply(fd, in.unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_STATFS: {
            fuse_statfs_out out{};
            out.st.blocks = out.st.bfree = out.st.bavail = 1024;
            out.st.files = out.st.ffree = 1024;
            out.st.bsize = out.st.frsize = 4096;
            out.st.namelen = uint32_t(options.nameMax);
            reply(fd, in.unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_GETATTR: {
            if (in.nodeid != FUSE_ROOT_ID) {
                reply(fd, in.unique, ENOENT);
                break;
            }
            fuse_attr_out out{};
            out.attr.ino = FUSE_ROOT_ID;
            out.attr.mode = S_IFDIR | 0755;
            out.attr.nlink = 2;
            out.attr.uid = ::getuid();
            out.attr.gid = ::getgid();
            out.attr.blksize = 4096;
            reply(fd, in.unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_LOOKUP:
            if (released) {
                reply(fd, in.unique, ENOENT);
            } else {
                held.push_back(in.unique);
                writeCount(countFile, int(held.size()));
            }
            break;
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT:
            break; // no answer is awaited
        default:
            reply(fd, in.unique, ENOSYS);
            break;
        }
    }
}

} // namespace Detail

// Runs act in a child process, in a mount namespace of its own, with the served file
// system mounted on folder; act's result is the child's exit status. kNotPermitted when
// this process may not mount (a user who is not root), -1 when the child did not end
// within three minutes (it and the server are then ended: the server's end ends every
// wait on it).
inline int inServedFileSystem(const QString& folder, const Options& options, const std::function<int(Control&)>& act)
{
    QDir().mkpath(folder);
    const QByteArray countFile = QFile::encodeName(folder + QStringLiteral(".held"));
    ::unlink(countFile.constData());
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::setpgid(0, 0);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(kNotPermitted);
        const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (fd < 0)
            ::_exit(kNotPermitted);
        const QByteArray mountOptions = QStringLiteral("fd=%1,rootmode=40000,user_id=%2,group_id=%3")
                                            .arg(fd)
                                            .arg(::getuid())
                                            .arg(::getgid())
                                            .toLatin1();
        const QByteArray target = QFile::encodeName(folder);
        if (::mount("deckhand-served", target.constData(), "fuse", MS_NOSUID | MS_NODEV, mountOptions.constData()) !=
            0)
            ::_exit(kNotPermitted);
        int release[2];
        if (::pipe2(release, O_CLOEXEC) != 0)
            ::_exit(75);
        const pid_t parent = ::getpid();
        const pid_t server = ::fork();
        if (server < 0)
            ::_exit(75);
        if (server == 0) {
            // Ends with the child; its end ends every wait on the file system.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(0);
            ::close(release[1]);
            Detail::serve(fd, release[0], options, countFile);
        }
        ::close(fd);
        ::close(release[0]);
        Control control(release[1]);
        control.mCountFile = QFile::decodeName(countFile);
        const int result = act(control);
        control.release();
        ::kill(server, SIGKILL);
        ::_exit(result);
    }
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The server, should it still be there.
    ::kill(-child, SIGKILL);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace ServedFileSystem
