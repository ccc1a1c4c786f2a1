#include "platform/VerifiedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kVerifiedUniqueLength = VerifiedFile::UniqueLength;
// Names tried before a folder full of look-alikes is given up.
constexpr int kScratchNameTries = 100;

std::mutex& verifiedWriteMutex()
{
    static std::mutex mutex;
    return mutex;
}

VerifiedFile::WriteFunction& verifiedWriteFunction()
{
    static VerifiedFile::WriteFunction function;
    return function;
}

VerifiedFile::WriteFunction currentVerifiedWrite()
{
    std::lock_guard<std::mutex> lock(verifiedWriteMutex());
    if (verifiedWriteFunction())
        return verifiedWriteFunction();
    return [](int fd, const char* data, size_t size) { return ::write(fd, data, size); };
}

bool refuse(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

QString verifiedErrorText(int error)
{
    return qt_error_string(error);
}

// The scratch file's name with its six letters or digits filled in.
QByteArray scratchName(const QString& pattern)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = pattern;
    for (int i = 0; i < kVerifiedUniqueLength; ++i)
        name[name.size() - kVerifiedUniqueLength + i] =
            QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))]);
    return QFile::encodeName(name);
}

// Writes every byte of content to fd; errno tells why not. A write that takes nothing counts
// as a full disk.
bool writeEvery(int fd, const QByteArray& content)
{
    const VerifiedFile::WriteFunction write = currentVerifiedWrite();
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t wrote = write(fd, content.constData() + done, size_t(content.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        if (wrote == 0) {
            errno = ENOSPC;
            return false;
        }
        done += wrote;
    }
    return true;
}

// The folder's entry of the renamed file reaches the disk too; a folder that cannot be
// flushed so (some file systems refuse) has the file all the same.
void flushFolderEntry(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

QString VerifiedFile::scratchTemplate(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(Mark) +
           QString(kVerifiedUniqueLength, QLatin1Char('X'));
}

bool VerifiedFile::replace(const QString& path, const QByteArray& content, QString* why, const Check& check)
{
    if (why)
        why->clear();
    QString target = QFileInfo(path).absoluteFilePath();
    // A link keeps standing: the file it names is replaced.
    for (int hops = 0; hops < 40 && QFileInfo(target).isSymLink(); ++hops)
        target = QFileInfo(target).symLinkTarget();
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing;
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return refuse(why, QStringLiteral("%1 is a folder").arg(target));
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        return refuse(why, QStringLiteral("%1 is not writable: %2").arg(target, verifiedErrorText(errno)));

    const QString pattern = scratchTemplate(target);
    QByteArray staged;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < kScratchNameTries; ++tries) {
        staged = scratchName(pattern);
        // Private until it has the target's permissions; a new file gets those the user's
        // file mask leaves.
        fd = ::open(staged.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    exists ? S_IRUSR | S_IWUSR : 0666);
        if (fd < 0 && errno != EEXIST)
            return refuse(why, QStringLiteral("cannot write beside %1: %2").arg(target, verifiedErrorText(errno)));
    }
    if (fd < 0)
        return refuse(why, QStringLiteral("cannot write beside %1: %2").arg(target, verifiedErrorText(EEXIST)));

    QString reason;
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
        reason = verifiedErrorText(errno);
    if (reason.isEmpty() && !writeEvery(fd, content))
        reason = verifiedErrorText(errno);
    if (reason.isEmpty() && ::fsync(fd) != 0)
        reason = verifiedErrorText(errno);
    if (::close(fd) != 0 && reason.isEmpty())
        reason = verifiedErrorText(errno);
    if (reason.isEmpty() && check && !check(QFile::decodeName(staged)))
        reason = QStringLiteral("the copy written reads back otherwise");
    if (reason.isEmpty() && ::rename(staged.constData(), targetName.constData()) != 0)
        reason = verifiedErrorText(errno);
    if (!reason.isEmpty()) {
        ::unlink(staged.constData());
        return refuse(why, QStringLiteral("cannot write %1: %2").arg(target, reason));
    }
    flushFolderEntry(QFile::encodeName(QFileInfo(target).absolutePath()));
    return true;
}

bool VerifiedFile::writeAndFlush(int fd, const QByteArray& content, QString* why)
{
    if (why)
        why->clear();
    if (!writeEvery(fd, content) || ::fsync(fd) != 0)
        return refuse(why, verifiedErrorText(errno));
    return true;
}

void VerifiedFile::setWriteFunction(WriteFunction write)
{
    std::lock_guard<std::mutex> lock(verifiedWriteMutex());
    verifiedWriteFunction() = std::move(write);
}
