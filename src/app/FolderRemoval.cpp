/*
 * Checks and opens a folder in the constructor, records in list() which entries may go, and
 * deletes those records in their stored order in removeListed(), the folder itself last. The steps
 * share one list of open descriptors, and entries are reached relative to these, so a path renamed
 * in between does not redirect a deletion; only the final rmdir goes by path, after an identity
 * check. An empty descriptor list means the folder was not opened, and the reason is kept as text.
 */
#include "app/FolderRemoval.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtDebug>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FolderRemoval::Identity identityIn(const struct stat& status)
{
    FolderRemoval::Identity identity;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    return identity;
}

QString cannotBeRemoved(int error)
{
    return QStringLiteral("cannot be removed: %1").arg(qt_error_string(error));
}

} // namespace

FolderRemoval::Identity FolderRemoval::identityOf(const QString& path)
{
    struct stat status;
    // lstat describes a link itself, so a link to a folder fails S_ISDIR and gives the unknown
    // identity (inode 0).
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return Identity();
    return identityIn(status);
}

FolderRemoval::FolderRemoval(const QString& path) : FolderRemoval(path, Identity()) {}

FolderRemoval::FolderRemoval(const QString& path, const Identity& made) : mPath(path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status;
    if (::lstat(encoded.constData(), &status) != 0) {
        // Only ENOENT counts as gone, which remove() reports as success; any other error, such as
        // a denied search permission, leaves the folder reported as not looked in.
        mGone = errno == ENOENT;
        mWhyNot = qt_error_string(errno);
        return;
    }
    if (S_ISLNK(status.st_mode)) {
        mWhyNot = QStringLiteral("a link");
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        mWhyNot = QStringLiteral("not a folder");
        return;
    }
    if (status.st_uid != ::getuid()) {
        mWhyNot = QStringLiteral("another user's");
        return;
    }
    // An unknown identity skips this comparison, which is how the one-argument constructor accepts
    // whichever folder stands there.
    if (made.isKnown() && identityIn(status) != made) {
        mWhyNot = QStringLiteral("not the folder the program made");
        return;
    }
    const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        mWhyNot = QStringLiteral("cannot be looked in: %1").arg(qt_error_string(errno));
        return;
    }
    // What was opened is what was looked at: not another folder put in its place meanwhile.
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || identityIn(opened) != identityIn(status) || opened.st_uid != ::getuid()) {
        mWhyNot = QStringLiteral("another folder took its place as it was looked at");
        ::close(fd);
        return;
    }
    // The descriptor stays open until destruction, which also keeps the inode number from being
    // reused, so removeListed() can rely on comparing it.
    mIdentity = identityIn(opened);
    mFolders << fd;
}

FolderRemoval::~FolderRemoval()
{
    for (const int fd : std::as_const(mFolders))
        ::close(fd);
}

void FolderRemoval::note(const QString& why)
{
    if (mWhyListed.isEmpty())
        mWhyListed = why;
}

// Appends entries so that contents precede their folder. With "owner" and "a/x" in the folder, the
// call for the top takes "owner" and opens "a", the nested call adds "a/x", then "a" is added, and
// "owner" comes last.
void FolderRemoval::listIn(qsizetype in, const QByteArray& at, const Holds& holds)
{
    // Read through a descriptor of its own: the folder's stays open for the removal.
    const int readFd = ::dup(mFolders.at(in));
    // On success the stream owns readFd and closedir closes it; on failure it is still ours to
    // close. The duplicate shares its read position with the original, so a second pass would
    // start where this one ended.
    DIR* dir = readFd >= 0 ? ::fdopendir(readFd) : nullptr;
    if (!dir) {
        note(QStringLiteral("cannot be looked in: %1").arg(qt_error_string(errno)));
        if (readFd >= 0)
            ::close(readFd);
        return;
    }
    QList<Entry> files;
    QList<Entry> folders;
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart;
        // calls later in the loop may set it, so it is cleared each time.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0)
                note(QStringLiteral("cannot be looked in: %1").arg(qt_error_string(errno)));
            break;
        }
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        const QByteArray path = at.isEmpty() ? raw : at + '/' + raw;
        const QString shown = QFile::decodeName(path);
        // A name that does not read back as it is written is none the program gives.
        const bool named = QFile::encodeName(shown) == path;
        struct stat status;
        const bool ours = ::fstatat(mFolders.at(in), raw.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                          status.st_uid == ::getuid();
        if (named && ours && S_ISREG(status.st_mode) && holds.file && holds.file(shown)) {
            files << Entry{in, raw, path, false};
            continue;
        }
        if (named && ours && S_ISDIR(status.st_mode) && holds.folder && holds.folder(shown)) {
            const int fd = ::openat(mFolders.at(in), raw.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat opened;
            if (fd >= 0 && ::fstat(fd, &opened) == 0 && identityIn(opened) == identityIn(status)) {
                mFolders << fd;
                // Here the index is that of the folder's own descriptor, for the nested listing;
                // the entry stored for removal carries its parent's index instead, because
                // unlinkat needs the parent.
                folders << Entry{mFolders.size() - 1, raw, path, true};
                continue;
            }
            if (fd >= 0)
                ::close(fd);
        }
        note(QStringLiteral("it holds %1, which the program does not put there").arg(shown));
    }
    ::closedir(dir);
    // What a folder inside holds goes before it, and the files at the top after every folder.
    for (const Entry& folder : std::as_const(folders)) {
        listIn(folder.in, folder.path, holds);
        mEntries << Entry{in, folder.name, folder.path, true};
    }
    mEntries += files;
}

