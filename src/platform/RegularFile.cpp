#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What a read past the size the file had when it was opened takes at a time: a file that
// grew since, or one whose size its file system does not tell (/proc).
constexpr qint64 kPieceBytes = 64 * 1024;
} // namespace

RegularFile::RegularFile(const QString& path, qint64 maxBytes, Links links)
{
    // Not waiting for a pipe's writer, and not making a terminal the program's own.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const QByteArray name = QFile::encodeName(path);
    mFd = name.isEmpty() ? -1 : ::open(name.constData(), flags);
    if (mFd < 0) {
        const int error = name.isEmpty() ? ENOENT : errno;
        if (error == ENOENT || error == ENOTDIR)
            mStatus = Status::Missing;
        else if ((error == ELOOP && links == Links::Refuse) || error == ENXIO || error == ENODEV)
            refuse(Status::NotRegular); // a link refused, a socket, a device without its driver
        else
            fail(error);
        return;
    }
    mOwnsFd = true;
    take(maxBytes);
}

RegularFile::RegularFile(int fd, qint64 maxBytes) : mFd(fd)
{
    if (mFd < 0) {
        fail(EBADF);
        return;
    }
    take(maxBytes);
}

RegularFile::~RegularFile()
{
    if (mOwnsFd)
        ::close(mFd);
}

void RegularFile::take(qint64 maxBytes)
{
    mMaxBytes = std::max<qint64>(maxBytes, 0);
    // What was opened is what is looked at: the name may stand for something else by now.
    struct stat status
    {};
    if (::fstat(mFd, &status) != 0) {
        fail(errno);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(Status::NotRegular);
        return;
    }
    mStatus = Status::Readable;
    if (status.st_size <= mMaxBytes) {
        mSize = qint64(status.st_size);
        mMode = unsigned(status.st_mode);
        return;
    }
    // Too large to be read; its first byte is asked for all the same, so that the file
    // system itself answers, and none is kept.
    char first = 0;
    readInto(&first, 1);
    if (mStatus == Status::Readable)
        refuse(Status::TooLarge);
}

void RegularFile::fail(int error)
{
    mStatus = Status::Failed;
    mError = error;
    mWhy = qt_error_string(error);
}

void RegularFile::refuse(Status status)
{
    mStatus = status;
    mError = 0;
    mWhy = status == Status::TooLarge ? QStringLiteral("larger than %1 bytes").arg(mMaxBytes)
                                      : QStringLiteral("not a regular file");
}

// Reads at most want bytes from where the reading stands, again when a signal interrupts
// it, and never more than one byte past the bound: the number read, 0 at the end or once the
// file cannot be read.
qint64 RegularFile::readInto(char* into, qint64 want)
{
    want = std::min(want, mMaxBytes + 1 - mOffset);
    if (mStatus != Status::Readable || mAtEnd || want <= 0)
        return 0;
    ssize_t got = 0;
    do
        got = ::pread(mFd, into, size_t(want), off_t(mOffset));
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        fail(errno);
        return 0;
    }
    if (got == 0) {
        mAtEnd = true;
        return 0;
    }
    mOffset += got;
    if (mOffset > mMaxBytes) {
        refuse(Status::TooLarge);
        return 0;
    }
    return got;
}

qint64 RegularFile::readOn(QByteArray* bytes, qint64 most)
{
    const qint64 want = std::min(most, mMaxBytes + 1 - mOffset);
    if (mStatus != Status::Readable || mAtEnd || want <= 0)
        return 0;
    const qsizetype before = bytes->size();
    bytes->resize(before + qsizetype(want));
    const qint64 got = readInto(bytes->data() + before, want);
    bytes->resize(before + qsizetype(got));
    return got;
}

bool RegularFile::readRest(QByteArray* bytes)
{
    while (mStatus == Status::Readable && !mAtEnd) {
        if (mOffset < mSize) {
            // What the file held when it was opened, in one piece, and a byte more that
            // tells a file that grew since.
            readOn(bytes, mSize - mOffset + 1);
        } else {
            char piece[kPieceBytes];
            const qint64 got = readInto(piece, kPieceBytes);
            bytes->append(piece, qsizetype(got));
        }
    }
    return mStatus == Status::Readable;
}

RegularFile::Status RegularFile::read(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* why,
                                      Links links)
{
    bytes->clear();
    RegularFile file(path, maxBytes, links);
    if (!file.readRest(bytes))
        bytes->clear();
    if (why)
        *why = file.why();
    return file.status();
}
