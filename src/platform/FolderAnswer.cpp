#include "platform/FolderAnswer.h"

#include "platform/LookWorkers.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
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

// The answer of one read, shared by the caller and the worker that reads, so that a read that
// returns after the caller has stopped waiting still has it to write to.
struct ReadBoard
{
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    FolderAnswer::FileRead read;
};

// The answers of one ask, shared by the caller and its looks as ReadBoard is.
struct AnswerBoard
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> answers; // per folder: -1 none yet, 0 not a folder, 1 a folder
};

// Makes look on a worker with path under way, and hands what it gives to answer once the path
// is no longer under way, so that a caller answered may look at it again at once. False when
// the path is under way already or no thread could be started.
template <typename Result>
bool lookOff(const QString& path, std::function<Result()> look, std::function<void(Result)> answer)
{
    auto result = std::make_shared<Result>();
    return LookWorkers::run(
        path, [result, look = std::move(look)] { *result = look(); },
        [result, answer = std::move(answer)] { answer(std::move(*result)); });
}

// Each folder once, however often it is asked for: the distinct folders in order, and for
// each folder asked for, the place of its look among them.
QStringList distinctFolders(const QStringList& folders, QList<int>* slotOf)
{
    QStringList distinct;
    for (const QString& folder : folders) {
        qsizetype slot = distinct.indexOf(folder);
        if (slot < 0) {
            slot = distinct.size();
            distinct.append(folder);
        }
        slotOf->append(int(slot));
    }
    return distinct;
}

// Starts the look at each folder whose look is not under way; per folder, whether it started.
std::vector<bool> startLooks(const QStringList& folders, const FolderAnswer::Look& look,
                             const std::shared_ptr<AnswerBoard>& board)
{
    std::vector<bool> started(size_t(folders.size()), false);
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString folder = folders.at(i);
        started[size_t(i)] = lookOff<bool>(
            folder, [look, folder] { return look(folder); },
            [board, slot = size_t(i)](bool isFolder) {
                const std::lock_guard<std::mutex> lock(board->mutex);
                board->answers[slot] = isFolder ? 1 : 0;
                board->changed.notify_all();
            });
    }
    return started;
}

} // namespace

QList<FolderAnswer::Answer> FolderAnswer::ask(const QStringList& folders, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const Look look = replacedLook() ? replacedLook() : Look(looksLikeFolder);
    QList<int> slotOf;
    const QStringList distinct = distinctFolders(folders, &slotOf);
    auto board = std::make_shared<AnswerBoard>();
    board->answers.assign(size_t(distinct.size()), -1);
    const std::vector<bool> started = startLooks(distinct, look, board);

    std::unique_lock<std::mutex> lock(board->mutex);
    board->changed.wait_until(lock, deadline, [&] {
        for (size_t i = 0; i < started.size(); ++i)
            if (started[i] && board->answers[i] < 0)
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
    auto board = std::make_shared<ReadBoard>();
    const bool started = lookOff<FileRead>(
        file, [read, file, limit = std::max<qint64>(limit, 0)] { return read(file, limit); },
        [board](FileRead result) {
            const std::lock_guard<std::mutex> lock(board->mutex);
            board->read = std::move(result);
            board->done = true;
            board->changed.notify_all();
        });
    if (!started)
        return answer;
    std::unique_lock<std::mutex> lock(board->mutex);
    // The bytes are the caller's alone once handed over: moved, never copied.
    if (board->changed.wait_until(lock, deadline, [&] { return board->done; }))
        answer = std::move(board->read);
    return answer;
}

void FolderAnswer::setRead(Read read)
{
    replacedRead() = std::move(read);
}

FolderAnswer::FileRead FolderAnswer::readHere(const QString& file, qint64 limit)
{
    FileRead answer;
    QByteArray bytes;
    QString why;
    switch (RegularFile::read(file, limit, &bytes, &why)) {
    case RegularFile::Status::Readable:
        answer.status = FileRead::Whole;
        answer.bytes = std::move(bytes);
        break;
    case RegularFile::Status::Missing:
        answer.status = FileRead::NotFile;
        return answer;
    case RegularFile::Status::NotRegular:
        answer.status = FileRead::NotFile;
        answer.error = why;
        return answer;
    case RegularFile::Status::TooLarge:
        answer.status = FileRead::TooLarge;
        break;
    case RegularFile::Status::Failed:
        answer.status = FileRead::Unreadable;
        answer.error = why;
        break;
    }
    if (char* resolved = ::realpath(QFile::encodeName(file).constData(), nullptr)) {
        answer.canonicalPath = QFile::decodeName(resolved);
        std::free(resolved);
    }
    return answer;
}
