#include "app/FolderOwner.h"

#include "app/ScratchFiles.h"
#include "platform/VerifiedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QtDebug>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// When the process started, in clock ticks after boot (the 22nd field of its stat line);
// 0 when no such process runs, or it has ended and waits only to be reaped (a zombie). With
// the process id it names one run of a process.
quint64 processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which stands in parentheses and may hold spaces.
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    if (fields.size() <= 19 || fields.at(0) == "Z" || fields.at(0) == "X")
        return 0;
    return fields.at(19).toULongLong();
}

// What the owner file's text (the process id and the time the process started) says of the
// run it names.
enum class Run
{
    GoesOn,
    Ended,
    Unknown, // names none, or this system cannot tell
};

// An owner file holds a line of two numbers: a longer file is none.
constexpr qint64 kOwnerMaxBytes = 64;

Run namedRun(const QByteArray& text)
{
    const QList<QByteArray> fields = text.trimmed().split(' ');
    if (fields.size() != 2)
        return Run::Unknown;
    bool pidRead = false;
    bool startRead = false;
    const qint64 pid = fields.at(0).toLongLong(&pidRead);
    const quint64 start = fields.at(1).toULongLong(&startRead);
    if (!pidRead || !startRead || pid <= 0 || pid > qint64(std::numeric_limits<pid_t>::max()))
        return Run::Unknown;
    // Where the processes cannot be looked at, no run can be told to have ended.
    if (processStart(QCoreApplication::applicationPid()) == 0)
        return Run::Unknown;
    const quint64 now = processStart(pid);
    return now != 0 && now == start ? Run::GoesOn : Run::Ended;
}

// Whether name is one the program gives a folder made with prefix: QTemporaryDir puts six
// letters in place of its template's "XXXXXX".
bool isMadeName(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    }
    return true;
}

// How long a start takes at most to make its folder and name its run in it. A folder
// without an owner file that has not changed for longer was left by a run that ended while
// it made it; a younger one may be another start's, making it right now, and is left to it.
constexpr std::chrono::seconds kMakingTime{60};

// What a look at a folder in the temporary folder found.
struct Found
{
    QString why;             // why it is not one the program can show it made, or empty
    bool inUse = false;      // its run still goes on, or a start may be making it now
    bool named = true;       // an owner file names its run (not so: a run ended as it made it)
    QList<QByteArray> files; // what it holds, to be removed, the owner file last
};

// What a folder holds, listed once.
struct Listing
{
    QString why;                  // the first entry the program does not put there, or why it cannot be listed
    bool hasOwner = false;        // the owner file is among them
    bool onlyOwnerScratch = true; // every file besides it is a scratch file of the owner file's write
    QList<QByteArray> files;      // the files besides the owner file
};

QString shownName(const QByteArray& raw)
{
    return QFile::decodeName(raw);
}

// Whether name is that of a scratch file of a write of the owner file: ".owner.deckhand~"
// and six letters or digits, all a run killed while it named itself can leave.
bool isOwnerScratch(const QString& name)
{
    static const QString start = QFileInfo(ScratchFiles::scratchTemplate(QDir::rootPath() + FolderOwner::fileName()))
                                     .fileName()
                                     .chopped(VerifiedFile::UniqueLength);
    return name.size() == start.size() + VerifiedFile::UniqueLength && name.startsWith(start) &&
           ScratchFiles::isScratchName(name);
}

// Whether time lies longer than span before now.
bool longerAgoThan(const timespec& time, std::chrono::seconds span)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - time.tv_sec > span.count() ||
           (now.tv_sec - time.tv_sec == span.count() && now.tv_nsec > time.tv_nsec);
}

// Why the entry named name in the temporary folder (encoded, its path) is not a folder the
// program can have made: not its name, not a folder (a link is none), another user's.
// Empty when it may be the program's.
QString whyNotMade(const QByteArray& encoded, const QString& name, const QString& prefix)
{
    if (!isMadeName(name, prefix))
        return QStringLiteral("not a name the program gives its folders");
    struct stat status;
    if (::lstat(encoded.constData(), &status) != 0)
        return qt_error_string(errno);
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("a link");
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("not a folder");
    if (status.st_uid != ::getuid())
        return QStringLiteral("another user's");
    return QString();
}

// Lists the folder open as dir (on fd): only this user's regular files, none a link, each
// the owner file, a scratch file of a write or a file holds takes, are the program's.
Listing listFolder(DIR* dir, int fd, const FolderOwner::Holds& holds)
{
    Listing listing;
    const QByteArray owner = QFile::encodeName(FolderOwner::fileName());
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0 && listing.why.isEmpty())
                listing.why = QStringLiteral("cannot be looked in: %1").arg(qt_error_string(errno));
            return listing;
        }
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        const QString fileName = QFile::decodeName(raw);
        struct stat file;
        const bool plain = ::fstatat(fd, raw.constData(), &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode) &&
                           file.st_uid == ::getuid();
        const bool known = raw == owner || (QFile::encodeName(fileName) == raw &&
                                            (ScratchFiles::isScratchName(fileName) || (holds && holds(fileName))));
        if (!plain || !known) {
            if (listing.why.isEmpty())
                listing.why = QStringLiteral("it holds %1, which the program does not put there").arg(shownName(raw));
            continue;
        }
        if (raw == owner) {
            listing.hasOwner = true;
        } else {
            listing.files << raw;
            listing.onlyOwnerScratch = listing.onlyOwnerScratch && isOwnerScratch(fileName);
        }
    }
}

