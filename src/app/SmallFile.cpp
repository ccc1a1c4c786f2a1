#include "app/SmallFile.h"

#include "platform/VerifiedFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray SmallFile::read(const QString& path, qint64 maxBytes, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return QByteArray();
    };
    if (why)
        why->clear();
    // Neither through a link nor waiting for a pipe's writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return QByteArray();
        return fail(errno == ELOOP ? QStringLiteral("not a regular file") : qt_error_string(errno));
    }
    struct stat status;
    QByteArray content;
    QString reason;
    if (::fstat(fd, &status) != 0) {
        reason = qt_error_string(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reason = QStringLiteral("not a regular file");
    } else if (status.st_size > maxBytes) {
        reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
    } else {
        // One byte more than the bound tells a file that grew meanwhile.
        content.resize(qsizetype(maxBytes) + 1);
        qsizetype size = 0;
        while (size < content.size()) {
            const ssize_t got = ::read(fd, content.data() + size, size_t(content.size() - size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                reason = qt_error_string(errno);
                break;
            }
            if (got == 0)
                break;
            size += got;
        }
        if (reason.isEmpty() && size > maxBytes)
            reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        content.truncate(size);
    }
    ::close(fd);
    return reason.isEmpty() ? content : fail(reason);
}

bool SmallFile::write(const QString& path, const QByteArray& content)
{
    // A link would be written through, and a pipe or a device would take the content and
    // keep nothing: the file takes their place.
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode))
        ::unlink(QFile::encodeName(path).constData());
    return VerifiedFile::replace(path, content);
}
