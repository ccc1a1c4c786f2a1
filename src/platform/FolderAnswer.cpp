#include "platform/FolderAnswer.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

FolderAnswer::Look& replacedLook()
{
    static FolderAnswer::Look look;
    return look;
}

FolderAnswer::Read& replacedRead()
{
    static FolderAnswer::Read read;
    return read;
}

bool looksLikeFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat status
    {};
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    // The status may come from what the kernel holds; opening the folder and reading its
    // first names asks the file system itself. A folder that answers but may not be read is
    // still a folder: the dialog shows it as it does today.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    if (DIR* names = ::fdopendir(fd)) {
        ::readdir(names);
        ::closedir(names);
    } else {
        ::close(fd);
    }
    return true;
}

// The folders whose look has not returned. Never freed: a look still out when the program
// ends may return after every static object is gone, and takes its folder off this list.
struct FoldersOut
{
    std::mutex mutex;
    QSet<QString> folders;
};

FoldersOut& foldersOut()
{
    static auto* out = new FoldersOut;
    return *out;
}

// Takes path onto the list of paths whose look is out; false when it is there already.
bool claimPath(const QString& path)
{
    FoldersOut& out = foldersOut();
    const std::lock_guard<std::mutex> lock(out.mutex);
    if (out.folders.contains(path))
        return false;
    out.folders.insert(path);
    return true;
}

void releasePath(const QString& path)
{
    FoldersOut& out = foldersOut();
    const std::lock_guard<std::mutex> lock(out.mutex);
    out.folders.remove(path);
}

// The answer of one read, shared by the caller and the read as AnswerBoard is.
struct ReadBoard
{
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    FolderAnswer::FileRead read;
};

// The answers of one ask, shared by the caller and its looks, so that a look that returns
// after the caller has stopped waiting still has them to write to.
struct AnswerBoard
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> answers; // per folder: -1 none yet, 0 not a folder, 1 a folder
};

} // namespace

QList<FolderAnswer::Answer> FolderAnswer::ask(const QStringList& folders, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const Look look = replacedLook() ? replacedLook() : Look(looksLikeFolder);
    // Each folder once, however often it is asked for.
    QStringList distinct;
    QList<int> slotOf;
    for (const QString& folder : folders) {
        qsizetype slot = distinct.indexOf(folder);
        if (slot < 0) {
            slot = distinct.size();
            distinct.append(folder);
        }
        slotOf.append(int(slot));
    }

    auto board = std::make_shared<AnswerBoard>();
    board->answers.assign(size_t(distinct.size()), -1);
    std::vector<bool> asked(size_t(distinct.size()), false);
    for (qsizetype i = 0; i < distinct.size(); ++i) {
        const QString folder = distinct.at(i);
        {
            FoldersOut& out = foldersOut();
            const std::lock_guard<std::mutex> lock(out.mutex);
            if (out.folders.contains(folder))
                continue;
            out.folders.insert(folder);
        }
        try {
            std::thread([board, look, folder, slot = size_t(i)] {
                const bool isFolder = look(folder);
                {
                    FoldersOut& out = foldersOut();
                    const std::lock_guard<std::mutex> lock(out.mutex);
                    out.folders.remove(folder);
                }
                const std::lock_guard<std::mutex> lock(board->mutex);
                board->answers[slot] = isFolder ? 1 : 0;
                board->changed.notify_all();
            }).detach();
            asked[size_t(i)] = true;
        } catch (const std::system_error&) {
            // No thread to look with: the folder is not looked at, and does not answer.
            FoldersOut& out = foldersOut();
            const std::lock_guard<std::mutex> lock(out.mutex);
            out.folders.remove(folder);
        }
    }

    std::unique_lock<std::mutex> lock(board->mutex);
    board->changed.wait_until(lock, deadline, [&] {
        for (size_t i = 0; i < asked.size(); ++i)
            if (asked[i] && board->answers[i] < 0)
                return false;
        return true;
    });
    QList<Answer> answers;
    for (const int slot : std::as_const(slotOf)) {
        const int answer = board->answers[size_t(slot)];
        answers.append(answer < 0 ? NoAnswer : answer ? Folder : NotFolder);
    }
    return answers;
}

void FolderAnswer::setLook(Look look)
{
    replacedLook() = std::move(look);
}

FolderAnswer::FileRead FolderAnswer::readFile(const QString& file, qint64 limit, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    FileRead answer;
    if (file.isEmpty()) {
        answer.status = FileRead::NotFile;
        return answer;
    }
    const Read read = replacedRead() ? replacedRead() : Read(readHere);
    if (!claimPath(file))
        return answer;
    auto board = std::make_shared<ReadBoard>();
    try {
        std::thread([board, read, file, limit = std::max<qint64>(limit, 0)] {
            FileRead result = read(file, limit);
            releasePath(file);
            const std::lock_guard<std::mutex> lock(board->mutex);
            board->read = std::move(result);
            board->done = true;
            board->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to read with: the file is not read, and does not answer.
        releasePath(file);
        return answer;
    }
    std::unique_lock<std::mutex> lock(board->mutex);
    if (board->changed.wait_until(lock, deadline, [&] { return board->done; }))
        answer = board->read;
    return answer;
}

void FolderAnswer::setRead(Read read)
{
    replacedRead() = std::move(read);
}

FolderAnswer::FileRead FolderAnswer::readHere(const QString& file, qint64 limit)
{
    FileRead answer;
    answer.status = FileRead::NotFile;
    const QByteArray path = QFile::encodeName(file);
    struct stat status
    {};
    if (path.isEmpty() || ::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return answer;
    answer.status = FileRead::Unreadable;
    if (char* resolved = ::realpath(path.constData(), nullptr)) {
        answer.canonicalPath = QFile::decodeName(resolved);
        std::free(resolved);
    }
    const auto failed = [&answer](int error) {
        answer.status = FileRead::Unreadable;
        answer.error = qt_error_string(error);
        answer.bytes.clear();
        return answer;
    };
    // Not blocking: should the name have become a pipe meanwhile, the open does not wait for
    // a writer; what was opened is checked again below.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return failed(errno);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        answer.status = FileRead::NotFile;
        return answer;
    }
    const auto readSome = [fd](char* into, qsizetype size) {
        for (;;) {
            const ssize_t got = ::read(fd, into, size_t(size));
            if (got >= 0 || errno != EINTR)
                return got;
        }
    };
    if (status.st_size > limit) {
        // Over the limit already: its first byte is asked for all the same, so that the file
        // system itself answers.
        char first = 0;
        const ssize_t got = readSome(&first, 1);
        const int error = errno;
        ::close(fd);
        if (got < 0)
            return failed(error);
        answer.status = FileRead::TooLarge;
        return answer;
    }
    // One byte more than its size tells a file that grew since its status was taken; such a
    // file is read on, up to one byte over the limit.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype length = 0;
    for (;;) {
        const ssize_t got = readSome(bytes.data() + length, bytes.size() - length);
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return failed(error);
        }
        if (got == 0)
            break;
        length += qsizetype(got);
        if (length > limit)
            break;
        if (length == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(2 * qint64(length), limit + 1)));
    }
    ::close(fd);
    if (length > limit) {
        answer.status = FileRead::TooLarge;
        return answer;
    }
    bytes.truncate(length);
    answer.status = FileRead::Whole;
    answer.bytes = std::move(bytes);
    return answer;
}