// The text of the owner file in the folder open on fd; empty where it cannot be read or is
// longer than an owner file's.
QByteArray ownerText(int fd)
{
    QByteArray text;
    const int ownerFd =
        ::openat(fd, QFile::encodeName(FolderOwner::fileName()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (ownerFd < 0)
        return text;
    text.resize(kOwnerMaxBytes + 1);
    const ssize_t read = ::read(ownerFd, text.data(), size_t(text.size()));
    text.resize(read > 0 && read <= kOwnerMaxBytes ? qsizetype(read) : 0);
    ::close(ownerFd);
    return text;
}

// Settles a folder whose owner file names a run: the run's state decides.
void settleNamed(Found& found, int fd, const Listing& listing)
{
    switch (namedRun(ownerText(fd))) {
    case Run::GoesOn:
        found.inUse = true;
        break;
    case Run::Unknown:
        found.why = QStringLiteral("its owner file names no run");
        break;
    case Run::Ended:
        // The owner file goes last: a removal broken off leaves a folder the next start
        // still knows.
        found.files = listing.files;
        found.files << QFile::encodeName(FolderOwner::fileName());
        break;
    }
}

// Settles a folder (open on fd) without an owner file: a run killed after it made it and
// before its owner file was in place leaves it empty, or holding only the scratch file of
// that write; it goes once it has not changed for longer than a start takes to make it.
// Anything else it holds keeps it.
void settleUnnamed(Found& found, int fd, const Listing& listing)
{
    if (!listing.onlyOwnerScratch) {
        found.why = QStringLiteral("no owner file names its run");
        return;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        found.why = QStringLiteral("cannot be looked in: %1").arg(qt_error_string(errno));
        return;
    }
    if (!longerAgoThan(status.st_mtim, kMakingTime)) {
        found.inUse = true;
        return;
    }
    found.named = false;
    found.files = listing.files;
}

// Looks at the folder named name in the temporary folder (path), never through a link.
Found lookAt(const QString& path, const QString& name, const QString& prefix, const FolderOwner::Holds& holds)
{
    Found found;
    const QByteArray encoded = QFile::encodeName(path);
    found.why = whyNotMade(encoded, name, prefix);
    if (!found.why.isEmpty())
        return found;
    const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        found.why = QStringLiteral("cannot be looked in: %1").arg(qt_error_string(errno));
        return found;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        found.why = QStringLiteral("cannot be looked in: %1").arg(qt_error_string(errno));
        ::close(fd);
        return found;
    }
    const Listing listing = listFolder(dir, fd, holds);
    found.why = listing.why;
    if (found.why.isEmpty()) {
        if (listing.hasOwner)
            settleNamed(found, fd, listing);
        else
            settleUnnamed(found, fd, listing);
    }
    ::closedir(dir);
    return found;
}

// Says once in the run that the folder at path was left, and why.
void sayLeft(const QString& path, const QString& why)
{
    static std::mutex mutex;
    static QSet<QString> said;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (said.contains(path + QLatin1Char('\n') + why))
            return;
        said.insert(path + QLatin1Char('\n') + why);
    }
    qWarning().noquote() << "FolderOwner::removeEnded //left" << QDir::toNativeSeparators(path)
                         << QStringLiteral("(%1)").arg(why);
}

// Removes the folder at path that found names, each file by the name the look found it
// under, then the folder itself: what appeared in it meanwhile keeps it.
void removeFound(const QString& path, const Found& found)
{
    const QByteArray folder = QFile::encodeName(path);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool removed = fd >= 0;
    for (const QByteArray& file : found.files)
        removed = removed && ::unlinkat(fd, file.constData(), 0) == 0;
    const int error = removed ? 0 : errno;
    if (fd >= 0)
        ::close(fd);
    if (removed && ::rmdir(folder.constData()) == 0)
        qInfo().noquote() << "FolderOwner::removeEnded //removed" << QDir::toNativeSeparators(path)
                          << (found.named ? "(left by a run that ended)" : "(left by a run that ended as it made it)");
    else
        sayLeft(path, QStringLiteral("cannot be removed: %1").arg(qt_error_string(removed ? errno : error)));
}

} // namespace

QString FolderOwner::fileName()
{
    return QStringLiteral("owner");
}

bool FolderOwner::mark(const QString& folder, qint64 pid)
{
    if (pid <= 0)
        pid = QCoreApplication::applicationPid();
    return VerifiedFile::replace(QDir(folder).filePath(fileName()),
                                 QByteArray::number(pid) + ' ' + QByteArray::number(processStart(pid)) + '\n');
}

bool FolderOwner::runs(const QString& folder)
{
    QFile owner(QDir(folder).filePath(fileName()));
    if (!owner.open(QIODevice::ReadOnly))
        return false;
    return namedRun(owner.read(kOwnerMaxBytes)) == Run::GoesOn;
}

void FolderOwner::removeEnded(const QString& prefix, const Holds& holds)
{
    if (prefix.isEmpty())
        return;
    const QString temp = QDir::tempPath();
    const QStringList names = QDir(temp).entryList(
        {prefix + QLatin1Char('*')}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = temp + QLatin1Char('/') + name;
        const Found found = lookAt(path, name, prefix, holds);
        if (!found.why.isEmpty())
            sayLeft(path, found.why);
        else if (!found.inUse)
            removeFound(path, found);
    }
}
