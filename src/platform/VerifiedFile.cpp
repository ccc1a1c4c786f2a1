#include "platform/VerifiedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kVerifiedUniqueLength = VerifiedFile::UniqueLength;
// Names tried before a folder full of look-alikes is given up.
constexpr int kScratchNameTries = 100;
// Links followed to the file a write replaces, as the system follows them at most.
constexpr int kLinkHops = 40;

std::mutex& verifiedSeamMutex()
{
    static std::mutex mutex;
    return mutex;
}

VerifiedFile::WriteFunction& verifiedWriteFunction()
{
    static VerifiedFile::WriteFunction function;
    return function;
}

VerifiedFile::FlushFunction& verifiedFlushFunction()
{
    static VerifiedFile::FlushFunction function;
    return function;
}

VerifiedFile::WriteFunction currentVerifiedWrite()
{
    std::lock_guard<std::mutex> lock(verifiedSeamMutex());
    if (verifiedWriteFunction())
        return verifiedWriteFunction();
    return [](int fd, const char* data, size_t size) { return ::write(fd, data, size); };
}

// Flushes fd to the disk; errno tells why not.
bool flushToDisk(int fd)
{
    VerifiedFile::FlushFunction flush;
    {
        std::lock_guard<std::mutex> lock(verifiedSeamMutex());
        flush = verifiedFlushFunction();
    }
    return (flush ? flush(fd) : ::fsync(fd)) == 0;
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

// The longest name, in bytes, a file in folder may have. File systems that count a name in
// UTF-16 units report the most bytes such a name can take, more than they take of most
// names: a scratch name is kept within NAME_MAX bytes, which any of them takes.
long longestName(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 && limit < NAME_MAX ? limit : NAME_MAX;
}

// Why target's name or path is refused as too long (ENAMETOOLONG): its bytes, and the most
// its folder or the system takes.
QString tooLongText(const QString& target)
{
    const QFileInfo info(target);
    const qsizetype nameBytes = QFile::encodeName(info.fileName()).size();
    const long nameLimit = longestName(info.absolutePath());
    if (nameBytes > nameLimit)
        return QStringLiteral("the name is longer than the folder takes (%1 of %2 bytes)")
            .arg(nameBytes)
            .arg(nameLimit);
    return QStringLiteral("the path is longer than the system takes (%1 of %2 bytes)")
        .arg(QFile::encodeName(target).size())
        .arg(PATH_MAX - 1);
}

// The reason for error in a write to target, in words a user can act on.
QString failureText(int error, const QString& target)
{
    return error == ENAMETOOLONG ? tooLongText(target) : verifiedErrorText(error);
}

bool continuesCharacter(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

// name (UTF-8) cut to at most bytes, at the end of a whole character, so that the cut name
// is still text; its first character stays whatever its length, so it is never empty.
QByteArray cutName(const QByteArray& name, qsizetype bytes)
{
    if (name.size() <= bytes)
        return name;
    qsizetype end = std::max<qsizetype>(bytes, 0);
    while (end > 0 && continuesCharacter(name.at(end)))
        --end;
    if (end == 0)
        for (end = 1; end < name.size() && continuesCharacter(name.at(end)); ++end) {
        }
    return name.left(end);
}

// Gives the staged copy open as fd the owner and group of the target (status) where this
// user may: root keeps both; another user keeps the group where they are one of its
// members, as the owner is not theirs to give. Where neither can be kept the copy stays the
// writer's, in the writer's group; the write goes on all the same.
void keepOwner(int fd, const struct stat& target)
{
    struct stat staged;
    if (::fstat(fd, &staged) != 0 || (staged.st_uid == target.st_uid && staged.st_gid == target.st_gid))
        return;
    if (::fchown(fd, target.st_uid, target.st_gid) != 0 && staged.st_gid != target.st_gid)
        (void)::fchown(fd, uid_t(-1), target.st_gid);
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
// The folders written into only while they are the folder made (guardFolder), by path.
struct GuardedFolders
{
    std::mutex mutex;
    QMap<QString, std::pair<quint64, quint64>> folders;
};

GuardedFolders& guardedFolders()
{
    // Never destroyed: private folders go as late as the process-wide objects that own them.
    static GuardedFolders* guarded = new GuardedFolders;
    return *guarded;
}

// Why a file in folder may not be written: empty unless the folder is guarded and its path no
// longer names the folder made (a link, or another folder, in its place).
QString guardRefusal(const QString& folder)
{
    std::pair<quint64, quint64> made;
    {
        GuardedFolders& guarded = guardedFolders();
        std::lock_guard<std::mutex> lock(guarded.mutex);
        const auto found = guarded.folders.constFind(folder);
        if (found == guarded.folders.cend())
            return QString();
        made = found.value();
    }
    struct stat status;
    if (::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        quint64(status.st_dev) == made.first && quint64(status.st_ino) == made.second)
        return QString();
    return QStringLiteral("the folder %1 is no longer the one the program made").arg(folder);
}
} // namespace

QString VerifiedFile::scratchTemplate(const QString& target)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    // The hidden name's dot, the mark, its letters, and the room kept free after them.
    const qsizetype around = 1 + qsizetype(sizeof(Mark) - 1) + kVerifiedUniqueLength + SuffixRoom;
    const QByteArray name = cutName(QFile::encodeName(info.fileName()), longestName(folder) - around);
    return folder + QStringLiteral("/.") + QFile::decodeName(name) + QLatin1String(Mark) +
           QString(kVerifiedUniqueLength, QLatin1Char('X'));
}

QString VerifiedFile::writtenPath(const QString& path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < kLinkHops && QFileInfo(target).isSymLink(); ++hops)
        target = QFileInfo(target).symLinkTarget();
    return target;
}

