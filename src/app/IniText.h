#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The text of an ini file as the settings (QSettings::IniFormat) write and read it, made and
// read in memory, so that a text can be checked before it replaces a file: the settings
// report success when a full disk cut their file short.
class IniText
{
public:
    // The text the settings write for values (keys "Group/Key"). It is written through a
    // scratch file beside `beside` (VerifiedFile::scratchTemplate), read back and compared
    // with values; false when it could not be made whole.
    static bool make(const QVariantMap& values, const QString& beside, QByteArray* text);

    // The values the ini file open as fd holds (read from its start), as the settings read
    // them; false when it could not be read. Nothing is written for it.
    static bool read(int fd, QVariantMap* values);
    // The same of the file at path.
    static bool readFile(const QString& path, QVariantMap* values);

    // Whether values read back from a text are those meant: the text holds a number or a
    // truth value as its text, a list as a list of texts.
    static bool same(const QVariantMap& meant, const QVariantMap& read);
};
