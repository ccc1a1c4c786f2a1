#include "app/FolderOwner.h"

#include "app/FolderRemoval.h"
#include "app/ScratchFiles.h"
#include "app/SmallFile.h"
#include "platform/VerifiedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QtDebug>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <limits>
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

// Whether name is one the program gives a folder made with prefix: PrivateFolder, as
// earlier versions did, adds six letters.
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
    QString why;        // why it is not one the program can show it made, or empty
    bool inUse = false; // its run still goes on, or a start may be making it now
    bool named = true;  // an owner file names its run (not so: a run ended as it made it)
};

// Whether name is that of a scratch file of a write of the owner file: ".owner.deckhand~"
// and six letters or digits, all a run killed while it named itself can leave.
bool isOwnerScratch(const QString& name)
{
    return ScratchFiles::isScratchOf(name, QDir::rootPath(), FolderOwner::fileName());
}

// Whether time lies longer than span before now.
bool longerAgoThan(const timespec& time, std::chrono::seconds span)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - time.tv_sec > span.count() ||
           (now.tv_sec - time.tv_sec == span.count() && now.tv_nsec > time.tv_nsec);
}

// The text of the owner file in the folder open on fd; empty where it is not a regular file
// that can be read without waiting, or is longer than an owner file's.
QByteArray ownerText(int fd)
{
    QByteArray text;
    const int ownerFd = ::openat(fd, QFile::encodeName(FolderOwner::fileName()).constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (ownerFd < 0)
        return text;
    struct stat status;
    if (::fstat(ownerFd, &status) == 0 && S_ISREG(status.st_mode)) {
        text.resize(kOwnerMaxBytes + 1);
        const ssize_t read = ::read(ownerFd, text.data(), size_t(text.size()));
        text.resize(read > 0 && read <= kOwnerMaxBytes ? qsizetype(read) : 0);
    }
    ::close(ownerFd);
    return text;
}

// Settles a folder whose owner file names a run: the run's state decides.
void settleNamed(Found& found, int fd)
{
    switch (namedRun(ownerText(fd))) {
    case Run::GoesOn:
        found.inUse = true;
        break;
    case Run::Unknown:
        found.why = QStringLiteral("its owner file names no run");
        break;
    case Run::Ended:
        break;
    }
}

// Settles a folder (open on fd) without an owner file: a run killed after it made it and
// before its owner file was in place leaves it empty, or holding only the scratch file of
// that write; it goes once it has not changed for longer than a start takes to make it.
// Anything else it holds keeps it.
void settleUnnamed(Found& found, int fd, const QList<QByteArray>& files)
{
    for (const QByteArray& file : files) {
        if (!isOwnerScratch(QFile::decodeName(file))) {
            found.why = QStringLiteral("no owner file names its run");
            return;
        }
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
}

// Looks at the folder named name in the temporary folder, open in folder (never through a
// link): only this user's regular files, none a link, each the owner file, a scratch file of
// a write or a file holds takes, are the program's.
Found lookAt(FolderRemoval& folder, const FolderOwner::Holds& holds)
{
    Found found;
    found.why = folder.whyNot();
    if (!found.why.isEmpty())
        return found;
    FolderRemoval::Holds taken;
    taken.file = [&holds](const QString& file) {
        return file == FolderOwner::fileName() || ScratchFiles::isScratchName(file) || (holds && holds(file));
    };
    found.why = folder.list(taken);
    if (!found.why.isEmpty())
        return found;
    const QList<QByteArray> files = folder.files();
    if (files.contains(QFile::encodeName(FolderOwner::fileName())))
        settleNamed(found, folder.descriptor());
    else
        settleUnnamed(found, folder.descriptor(), files);
    return found;
}

void sayLeft(const QString& path, const QString& why)
{
    FolderRemoval::sayLeft(QStringLiteral("FolderOwner::removeEnded"), path, why);
}

// Removes the folder at path that the look found the program's, each file by the name the
// look found it under, the owner file last, then the folder itself: what appeared in it
// meanwhile keeps it.
void removeFound(const QString& path, FolderRemoval& folder, const Found& found)
{
    const QString why = folder.removeListed(QFile::encodeName(FolderOwner::fileName()));
    if (why.isEmpty())
        qInfo().noquote() << "FolderOwner::removeEnded //removed" << QDir::toNativeSeparators(path)
                          << (found.named ? "(left by a run that ended)" : "(left by a run that ended as it made it)");
    else
        sayLeft(path, why);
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
    // Read only as a regular file, without waiting, as long as an owner file is at most.
    return namedRun(SmallFile::read(QDir(folder).filePath(fileName()), kOwnerMaxBytes)) == Run::GoesOn;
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
        if (!isMadeName(name, prefix)) {
            sayLeft(path, QStringLiteral("not a name the program gives its folders"));
            continue;
        }
        FolderRemoval folder(path);
        const Found found = lookAt(folder, holds);
        if (!found.why.isEmpty())
            sayLeft(path, found.why);
        else if (!found.inUse)
            removeFound(path, folder, found);
    }
}
