#pragma once

// A file that is there but cannot be read, each way the program meets one: no right to read
// it, a disk that answers its reads with an error, a pipe in its place, a file larger than a
// kept file may be. For the test programs that link support/preload/SignalAtCall.c.
#include "support/TestUser.h"
#include "support/preload/ReadFailure.h"

#include "app/IniText.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Makes a file unreadable one way for as long as it lives: its mode 0200 (it may be written,
// not read), every read of it failing with an I/O error at the system call, a named pipe in
// its place (the file kept aside meanwhile), or the file grown past the most a kept file may
// hold (sparse: the disk holds nothing more). The file comes back as it was only where what
// was put there is still there: one the program replaced stays for the test to see.
class UnreadableFile
{
public:
    UnreadableFile(const QString& path, const QString& cause) : mPath(path), mCause(cause)
    {
        const QByteArray name = QFile::encodeName(mPath);
        if (mCause == QLatin1String("mode")) {
            ::chmod(name.constData(), 0200);
        } else if (mCause == QLatin1String("pipe")) {
            if (::rename(name.constData(), QFile::encodeName(aside()).constData()) != 0 ||
                ::mkfifo(name.constData(), 0600) != 0)
                qFatal("no pipe in place of %s", name.constData());
        } else if (mCause == QLatin1String("large")) {
            mSize = QFileInfo(mPath).size();
            if (::truncate(name.constData(), IniText::MaxFileBytes + 1) != 0)
                qFatal("%s not grown", name.constData());
        } else {
            deckhand_fail_reads_below(QFile::encodeName(QFileInfo(mPath).canonicalFilePath()).constData(), EIO);
        }
    }
    ~UnreadableFile()
    {
        const QByteArray name = QFile::encodeName(mPath);
        struct stat status
        {};
        const bool found = ::lstat(name.constData(), &status) == 0;
        if (mCause == QLatin1String("mode")) {
            ::chmod(name.constData(), 0600);
        } else if (mCause == QLatin1String("pipe")) {
            if (found && S_ISFIFO(status.st_mode) && ::unlink(name.constData()) == 0)
                ::rename(QFile::encodeName(aside()).constData(), name.constData());
        } else if (mCause == QLatin1String("large")) {
            if (found && S_ISREG(status.st_mode) && status.st_size == IniText::MaxFileBytes + 1)
                ::truncate(name.constData(), mSize);
        } else {
            deckhand_fail_reads_below(nullptr, 0);
        }
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // Each way a file is made unreadable: its row's name and its cause.
    static QList<std::pair<QString, QString>> causes()
    {
        return {{QStringLiteral("mode 0200"), QStringLiteral("mode")},
                {QStringLiteral("a read error"), QStringLiteral("error")},
                {QStringLiteral("a pipe in its place"), QStringLiteral("pipe")},
                {QStringLiteral("larger than a kept file may be"), QStringLiteral("large")}};
    }

    // A mode keeps root out of nothing: those rows run where the suite runs as a user.
    static bool causeHolds(const QString& cause)
    {
        return cause != QLatin1String("mode") || TestUser::permissionsHold();
    }

    // The bytes of the file at path, read past a mode that keeps the user from reading it
    // (reads made to fail are over by the time a test reads the file); "<unreadable>" where
    // it cannot be read all the same.
    static QByteArray readPast(const QString& path)
    {
        struct stat status
        {};
        const QByteArray name = QFile::encodeName(path);
        const bool locked = ::stat(name.constData(), &status) == 0 && (status.st_mode & S_IRUSR) == 0;
        if (locked)
            ::chmod(name.constData(), status.st_mode | S_IRUSR);
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        if (locked)
            ::chmod(name.constData(), status.st_mode);
        return bytes;
    }

private:
    QString aside() const { return mPath + QStringLiteral(".aside"); }

    QString mPath;
    QString mCause;
    qint64 mSize = 0;
};
