#include "app/FolderOwner.h"

#include "platform/VerifiedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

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
    const QList<QByteArray> fields = owner.read(64).trimmed().split(' ');
    if (fields.size() != 2)
        return false;
    const quint64 start = processStart(fields.at(0).toLongLong());
    return start != 0 && start == fields.at(1).toULongLong();
}

void FolderOwner::removeEnded(const QString& prefix)
{
    if (prefix.isEmpty())
        return;
    const QFileInfoList folders =
        QDir(QDir::tempPath())
            .entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        if (folder.isSymLink() || folder.ownerId() != uint(::getuid()))
            continue;
        if (!runs(folder.filePath()))
            QDir(folder.filePath()).removeRecursively();
    }
}
