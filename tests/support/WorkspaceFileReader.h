#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// What a settings file (a workspace, the application settings) holds on disk, read at
// construction: the one reader of the tests. A QSettings object on the same path would not
// do: the settings objects of one process share one cache per file, so it also sees values
// another object has set but not yet written. The bytes are read from the file and parsed
// from a private copy under a path no other settings object uses, made in the temporary
// folder or, where a test has made that unusable, beside the test's own files.
class WorkspaceFileReader
{
public:
    explicit WorkspaceFileReader(const QString& path);

    // Whether the file existed and could be read and parsed.
    bool isValid() const { return mValid; }
    // Whether the file existed (a file that exists may still not be readable).
    bool exists() const { return mExists; }
    // The file's bytes as read.
    QByteArray bytes() const { return mBytes; }
    // The keys ("Group/Key"), sorted.
    QStringList keys() const;
    bool contains(const QString& key) const { return mValues.contains(key); }
    QVariant value(const QString& key) const { return mValues.value(key); }
    // Every key with its value.
    QVariantMap values() const;

private:
    bool mValid = false;
    bool mExists = false;
    QByteArray mBytes;
    QHash<QString, QVariant> mValues;
};
