#pragma once

#include <QByteArray>
#include <QString>

// A small file the program keeps for itself (a record, a list). It is read only where a
// regular file of bounded size stands under its name (RegularFile, links refused): a link, a
// pipe, a device or a file larger than the bound reads as nothing, and no read waits for a
// writer. It is replaced whole (VerifiedFile: a write that fails leaves the old file as it
// was), and whatever else stood under its name is replaced by a regular file.
class SmallFile
{
public:
    // The content of the file at path. Empty when nothing is there; empty too, with the
    // reason in why, when something other than a regular file of at most maxBytes stands
    // there or it cannot be read.
    static QByteArray read(const QString& path, qint64 maxBytes, QString* why = nullptr);

    // Replaces the file at path with content; false when it could not be written.
    static bool write(const QString& path, const QByteArray& content);
};
