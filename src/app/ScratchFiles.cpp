#include "app/ScratchFiles.h"

#include "app/SmallFile.h"
#include "app/WorkspaceHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QtDebug>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// In the workspace home: the folders outside the workspace folders that staged writes went
// to (exports), for the next start to look in.
const QString kExportFoldersFile = QStringLiteral("Workspace-export-folders.json");
constexpr qint64 kExportFoldersMaxBytes = 1024 * 1024;
const QString kScratchLockSuffix = QStringLiteral(".lock");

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

// Whether name is a scratch file's: "." + a workspace's or an export's file name + "." + six
// letters or digits.
bool isScratchName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return false;
    const QString target = match.captured(1);
    return WorkspaceHome::isWorkspaceFile(target) || WorkspaceHome::isExportFile(target);
}

// The name of the scratch file that name is, or belongs to (its lock, or the temporary file
// the settings write it through: its name and six more letters or digits); empty when it is
// none of these.
QString scratchOf(const QString& name)
{
    if (isScratchName(name))
        return name;
    if (name.endsWith(kScratchLockSuffix) && isScratchName(name.chopped(kScratchLockSuffix.size())))
        return name.chopped(kScratchLockSuffix.size());
    static const QRegularExpression behind(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = behind.match(name);
    if (match.hasMatch() && isScratchName(match.captured(1)))
        return match.captured(1);
    return QString();
}

// What stands under a name in a folder, never through a link.
struct ScratchEntry
{
    bool exists = false;
    bool ours = false; // a regular file of this user
    timespec modified{};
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
    return entry;
}

// Whether the lock names a process that may still write beside it: one that runs here, or
// any on another computer. A lock that names none holds nothing.
bool lockIsHeld(int folder, const QByteArray& name)
{
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    char buffer[1024];
    const ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (size <= 0)
        return false;
    // The process id, the program's name and the computer's, a line each.
    const QList<QByteArray> lines = QByteArray(buffer, int(size)).split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    const QString host = QString::fromUtf8(lines.value(2).trimmed());
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    if (!ok || pid <= 0 || pid > 0x7fffffff)
        return false;
    // Another user's process answers too, refusing the signal.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Removes the scratch files of ended runs in folder; true when it holds some still in use.
bool removeScratchIn(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    // Each scratch file by its name, with the names that belong to it other than its lock
    // (the settings' temporary files).
    QMap<QString, QList<QByteArray>> scratchFiles;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (!raw.isValidUtf8())
            continue;
        const QString name = QString::fromUtf8(raw);
        const QString scratch = scratchOf(name);
        if (scratch.isEmpty())
            continue;
        QList<QByteArray>& behind = scratchFiles[scratch];
        if (name != scratch && name != scratch + kScratchLockSuffix)
            behind.append(raw);
    }
    bool inUse = false;
    for (auto it = scratchFiles.cbegin(); it != scratchFiles.cend(); ++it) {
        const QByteArray scratch = it.key().toUtf8();
        const QByteArray lock = scratch + kScratchLockSuffix.toUtf8();
        const ScratchEntry lockEntry = lookAt(fd, lock);
        // A lock that cannot be read as this user's own says nothing, and so keeps them all.
        if (lockEntry.exists && (!lockEntry.ours || lockIsHeld(fd, lock))) {
            inUse = true;
            continue;
        }
        QList<QByteArray> names{scratch, lock};
        names += it.value();
        for (const QByteArray& name : std::as_const(names)) {
            const ScratchEntry entry = lookAt(fd, name);
            if (!entry.exists || !entry.ours)
                continue;
            if (!earlier(entry.modified, gRunStart)) {
                inUse = true;
                continue;
            }
            const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name);
            if (::unlinkat(fd, name.constData(), 0) == 0)
                qInfo().noquote() << "ScratchFiles::removeEnded //removed" << QDir::toNativeSeparators(path)
                                  << "(left by a write that was broken off)";
        }
    }
    ::closedir(dir);
    return inUse;
}
} // namespace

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
    const QStringList remembered = readExportFolders();
    QStringList folders = workspaceFoldersHere() + remembered;
    folders.removeDuplicates();
    // A folder stays remembered while something in it may still be in use, and while this
    // run writes there.
    QSet<QString> stay;
    for (const QString& folder : std::as_const(folders))
        if (removeScratchIn(folder) && remembered.contains(folder))
            stay.insert(folder);
    for (const QString& folder : std::as_const(notedThisRun()))
        if (remembered.contains(folder))
            stay.insert(folder);
    if (stay.size() != QSet<QString>(remembered.cbegin(), remembered.cend()).size() &&
        !writeExportFolders(QStringList(stay.cbegin(), stay.cend())))
        qWarning().noquote() << "ScratchFiles::removeEnded //cannot save"
                             << QDir::toNativeSeparators(exportFoldersPath());
}
