#include "platform/FolderAnswer.h"

#include <QFile>
#include <QSet>

#include <condition_variable>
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
