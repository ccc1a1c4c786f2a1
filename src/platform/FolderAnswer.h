#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// Whether folders answer, and what files hold, asked without waiting on them. A folder on a share that has
// stopped answering (a network or FUSE mount whose server is gone) holds whatever looks at
// it in the kernel, where no signal ends the wait and a killed process stays until the share
// answers. So each folder is looked at, and each file read, by a worker thread (LookWorkers:
// kept from one look to the next, a new one started while every other is out), and the caller
// waits for the answers on a condition, at most for a bound. A look that does not return is
// never waited for again: its worker ends when the share answers, or with the process, and
// touches nothing but what it holds itself.
class FolderAnswer
{
public:
    enum Answer
    {
        Folder,    // a folder, and it answered
        NotFolder, // it answered: missing, or not a folder
        NoAnswer,  // no answer within the bound
    };

    // How long a file dialog waits for the folders it would look at.
    static constexpr std::chrono::milliseconds DialogBound{1500};
    // How long a look at a path the user typed or chose (readFile with a limit of 0, or ask)
    // is waited for, and how long a read of such a file whole.
    static constexpr std::chrono::milliseconds LookBound{1500};
    static constexpr std::chrono::milliseconds ReadBound{3000};

    // What a read of a file gave.
    struct FileRead
    {
        enum Status
        {
            Whole,      // a file, and it answered: bytes holds all of it
            TooLarge,   // a file, and it answered, but it holds more than the limit: no bytes
            Unreadable, // a file that answered, but could not be opened or read: error says why
            NotFile,    // it answered: missing, or not a regular file (error then says so)
            NoAnswer,   // no answer within the bound
        };
        Status status = NoAnswer;
        QByteArray bytes;
        QString error;
        // The file's path with every link resolved, when it is a file.
        QString canonicalPath;

        // Whether the path names a regular file that answered (it may still be unreadable).
        bool isFile() const { return status == Whole || status == TooLarge || status == Unreadable; }
    };

    // Looks at every folder at once and waits at most bound for all of them together; an
    // answer per folder, in order. A folder whose earlier look has not returned yet is not
    // looked at again (no thread piles up behind a share that has gone): it does not answer.
    static QList<Answer> ask(const QStringList& folders, std::chrono::milliseconds bound);

    // The look itself, made on a worker thread: true when folder names a folder. The default
    // takes its status, then opens it and reads its first names, so that a share whose
    // attributes the kernel still holds but whose server has gone does not pass. Tests
    // replace it by one that waits until they release it; an empty one restores the default.
    using Look = std::function<bool(const QString& folder)>;
    static void setLook(Look look);

    // Reads a regular file whole, at most limit bytes of it, on a worker thread, and waits
    // at most bound for it, as ask does for a folder (a file whose earlier read has not
    // returned is not read again: it does not answer). Only a regular file is read
    // (RegularFile): a named pipe or a device could block or never end. With a limit of 0 it
    // is a look at the file: it is opened and its first byte read, so that the file system
    // itself answers, and none is kept.
    static FileRead readFile(const QString& file, qint64 limit, std::chrono::milliseconds bound);

    // The read itself, made on a worker thread. The default is readHere; tests replace it by
    // one that waits until they release it; an empty one restores the default.
    using Read = std::function<FileRead(const QString& file, qint64 limit)>;
    static void setRead(Read read);
    // The program's own read, made on the calling thread.
    static FileRead readHere(const QString& file, qint64 limit);
};
