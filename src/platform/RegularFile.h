#pragma once

#include <QByteArray>
#include <QString>

// The one way the program reads a file it keeps (the settings, a workspace, a record, a file
// to import, a firmware image): opened without waiting (a named pipe with no writer does not
// hold the open, and a terminal does not become the program's), taken only where the open
// file is a regular one, and read up to a bound. Anything else is a file that cannot be read,
// with its reason: a pipe, a device, a socket or a folder ("not a regular file"), a file
// larger than the bound ("larger than N bytes", told from its size before anything is read
// into memory, or once it grew past the bound while it was read), and a file that could not
// be opened or read (the system's reason). Nothing at the path is told apart from all of
// these. A file is read whole at once (read, readRest) or piece by piece (readOn), for a
// reader that stops once it has what it needs.
class RegularFile
{
public:
    // Whether a link at the path is followed to the file it names, or refused as not a
    // regular file (a record the program keeps for itself is never a link).
    enum class Links
    {
        Follow,
        Refuse,
    };

    enum class Status
    {
        Readable,   // a regular file within the bound, and every read so far answered
        Missing,    // nothing at the path, nor a folder holding it
        NotRegular, // a pipe, a device, a socket, a folder, or a link where links are refused
        TooLarge,   // larger than the bound when opened, or grown past it since
        Failed,     // it could not be opened or read: error() and why() say why
    };

    // Opens the file at path, checks what it is, and where it is larger than maxBytes reads
    // its first byte all the same (so that the file system itself answers, and a file that
    // cannot be read is told as such rather than as too large), keeping none.
    RegularFile(const QString& path, qint64 maxBytes, Links links = Links::Follow);
    // Takes a file already open as fd, which it leaves open, and reads it from its start
    // wherever the descriptor stands, with the same checks.
    RegularFile(int fd, qint64 maxBytes);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status status() const { return mStatus; }
    // A file is there, but it cannot be read (NotRegular, TooLarge or Failed).
    bool cannotBeRead() const { return mStatus != Status::Readable && mStatus != Status::Missing; }
    // Why it cannot be read; empty while it can, and when nothing is there.
    QString why() const { return mWhy; }
    // The system's error number of a file that Failed, else 0.
    int error() const { return mError; }
    // The file's size and its mode (type and permission bits) when it was opened (0 unless
    // it was taken as Readable).
    qint64 size() const { return mSize; }
    unsigned mode() const { return mMode; }
    // Whether its end was reached: a read found nothing more.
    bool atEnd() const { return mAtEnd; }

    // Appends the file's next bytes, at most `most` of them, to bytes: the number appended.
    // 0 at the end of the file, and once it cannot be read (status() then says why, and
    // nothing of that read is appended).
    qint64 readOn(QByteArray* bytes, qint64 most);
    // Appends the rest of the file to bytes; false where it cannot be read whole within the
    // bound (what was appended then is no file's content).
    bool readRest(QByteArray* bytes);

    // The whole of the file at path, at most maxBytes: its status, its content in bytes
    // (emptied first, and left empty unless it was read whole) and, where it cannot be read,
    // why.
    static Status read(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* why = nullptr,
                       Links links = Links::Follow);

private:
    void take(qint64 maxBytes);
    void fail(int error);
    void refuse(Status status);
    qint64 readInto(char* into, qint64 want);

    int mFd = -1;
    bool mOwnsFd = false;
    qint64 mMaxBytes = 0;
    qint64 mSize = 0;
    unsigned mMode = 0;
    qint64 mOffset = 0;
    bool mAtEnd = false;
    Status mStatus = Status::Missing;
    int mError = 0;
    QString mWhy;
};
