#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <sys/prctl.h>

// What this process has read so far through read calls, all its threads together (the
// kernel's count, /proc/self/io), or -1 where it cannot be told: a test takes it before and
// after a step to see how much of a file that step read.
inline qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    // A process that left root (TestUser) is no longer dumpable, which gives its files below
    // /proc to root: dumpable again, they are its own.
    if (!io.open(QIODevice::ReadOnly) && (::prctl(PR_SET_DUMPABLE, 1) != 0 || !io.open(QIODevice::ReadOnly)))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}
