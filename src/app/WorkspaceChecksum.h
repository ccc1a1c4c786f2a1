#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The checksum an exported workspace carries in its group "ExportCheckSum": the lower-case
// SHA-256 digest of a text made of every other value, so that an import can tell a file
// changed since its export.
class WorkspaceChecksum
{
public:
    // The text the checksum is taken over: "Group/Key=value" lines, by group and then by key,
    // keys outside every group first; keys below a group's own keys and the checksum itself
    // are left out.
    static QByteArray text(const QVariantMap& values);
    // The same of the values of the ini file at path; a null array when it cannot be read or
    // is not there.
    static QByteArray textOfFile(const QString& path);
    static QString digest(const QByteArray& text);
    // The checksum of the ini file at path; a null string when it cannot be read or is not
    // there.
    static QString ofFile(const QString& path);

    // Puts the checksum of the other values into values, in place of any there.
    static void add(QVariantMap* values);
    // Takes every value of the checksum's group out of values.
    static void drop(QVariantMap* values);
    // Whether values hold a checksum, and it is that of their other values.
    static bool matches(const QVariantMap& values);
};
