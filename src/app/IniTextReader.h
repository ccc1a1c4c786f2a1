#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariantMap>

// Reads ini texts and files as the settings (QSettings::IniFormat) read them: the values by
// key as the settings give them ("Group/Key"). Nothing is ever written.
class IniTextReader
{
public:
    // The most a settings or workspace file (a working copy, a file to import) may hold to be
    // read: far more than the program ever writes into one. A larger file is one that cannot
    // be read.
    static constexpr qint64 MaxFileBytes = qint64(64) * 1024 * 1024;

    // The values the ini file open as fd holds (read whole from its start); false when it
    // could not be read (not a regular file, larger than MaxFileBytes, a read failed). A part
    // that is not as an ini text stands (a section's name without its ']', a line without '=',
    // written by hand, say) is passed over as the settings pass it over, and the rest is read.
    static bool read(int fd, QVariantMap* values);

    // What a read of a file at a path gave.
    enum class FileRead
    {
        Read,       // the file was read whole: values holds what it holds
        Missing,    // there is no file at the path (nor a folder holding it)
        Unreadable, // something is there that could not be read whole (no right to read it,
                    // an error of the disk, a folder, a pipe or a device in the file's place,
                    // a file larger than MaxFileBytes): why says what
    };
    // The values of the file at path (through a link), read as read() reads them, opened
    // without waiting (RegularFile); with bytes, the file's whole text too. values (and bytes)
    // are empty unless the file was read.
    static FileRead readFile(const QString& path, QVariantMap* values, QString* why = nullptr,
                             QByteArray* bytes = nullptr);

    // The value of one key ("Group/Key") of the file at path, read as readFile reads it but
    // only as far as needed: from its start, in pieces, until the key's line is read whole
    // (or the file's end). Read with value invalid where the file does not hold the key. A
    // key written twice (by hand) gives the value that comes first.
    static FileRead readKey(const QString& path, const QString& key, QVariant* value, QString* why = nullptr);

    // The values of a text held in memory; false, with the reason in why, also when a part of
    // it is not as an ini text stands (the rest is read into values all the same).
    static bool readText(QByteArrayView text, QVariantMap* values, QString* why = nullptr);
};