bool VerifiedFile::replace(const QString& path, const QByteArray& content, QString* why, const Check& check)
{
    if (why)
        why->clear();
    if (const QString refusal = guardRefusal(QDir::cleanPath(QFileInfo(path).absolutePath())); !refusal.isEmpty())
        return refuse(why, QStringLiteral("cannot write %1: %2").arg(path, refusal));
    // A link keeps standing: the file it names is replaced.
    const QString target = writtenPath(path);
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
            return refuse(why, QStringLiteral("cannot write beside %1: %2").arg(target, failureText(errno, target)));
    }
    if (fd < 0)
        return refuse(why, QStringLiteral("cannot write beside %1: %2").arg(target, verifiedErrorText(EEXIST)));

    QString reason;
    // The owner first, then the content, then the bits: a change of owner, and a write by a
    // user who is not root, clear the set-id bits, which the bits then bring back where they
    // may.
    if (exists)
        keepOwner(fd, existing);
    if (!writeEvery(fd, content))
        reason = verifiedErrorText(errno);
    if (reason.isEmpty() && exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
        reason = verifiedErrorText(errno);
    if (reason.isEmpty() && !flushToDisk(fd))
        reason = verifiedErrorText(errno);
    if (::close(fd) != 0 && reason.isEmpty())
        reason = verifiedErrorText(errno);
    if (reason.isEmpty() && check)
        reason = check(QFile::decodeName(staged));
    if (reason.isEmpty() && ::rename(staged.constData(), targetName.constData()) != 0)
        reason = failureText(errno, target);
    if (!reason.isEmpty()) {
        ::unlink(staged.constData());
        return refuse(why, QStringLiteral("cannot write %1: %2").arg(target, reason));
    }
    flushFolderEntry(QFile::encodeName(QFileInfo(target).absolutePath()));
    return true;
}

void VerifiedFile::setWriteFunction(WriteFunction write)
{
    std::lock_guard<std::mutex> lock(verifiedSeamMutex());
    verifiedWriteFunction() = std::move(write);
}

void VerifiedFile::setFlushFunction(FlushFunction flush)
{
    std::lock_guard<std::mutex> lock(verifiedSeamMutex());
    verifiedFlushFunction() = std::move(flush);
}

void VerifiedFile::guardFolder(const QString& folder, quint64 device, quint64 inode)
{
    GuardedFolders& guarded = guardedFolders();
    std::lock_guard<std::mutex> lock(guarded.mutex);
    guarded.folders.insert(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), {device, inode});
}

void VerifiedFile::unguardFolder(const QString& folder)
{
    GuardedFolders& guarded = guardedFolders();
    std::lock_guard<std::mutex> lock(guarded.mutex);
    guarded.folders.remove(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}
