#include "app/ScratchFiles.h"

#include "app/AppSettingsSubject.h"
#include "app/AutoStartManager.h"
#include "app/WorkspaceHome.h"
#include "platform/VerifiedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QMap>
#include <QSet>
#include <QSysInfo>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// The program's mark in a scratch file's name (VerifiedFile::Mark): between the name of the
// file it becomes and the six letters or digits that make it unique. Nobody names a file of
// their own so.
constexpr const char* kMark = VerifiedFile::Mark;
constexpr qsizetype kUniqueLength = VerifiedFile::UniqueLength;
constexpr char kLockSuffix[] = ".lock";
// A lock holds a process id and a few short names: a larger file under a lock's name is not
// read, and names no process.
constexpr qint64 kLockMaxBytes = 4096;
// In the workspace home: where an earlier version listed the folders exports went to, for
// every start to look in. Nothing reads it now.
const QString kExportFoldersFile = QStringLiteral("Workspace-export-folders.json");
// How long the start waits for its look in the program's own folders. They are the user's
// and answer at once where nothing is wrong; one that does not (a home on a share that went
// away) is looked in meanwhile, and the start goes on.
constexpr std::chrono::seconds kOwnFoldersBound{5};

timespec realTimeNow()
{
    timespec time{};
    ::clock_gettime(CLOCK_REALTIME, &time);
    return time;
}

// When this run started (its libraries were loaded): what it writes is never older.
const timespec gRunStart = realTimeNow();

