#include "app/ScratchFiles.h"

#include "app/SmallFile.h"
#include "app/WorkspaceHome.h"
#include "platform/VerifiedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QLockFile>
#include <QMap>
#include <QMetaObject>
#include <QSet>
#include <QSysInfo>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {
// In the workspace home: the folders outside the workspace folders that staged writes went
// to (exports), for the next start to look in.
const QString kExportFoldersFile = QStringLiteral("Workspace-export-folders.json");
constexpr qint64 kExportFoldersMaxBytes = 1024 * 1024;

// The program's mark in a scratch file's name (VerifiedFile::Mark): between the name of the
// file it becomes and the six letters or digits that make it unique. Nobody names a file of
// their own so.
constexpr const char* kMark = VerifiedFile::Mark;
constexpr qsizetype kUniqueLength = 6;
constexpr char kLockSuffix[] = ".lock";
// A lock holds a process id and two short names: a larger file under a lock's name is not
// read, and names no process.
constexpr qint64 kLockMaxBytes = 4096;
// Remembered folders looked in at once: one that does not answer holds only its own thread.
constexpr qsizetype kLookers = 4;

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

// What became of a folder looked in.
enum class Found
{
    Clear,      // nothing there may still be in use
    InUse,      // something there may still be in use (or was written since this run started)
    Gone,       // the folder does not exist
    Unreadable, // it could not be looked in (error holds why)
};

struct Settled
{
    QString folder;
    Found found = Found::Clear;
    int error = 0;
};

// What the threads that look in remembered folders share with the rest of the program. Made
// once and never freed: a thread whose look never returns (a network share that does not
// answer) outlives everything else and must still find it whole.
struct Gate
{
    std::mutex mutex;
    // The application object is going: nothing more is removed, logged or handed over.
    bool closed = false;
    // What the threads found, for the GUI thread to settle.
    QList<Settled> settled;
};

Gate& gate()
{
    static Gate* const shared = new Gate;
    return *shared;
}

// Before the application object goes (and the debug console with it, whose closing was
// registered earlier and so runs later).
void closeGate()
{
    std::lock_guard<std::mutex> lock(gate().mutex);
    gate().closed = true;
}

bool gateClosed()
{
    std::lock_guard<std::mutex> lock(gate().mutex);
    return gate().closed;
}

// Remembered folders handed to a look that have not been settled; GUI thread.
int& unsettled()
{
    static int count = 0;
    return count;
}

int openFolder(const QByteArray& path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

ScratchFiles::FolderOpener& folderOpener()
{
    static ScratchFiles::FolderOpener opener;
    return opener;
}

QSet<QString>& notedThisRun()
{
    static QSet<QString> folders;
    return folders;
}

QString exportFoldersPath()
{
    return QDir(WorkspaceHome::folder()).filePath(kExportFoldersFile);
}

QStringList readExportFolders()
{
    QStringList folders;
    const QJsonArray entries =
        QJsonDocument::fromJson(SmallFile::read(exportFoldersPath(), kExportFoldersMaxBytes)).array();
    for (const QJsonValue& entry : entries)
        if (entry.isString() && QDir::isAbsolutePath(entry.toString()))
            folders << entry.toString();
    return folders;
}

bool writeExportFolders(QStringList folders)
{
    folders.removeDuplicates();
    folders.sort();
    if (folders.isEmpty()) {
        QFile::remove(exportFoldersPath());
        return true;
    }
    QDir().mkpath(WorkspaceHome::folder());
    return SmallFile::write(exportFoldersPath(), QJsonDocument(QJsonArray::fromStringList(folders)).toJson());
}

// The workspace folders below the current folder.
QStringList workspaceFoldersHere()
{
    QStringList folders;
    for (const QString& mode : WorkspaceHome::modeFolders())
        folders << QDir::current().absoluteFilePath(QStringLiteral("Workspace/") + mode);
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
    if (pid <= 0 || pid > qint64(std::numeric_limits<pid_t>::max()))
        return false;
    // Another user's process answers too, refusing the signal.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Logs a file removed; false once the application is going, when nothing more is done.
bool sayRemoved(const QString& path)
{
    std::lock_guard<std::mutex> lock(gate().mutex);
    if (gate().closed)
        return false;
    qInfo().noquote() << "ScratchFiles::removeEnded //removed" << QDir::toNativeSeparators(path)
                      << "(left by a write that was broken off)";
    return true;
}

// Removes the scratch files of ended runs in folder, opened through open. Safe on any
// thread: it reads nothing the rest of the program changes, and stops once the application
// is going.
Settled removeScratchIn(const QString& folder, const ScratchFiles::FolderOpener& open)
{
    Settled settled{folder, Found::Clear, 0};
    const int fd = open(QFile::encodeName(folder));
    if (fd < 0) {
        settled.error = errno;
        settled.found = settled.error == ENOENT ? Found::Gone : Found::Unreadable;
        return settled;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        settled.error = errno;
        settled.found = Found::Unreadable;
        ::close(fd);
        return settled;
    }
    // Each scratch file by its name, with the names that belong to it other than its lock
    // (the settings' temporary files).
    QMap<QString, QList<QByteArray>> scratchFiles;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            // What was listed is still settled; the rest stays for a later start.
            if (errno != 0) {
                settled.error = errno;
                settled.found = Found::Unreadable;
            }
            break;
        }
        const QByteArray raw(entry->d_name);
        if (!raw.isValidUtf8())
            continue;
        const QString name = QString::fromUtf8(raw);
        const QString scratch = scratchOf(name);
        if (scratch.isEmpty())
            continue;
        QList<QByteArray>& behind = scratchFiles[scratch];
        if (name != scratch && name != scratch + QLatin1String(kLockSuffix))
            behind.append(raw);
    }
    const auto inUse = [&settled] {
        if (settled.found == Found::Clear)
            settled.found = Found::InUse;
    };
    for (auto it = scratchFiles.cbegin(); it != scratchFiles.cend(); ++it) {
        if (gateClosed()) {
            inUse();
            break;
        }
        const QByteArray scratch = it.key().toUtf8();
        const QByteArray lock = scratch + kLockSuffix;
        const QString lockPath = folder + QLatin1Char('/') + QString::fromUtf8(lock);
        const ScratchEntry lockEntry = lookAt(fd, lock);
        // A lock that cannot be read as this user's own says nothing, and so keeps them all.
        if (lockEntry.exists && (!lockEntry.ours || (lockEntry.size <= kLockMaxBytes && lockIsHeld(lockPath)))) {
            inUse();
            continue;
        }
        QList<QByteArray> names{scratch, lock};
        names += it.value();
        for (const QByteArray& name : std::as_const(names)) {
            const ScratchEntry entry = lookAt(fd, name);
            if (!entry.exists || !entry.ours)
                continue;
            if (!earlier(entry.modified, gRunStart)) {
                inUse();
                continue;
            }
            if (::unlinkat(fd, name.constData(), 0) == 0 &&
                !sayRemoved(folder + QLatin1Char('/') + QString::fromUtf8(name)))
                break;
        }
    }
    ::closedir(dir);
    return settled;
}