QString FolderRemoval::list(const Holds& holds)
{
    if (mFolders.isEmpty())
        return mWhyNot;
    // Only the first call's holds has an effect; later calls return the result already kept.
    if (!mListed) {
        mListed = true;
        listIn(0, QByteArray(), holds);
    }
    return mWhyListed;
}

QList<QByteArray> FolderRemoval::files() const
{
    QList<QByteArray> paths;
    for (const Entry& entry : mEntries)
        if (!entry.folder)
            paths << entry.path;
    return paths;
}

QString FolderRemoval::removeListed(const QByteArray& last)
{
    if (mFolders.isEmpty())
        return mWhyNot;
    const Entry* lastEntry = nullptr;
    for (const Entry& entry : std::as_const(mEntries)) {
        // Only a file at the top can match, so one of the same name inside a nested folder is
        // removed in its turn.
        if (entry.in == 0 && !entry.folder && entry.name == last) {
            lastEntry = &entry;
            continue;
        }
        if (::unlinkat(mFolders.at(entry.in), entry.name.constData(), entry.folder ? AT_REMOVEDIR : 0) == 0 ||
            errno == ENOENT)
            continue;
        // A folder inside that holds what is not the program's stays, as the folder does.
        if (entry.folder && (errno == ENOTEMPTY || errno == EEXIST) && !mWhyListed.isEmpty())
            continue;
        // A nested folder that is not empty although the listing found nothing foreign gained
        // something since; stopping here keeps the last file in place.
        return cannotBeRemoved(errno);
    }
    // Removed last: a removal broken off before it leaves a folder the next start still knows.
    if (lastEntry && ::unlinkat(mFolders.first(), lastEntry->name.constData(), 0) != 0 && errno != ENOENT)
        return cannotBeRemoved(errno);
    // By its name, once that name is still the folder looked in.
    const QByteArray encoded = QFile::encodeName(mPath);
    struct stat status;
    if (::lstat(encoded.constData(), &status) != 0 || identityIn(status) != mIdentity || !S_ISDIR(status.st_mode))
        return QStringLiteral("cannot be removed: another folder took its place");
    if (::rmdir(encoded.constData()) == 0)
        return QString();
    // errno is saved before other calls can change it. A foreign entry found by list() explains
    // the failure better than the rmdir error, so it is preferred.
    const int error = errno;
    return mWhyListed.isEmpty() ? cannotBeRemoved(error) : mWhyListed;
}

QString FolderRemoval::remove(const Holds& holds, const QByteArray& last)
{
    if (mFolders.isEmpty())
        return mGone ? QString() : mWhyNot;
    list(holds);
    return removeListed(last);
}

void FolderRemoval::sayLeft(const QString& who, const QString& path, const QString& why)
{
    static std::mutex mutex;
    static QSet<QString> said;
    {
        // The lock ends before the warning is written, so a message handler that calls back here
        // does not deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        // The separators keep the parts apart: without them "ab" with "c" and "a" with "bc" would
        // share a key.
        const QString key = who + QLatin1Char('\n') + path + QLatin1Char('\n') + why;
        if (said.contains(key))
            return;
        said.insert(key);
    }
    qWarning().noquote() << who + QStringLiteral(" //left") << QDir::toNativeSeparators(path)
                         << QStringLiteral("(%1)").arg(why);
}
