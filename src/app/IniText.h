#pragma once

#include "app/IniTextReader.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The text of an ini file as the settings (QSettings::IniFormat) write and read it, made,
// checked and read by this program itself, so that a text is known good before it replaces a
// file: the settings report success when a full disk cut their file short, and write their
// own file only. The text is made by IniTextWriter and read by IniTextReader.
class IniText
{
public:
    // The text the settings write for values (keys "Group/Key", as the settings give them),
    // byte for byte: sections and their keys in the order the settings write keys they all
    // took as new (by name), the settings' escaping of names and values, lists, and their
    // encoded forms of other types. Made in memory; nothing is written.
    static QByteArray text(const QVariantMap& values);

    // The text of values, once it reads back as values (read in memory, as the settings read
    // a file); false with the reason in why when it does not, which leaves text untouched.
    static bool make(const QVariantMap& values, QByteArray* text, QString* why = nullptr);

    // The values the ini file open as fd holds (read whole from its start), by key as the
    // settings read them; false when it could not be read. A part that is not as an ini text
    // stands (a section's name without its ']', a line without '=', written by hand, say)
    // is passed over as the settings pass it over, and the rest is read. Nothing is written
    // for it.
    static bool read(int fd, QVariantMap* values);

    // What a read of a file at a path gave: Read, Missing or Unreadable.
    using FileRead = IniTextReader::FileRead;
    // The most a file read here may hold; a larger one cannot be read.
    static constexpr qint64 MaxFileBytes = IniTextReader::MaxFileBytes;
    // The values of the file at path, read as read() reads them; with bytes, the file's whole
    // text too. values (and bytes) are empty unless the file was read.
    static FileRead readFile(const QString& path, QVariantMap* values, QString* why = nullptr,
                             QByteArray* bytes = nullptr);
    // The value of one key of the file at path, read only as far as its line (IniTextReader).
    static FileRead readKey(const QString& path, const QString& key, QVariant* value, QString* why = nullptr);
    // The values of a text held in memory; false, with the reason in why, also when a part of
    // it is not as an ini text stands (the rest is read into values all the same).
    static bool readText(const QByteArray& text, QVariantMap* values, QString* why = nullptr);

    // Whether values read back from a text are those meant: the text holds a number or a
    // truth value as its text, a list as a list of texts.
    static bool same(const QVariantMap& meant, const QVariantMap& read);
};