// Forgets a remembered folder that no longer exists, or holds nothing that may still be in
// use, unless this run writes there; GUI thread, the one that writes the record.
void settle(const Settled& settled)
{
    const QString shown = QDir::toNativeSeparators(settled.folder);
    if (settled.found == Found::Unreadable)
        qWarning().noquote() << "ScratchFiles::removeEnded //cannot look in" << shown
                             << QStringLiteral("(%1)").arg(qt_error_string(settled.error));
    if (settled.found == Found::InUse || settled.found == Found::Unreadable || notedThisRun().contains(settled.folder))
        return;
    QStringList folders = readExportFolders();
    if (folders.removeAll(settled.folder) == 0)
        return;
    if (settled.found == Found::Gone)
        qInfo().noquote() << "ScratchFiles::removeEnded //forgot" << shown << "(it no longer exists)";
    if (!writeExportFolders(folders))
        qWarning().noquote() << "ScratchFiles::removeEnded //cannot save"
                             << QDir::toNativeSeparators(exportFoldersPath());
}

// Hands what the threads found to the GUI thread.
void settleFound()
{
    QList<Settled> found;
    {
        std::lock_guard<std::mutex> lock(gate().mutex);
        found.swap(gate().settled);
    }
    for (const Settled& settled : std::as_const(found)) {
        --unsettled();
        settle(settled);
    }
}

// The remembered folders one start looks in, taken one at a time by its threads.
struct Look
{
    QStringList folders; // guarded by the gate's mutex
    ScratchFiles::FolderOpener open;
};

void lookIn(const std::shared_ptr<Look>& look)
{
    for (;;) {
        QString folder;
        {
            std::lock_guard<std::mutex> lock(gate().mutex);
            if (gate().closed || look->folders.isEmpty())
                return;
            folder = look->folders.takeFirst();
        }
        const Settled settled = removeScratchIn(folder, look->open);
        std::lock_guard<std::mutex> lock(gate().mutex);
        QCoreApplication* app = QCoreApplication::instance();
        if (gate().closed || !app)
            return;
        gate().settled.append(settled);
        QMetaObject::invokeMethod(app, settleFound, Qt::QueuedConnection);
    }
}
} // namespace

QString ScratchFiles::scratchTemplate(const QString& target)
{
    return VerifiedFile::scratchTemplate(target);
}

void ScratchFiles::noteFolder(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (notedThisRun().contains(absolute))
        return;
    notedThisRun().insert(absolute);
    if (workspaceFoldersHere().contains(absolute))
        return;
    QStringList folders = readExportFolders();
    if (folders.contains(absolute))
        return;
    if (!writeExportFolders(folders << absolute))
        qWarning().noquote() << "ScratchFiles::noteFolder //cannot save"
                             << QDir::toNativeSeparators(exportFoldersPath());
}

void ScratchFiles::removeEnded()
{
    const FolderOpener open = folderOpener() ? folderOpener() : FolderOpener(openFolder);
    QStringList remembered = readExportFolders();
    remembered.removeDuplicates();
    // The workspace folders are in the data folder, which the start reads and writes anyway:
    // they are done before any window can write there.
    for (const QString& folder : workspaceFoldersHere()) {
        const Settled settled = removeScratchIn(folder, open);
        if (remembered.removeAll(folder) > 0)
            settle(settled);
    }
    if (remembered.isEmpty() || !QCoreApplication::instance())
        return;

    static bool closesWithTheApplication = false;
    if (!closesWithTheApplication) {
        qAddPostRoutine(closeGate);
        closesWithTheApplication = true;
    }
    auto look = std::make_shared<Look>();
    look->folders = remembered;
    look->open = open;
    // The threads are left to end by themselves: none is ever waited for, and one still
    // waiting for a folder at the quit is ended with the process.
    qsizetype started = 0;
    for (; started < std::min(kLookers, remembered.size()); ++started) {
        try {
            std::thread(lookIn, look).detach();
        } catch (const std::system_error& error) {
            qWarning().noquote() << "ScratchFiles::removeEnded //cannot start a thread:" << error.what();
            break;
        }
    }
    if (started > 0)
        unsettled() += int(remembered.size());
}

bool ScratchFiles::stillLooking()
{
    return unsettled() > 0;
}

void ScratchFiles::setFolderOpener(FolderOpener opener)
{
    folderOpener() = std::move(opener);
}
