#include "app/IniText.h"

#include "platform/VerifiedFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
bool sameIniValue(const QVariant& meant, const QVariant& read)
{
    if (meant == read)
        return true;
    const int type = meant.typeId();
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList || read.typeId() == QMetaType::QStringList)
        return meant.toStringList() == read.toStringList();
    if (type == QMetaType::QByteArray)
        return meant.toByteArray() == read.toByteArray();
    return meant.toString() == read.toString();
}
} // namespace

bool IniText::make(const QVariantMap& values, const QString& beside, QByteArray* text)
{
    QTemporaryFile scratch(VerifiedFile::scratchTemplate(beside));
    if (!scratch.open())
        return false;
    scratch.close();
    {
        QSettings settings(scratch.fileName(), QSettings::IniFormat);
        settings.clear();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile in(scratch.fileName());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray made = in.readAll();
    QVariantMap back;
    if (in.error() != QFileDevice::NoError || !read(in.handle(), &back) || !same(values, back))
        return false;
    *text = made;
    return true;
}

bool IniText::read(int fd, QVariantMap* values)
{
    values->clear();
    // The settings read files by name: the open file is read through a name of its
    // descriptor's, here a copy of it. Settings objects share what they read of a name while
    // its size and time of change stay the same, so the copies take turns over many numbers:
    // a name comes back only long after the file it last named was read.
    static std::atomic<int> turn{0};
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 64 + (turn++ % 512));
    if (copy < 0)
        copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    bool ok = false;
    {
        QSettings settings(QStringLiteral("/proc/self/fd/%1").arg(copy), QSettings::IniFormat);
        ok = settings.status() == QSettings::NoError;
        const QStringList keys = settings.allKeys();
        for (const QString& key : keys)
            values->insert(key, settings.value(key));
    }
    ::close(copy);
    return ok;
}

bool IniText::readFile(const QString& path, QVariantMap* values)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool ok = read(fd, values);
    ::close(fd);
    return ok;
}

bool IniText::same(const QVariantMap& meant, const QVariantMap& read)
{
    if (meant.size() != read.size())
        return false;
    for (auto it = meant.cbegin(); it != meant.cend(); ++it) {
        const auto found = read.constFind(it.key());
        if (found == read.cend() || !sameIniValue(it.value(), found.value()))
            return false;
    }
    return true;
}
