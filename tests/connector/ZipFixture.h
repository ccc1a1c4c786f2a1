#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QString>

#include <sys/stat.h>
#include <zip.h>

// Builds zip packages for the tests with libzip, entry by entry, exactly as given (unsafe
// names and links included).
struct ZipEntry
{
    QString name;
    QByteArray data;
    bool link = false; // a symbolic link whose target is data
};
Q_DECLARE_METATYPE(ZipEntry)

inline bool writeZip(const QString& path, const QList<ZipEntry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry& entry : entries) {
        // libzip copies nothing until zip_close: the bytes are duplicated for it to free. It
        // never frees an empty buffer, so an empty entry gets none.
        void* copy = nullptr;
        if (!entry.data.isEmpty()) {
            copy = malloc(size_t(entry.data.size()));
            memcpy(copy, entry.data.constData(), size_t(entry.data.size()));
        }
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(entry.data.size()), copy ? 1 : 0);
        if (!source) {
            free(copy);
            zip_discard(archive);
            return false;
        }
        const QByteArray name = entry.name.toUtf8();
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        if (entry.link && zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                           zip_uint32_t(S_IFLNK | 0777) << 16) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive); // a failed close leaves the archive open
        return false;
    }
    return true;
}
