#include "app/IniText.h"

#include "platform/VerifiedFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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
    if (in.error() != QFileDevice::NoError)
        return false;
    QVariantMap back;
    if (!read(made, &back) || !same(values, back))
        return false;
    *text = made;
    return true;
}

bool IniText::read(const QByteArray& text, QVariantMap* values)
{
    values->clear();
    // The settings read only files: the text is given one in memory, seen through its
    // descriptor's name. Settings objects share what they read of a name while its size and
    // time of change stay the same, so each such file gets a time of its own.
    static qint64 generation = 0;
    const int fd = ::memfd_create("deckhand-ini", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    // In memory, not on a disk: written with write(2) itself.
    bool ok = true;
    for (qsizetype done = 0; ok && done < text.size();) {
        const ssize_t wrote = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        ok = wrote > 0;
        done += wrote > 0 ? wrote : 0;
    }
    const timespec times[2] = {{++generation, 0}, {generation, 0}};
    ok = ok && ::futimens(fd, times) == 0;
    if (ok) {
        QSettings settings(QStringLiteral("/proc/self/fd/%1").arg(fd), QSettings::IniFormat);
        ok = settings.status() == QSettings::NoError;
        const QStringList keys = settings.allKeys();
        for (const QString& key : keys)
            values->insert(key, settings.value(key));
    }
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