bool earlier(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

int openFolder(const QByteArray& path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Guards what looks made on several threads share: the opener and the folders looked in.
std::mutex& lookMutex()
{
    static std::mutex mutex;
    return mutex;
}

ScratchFiles::FolderOpener& folderOpener()
{
    static ScratchFiles::FolderOpener opener;
    return opener;
}

ScratchFiles::FolderOpener currentOpener()
{
    std::lock_guard<std::mutex> lock(lookMutex());
    return folderOpener() ? folderOpener() : ScratchFiles::FolderOpener(openFolder);
}

// The folders outside the workspace folders looked in (or being looked in) this run, by
// where they really are.
QSet<QString>& lookedInThisRun()
{
    static QSet<QString> folders;
    return folders;
}

// Where folder really is: its absolute path with every link on the way resolved, or its
// absolute path where it does not exist.
QString realFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The workspace folders below the current folder.
QStringList workspaceFoldersHere()
{
    QStringList folders;
    for (const QString& mode : WorkspaceHome::modeFolders())
        folders << QDir::current().absoluteFilePath(QStringLiteral("Workspace/") + mode);
    return folders;
}

// The folders the program keeps files of its own in: the settings' folder, the data folder
// (the record of what was brought over, its mark) and the auto-start entry's folder. Named
// only: nothing is asked of the file system for them here.
QStringList ownFolders()
{
    QStringList folders;
    for (const QString& folder : {QFileInfo(AppSettingsSubject::filePath()).absolutePath(), WorkspaceHome::folder(),
                                  QFileInfo(AutoStartManager::entryPath()).absolutePath()})
        folders << QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return folders;
}

bool isUnique(QStringView text)
{
    if (text.size() != kUniqueLength)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

// The name of the scratch file that name is, or belongs to: "." + a file name + the mark +
// six letters or digits, then nothing, ".lock" (its lock) or "." and six more (the temporary
// file the settings write it through). Empty when it is none of these.
QString scratchOf(const QString& name)
{
    const QLatin1String mark(kMark);
    const qsizetype at = name.lastIndexOf(mark);
    // A hidden name, with the name of the file it becomes before the mark.
    if (!name.startsWith(QLatin1Char('.')) || at < 2)
        return QString();
    const qsizetype end = at + mark.size() + kUniqueLength;
    if (end > name.size() || !isUnique(QStringView(name).mid(at + mark.size(), kUniqueLength)))
        return QString();
    const QStringView rest = QStringView(name).mid(end);
    if (rest.isEmpty() || rest == QLatin1String(kLockSuffix) ||
        (rest.startsWith(QLatin1Char('.')) && isUnique(rest.mid(1))))
        return name.left(end);
    return QString();
}

// Whether name is the lock the settings take beside a workspace while they write it
// ("R75_Live_<workspace>.ini.lock"): it has no mark of the program's, only what it holds
// tells who took it.
bool isSettingsLock(const QString& name)
{
    return name.endsWith(QLatin1String(kLockSuffix)) &&
           WorkspaceHome::isWorkspaceFile(name.chopped(qsizetype(sizeof kLockSuffix) - 1));
}

// What stands under a name in a folder, never through a link.
struct ScratchEntry
{
    bool exists = false;
    bool ours = false; // a regular file of this user
    timespec modified{};
    qint64 size = 0;
};

ScratchEntry lookAt(int folder, const QByteArray& name)
{
    ScratchEntry entry;
    struct stat status;
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return entry;
    entry.exists = true;
    entry.ours = S_ISREG(status.st_mode) && status.st_uid == ::getuid();
    entry.modified = status.st_mtim;
    entry.size = qint64(status.st_size);
    return entry;
}

// Whether process, named in a lock written on this computer, may still run: one that runs
// answers, another user's by refusing the signal.
bool mayRun(qint64 pid)
{
    if (pid <= 0 || pid > qint64(std::numeric_limits<pid_t>::max()))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

// Whether the lock at path (this user's regular file) names a process that may still write
// beside it: one that runs here, or any on another computer. A lock that names none holds
// nothing.
bool lockIsHeld(const QString& path)
{
    qint64 pid = 0;
    QString host;
    if (!QLockFile(path).getLockInfo(&pid, &host, nullptr))
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    return mayRun(pid);
}

// Whether the settings' lock at path (this user's regular file, written before this run
// started) was left by a run of this program that ended: it names this program, this
// computer and a process that no longer runs. Anything else it holds, or nothing readable,
// keeps it.
bool settingsLockIsOursAndEnded(const QString& path)
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!QLockFile(path).getLockInfo(&pid, &host, &program))
        return false;
    // The settings name the process by its program file's name.
    static const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (ownName.isEmpty() || program != ownName || host != QSysInfo::machineHostName())
        return false;
    return pid > 0 && pid <= qint64(std::numeric_limits<pid_t>::max()) && !mayRun(pid);
}

void sayRemoved(const QString& path, const char* why)
{
    qInfo().noquote() << "ScratchFiles::removeEnded //removed" << QDir::toNativeSeparators(path) << why;
}

// What a folder holds that may have been left by ended runs: each scratch file by its name,
// with the names that belong to it other than its lock (the settings' temporary files), and
// the locks the settings take beside workspaces.
struct ScratchListing
{
    QMap<QString, QList<QByteArray>> scratchFiles;
    QList<QByteArray> locks;
};

// Lists dir into listing, the settings' locks too where settingsLocks; 0, or the errno of a
// read that failed (what was listed before it stays).
int listScratch(DIR* dir, bool settingsLocks, ScratchListing& listing)
{
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
            return errno;
        const QByteArray raw(entry->d_name);
        if (!raw.isValidUtf8())
            continue;
        const QString name = QString::fromUtf8(raw);
        if (settingsLocks && isSettingsLock(name)) {
            listing.locks.append(raw);
            continue;
        }
        const QString scratch = scratchOf(name);
        if (scratch.isEmpty())
            continue;
        QList<QByteArray>& behind = listing.scratchFiles[scratch];
        if (name != scratch && name != scratch + QLatin1String(kLockSuffix))
            behind.append(raw);
    }
}

QString pathIn(const QString& folder, const QByteArray& name)
{
    return folder + QLatin1Char('/') + QString::fromUtf8(name);
}

// Removes the scratch file scratch of folder (open on fd), its lock and the names behind it,
// each where it is this user's and older than this run; nothing while the lock names a
// process that may still write.
void removeScratchFile(int fd, const QString& folder, const QByteArray& scratch, const QList<QByteArray>& behind)
{
    const QByteArray lock = scratch + kLockSuffix;
    const ScratchEntry lockEntry = lookAt(fd, lock);
    // A lock that cannot be read as this user's own says nothing, and so keeps them all.
    if (lockEntry.exists && (!lockEntry.ours || (lockEntry.size <= kLockMaxBytes && lockIsHeld(pathIn(folder, lock)))))
        return;
    QList<QByteArray> names{scratch, lock};
    names += behind;
    for (const QByteArray& name : std::as_const(names)) {
        const ScratchEntry entry = lookAt(fd, name);
        if (entry.exists && entry.ours && earlier(entry.modified, gRunStart) &&
            ::unlinkat(fd, name.constData(), 0) == 0)
            sayRemoved(pathIn(folder, name), "(left by a write that was broken off)");
    }
}

// Removes the settings' lock named lock beside a workspace in folder (open on fd) where a
// save of a run that ended left it.
void removeSettingsLock(int fd, const QString& folder, const QByteArray& lock)
{
    const ScratchEntry entry = lookAt(fd, lock);
    if (entry.exists && entry.ours && earlier(entry.modified, gRunStart) && entry.size <= kLockMaxBytes &&
        settingsLockIsOursAndEnded(pathIn(folder, lock)) && ::unlinkat(fd, lock.constData(), 0) == 0)
        sayRemoved(pathIn(folder, lock), "(the lock of a save that was broken off)");
}

// Removes the scratch files of ended runs in folder, opened through open, and, where
// settingsLocks, the locks the settings left beside workspaces; 0, or the errno of why the
// folder could not be looked in (what was listed before an error is still settled).
int removeScratchIn(const QString& folder, const ScratchFiles::FolderOpener& open, bool settingsLocks)
{
    const int fd = open(QFile::encodeName(folder));
    if (fd < 0)
        return errno;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    ScratchListing listing;
    const int error = listScratch(dir, settingsLocks, listing);
    for (auto it = listing.scratchFiles.cbegin(); it != listing.scratchFiles.cend(); ++it)
        removeScratchFile(fd, folder, it.key().toUtf8(), it.value());
    for (const QByteArray& lock : std::as_const(listing.locks))
        removeSettingsLock(fd, folder, lock);
    ::closedir(dir);
    return error;
}

void sayCannotLookIn(const QString& folder, int error)
{
    qWarning().noquote() << "ScratchFiles::removeEnded //cannot look in" << QDir::toNativeSeparators(folder)
                         << QStringLiteral("(%1)").arg(qt_error_string(error));
}

// Looks in folders, one after the other, on a thread of its own; waits for it until bound
// has passed. A folder that has not answered by then is said, and the look goes on by
// itself while the caller goes on. A folder that is one before it, or one of the workspace
// folders (which have a look of their own), is not looked in again; where each really is
// is asked on that thread too.
void removeInFoldersWithin(const QStringList& folders, const ScratchFiles::FolderOpener& open,
                           std::chrono::seconds bound)
{
    struct Look
    {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        QString current; // the folder being looked in
    };
    const auto look = std::make_shared<Look>();
    std::thread([look, folders, open] {
        QStringList seen;
        for (const QString& folder : workspaceFoldersHere())
            seen << realFolder(folder);
        for (const QString& folder : folders) {
            {
                std::lock_guard<std::mutex> lock(look->mutex);
                look->current = folder;
            }
            const QString where = realFolder(folder);
            if (seen.contains(where))
                continue;
            seen << where;
            const int error = removeScratchIn(folder, open, false);
            if (error != 0 && error != ENOENT && error != ENOTDIR)
                sayCannotLookIn(folder, error);
        }
        std::lock_guard<std::mutex> lock(look->mutex);
        look->done = true;
        look->ended.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(look->mutex);
    if (!look->ended.wait_for(lock, bound, [&look] { return look->done; }))
        qWarning().noquote() << "ScratchFiles::removeEnded //no answer from" << QDir::toNativeSeparators(look->current)
                             << QStringLiteral("within %1 s: it is looked in meanwhile").arg(bound.count());
}

} // namespace

QString ScratchFiles::scratchTemplate(const QString& target)
{
    return VerifiedFile::scratchTemplate(target);
}

bool ScratchFiles::isScratchName(const QString& name)
{
    return !scratchOf(name).isEmpty();
}

bool ScratchFiles::isScratchOf(const QString& name, const QString& folder, const QString& fileName)
{
    const QString start =
        QFileInfo(scratchTemplate(folder + QLatin1Char('/') + fileName)).fileName().chopped(kUniqueLength);
    return name.size() == start.size() + kUniqueLength && name.startsWith(start) &&
           isUnique(QStringView(name).mid(start.size()));
}

void ScratchFiles::removeEndedIn(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString real = realFolder(absolute);
    {
        std::lock_guard<std::mutex> lock(lookMutex());
        if (lookedInThisRun().contains(real))
            return;
    }
    for (const QString& workspaceFolder : workspaceFoldersHere())
        if (realFolder(workspaceFolder) == real)
            return;
    ScratchFiles::FolderOpener open;
    {
        // Taken before the look, so that a write there on another thread meanwhile does not
        // look again.
        std::lock_guard<std::mutex> lock(lookMutex());
        if (lookedInThisRun().contains(real))
            return;
        lookedInThisRun().insert(real);
        open = folderOpener() ? folderOpener() : FolderOpener(openFolder);
    }
    const int error = removeScratchIn(absolute, open, false);
    if (error == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(lookMutex());
        lookedInThisRun().remove(real);
    }
    // No folder there: nothing to look in, and the write itself fails and is told. Any other
    // failure is said, and the folder is looked in again at the next write there.
    if (error != ENOENT && error != ENOTDIR)
        sayCannotLookIn(absolute, error);
}

void ScratchFiles::removeEndedBeside(const QString& target)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    removeEndedIn(QFileInfo(absolute).absolutePath());
    // Through a link the file it leads to is replaced, beside itself.
    const QString written = VerifiedFile::writtenPath(absolute);
    if (written != absolute)
        removeEndedIn(QFileInfo(written).absolutePath());
}

void ScratchFiles::removeEnded()
{
    const FolderOpener open = currentOpener();
    // The workspace folders are in the data folder, which the start reads and writes anyway:
    // they are done before any window can write there.
    for (const QString& folder : workspaceFoldersHere())
        removeScratchIn(folder, open, true);
    // The list an earlier version kept of the folders exports went to: they are looked in
    // when an export goes there.
    const QString list = QDir(WorkspaceHome::folder()).filePath(kExportFoldersFile);
    struct stat status;
    if (::lstat(QFile::encodeName(list).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == ::getuid())
        QFile::remove(list);
    removeInFoldersWithin(ownFolders(), open, kOwnFoldersBound);
}

void ScratchFiles::setFolderOpener(FolderOpener opener)
{
    std::lock_guard<std::mutex> lock(lookMutex());
    folderOpener() = std::move(opener);
}
