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

// What a look at a folder in the temporary folder found.
struct Found
{
    QString why;              // why it is not one the program can show it made, or empty
    bool goesOn = false;      // its run still goes on
    QList<QByteArray> files;  // what it holds, the owner file last
};

QString shownName(const QByteArray& raw)
{
    return QFile::decodeName(raw);
}

// Looks at the folder named name in the temporary folder (path), never through a link.
Found lookAt(const QString& path, const QString& name, const QString& prefix, const FolderOwner::Holds& holds)
{
    Found found;
    if (!isMadeName(name, prefix)) {
        found.why = QStringLiteral("not a name the program gives its folders");
        return found;
    }
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status;
    if (::lstat(encoded.constData(), &status) != 0) {
        found.why = qt_error_string(errno);
        return found;
    }
    if (S_ISLNK(status.st_mode)) {
        found.why = QStringLiteral("a link");
        return found;
    }
    if (!S_ISDIR(status.st_mode)) {
        found.why = QStringLiteral("not a folder");
        return found;
    }
    if (status.st_uid != ::getuid()) {
        found.why = QStringLiteral("another user's");
        return found;
    }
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
    const QByteArray owner = QFile::encodeName(FolderOwner::fileName());
    bool hasOwner = false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0 && found.why.isEmpty())
                found.why = QStringLiteral("cannot be looked in: %1").arg(qt_error_string(errno));
            break;
        }
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        const QString fileName = QFile::decodeName(raw);
        struct stat file;
        const bool plain = ::fstatat(fd, raw.constData(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
                           S_ISREG(file.st_mode) && file.st_uid == ::getuid();
        const bool known = raw == owner || (QFile::encodeName(fileName) == raw &&
                                            (ScratchFiles::isScratchName(fileName) || (holds && holds(fileName))));
        if (!plain || !known) {
            if (found.why.isEmpty())
                found.why = QStringLiteral("it holds %1, which the program does not put there").arg(shownName(raw));
            continue;
        }
        if (raw == owner)
            hasOwner = true;
        else
            found.files << raw;
    }
    if (found.why.isEmpty() && !hasOwner)
        found.why = QStringLiteral("no owner file names its run");
    if (found.why.isEmpty()) {
        QByteArray text;
        const int ownerFd = ::openat(fd, owner.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (ownerFd >= 0) {
            text.resize(kOwnerMaxBytes + 1);
            const ssize_t read = ::read(ownerFd, text.data(), size_t(text.size()));
            text.resize(read > 0 && read <= kOwnerMaxBytes ? qsizetype(read) : 0);
            ::close(ownerFd);
        }
        switch (namedRun(text)) {
        case Run::GoesOn:
            found.goesOn = true;
            break;
        case Run::Unknown:
            found.why = QStringLiteral("its owner file names no run");
            break;
        case Run::Ended:
            // The owner file goes last: a removal broken off leaves a folder the next start
            // still knows.
            found.files << owner;
            break;
        }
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
    const QStringList names = QDir(temp).entryList({prefix + QLatin1Char('*')},
                                                   QDir::AllEntries | QDir::System | QDir::Hidden |
                                                       QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = temp + QLatin1Char('/') + name;
        const Found found = lookAt(path, name, prefix, holds);
        if (!found.why.isEmpty()) {
            sayLeft(path, found.why);
            continue;
        }
        if (found.goesOn)
            continue;
        const QByteArray folder = QFile::encodeName(path);
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        bool removed = fd >= 0;
        for (const QByteArray& file : found.files)
            removed = removed && ::unlinkat(fd, file.constData(), 0) == 0;
        const int error = removed ? 0 : errno;
        if (fd >= 0)
            ::close(fd);
        // What appeared meanwhile keeps the folder.
        if (removed && ::rmdir(folder.constData()) == 0)
            qInfo().noquote() << "FolderOwner::removeEnded //removed" << QDir::toNativeSeparators(path)
                              << "(left by a run that ended)";
        else
            sayLeft(path, QStringLiteral("cannot be removed: %1").arg(qt_error_string(removed ? errno : error)));
    }
}
