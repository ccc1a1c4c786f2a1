#include "app/SmallFile.h"

#include "platform/RegularFile.h"
#include "platform/VerifiedFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QByteArray SmallFile::read(const QString& path, qint64 maxBytes, QString* why)
{
    // Never through a link, nor waiting for a pipe's writer.
    QByteArray content;
    RegularFile::read(path, maxBytes, &content, why, RegularFile::Links::Refuse);
    return content;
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
