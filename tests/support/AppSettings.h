#pragma once

#include "app/AppSettingsSubject.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QVariant>

// The application settings as a test seeds and reads them: through the program's own store
// (AppSettingsSubject), never through a settings object of the test's own, which would read
// and write the file behind the store's back. Seed before the window is made; read the file
// itself only after sync(), which waits for the store's writes.
class AppSettings
{
public:
    QVariant value(const QString& key, const QVariant& fallback = QVariant()) const
    {
        return AppSettingsSubject::value(key, fallback);
    }
    bool contains(const QString& key) const { return AppSettingsSubject::contains(key); }
    QStringList allKeys() const { return AppSettingsSubject::allKeys(); }
    void setValue(const QString& key, const QVariant& value) { AppSettingsSubject::setValue(key, value); }
    void remove(const QString& key) { AppSettingsSubject::remove(key); }
    void clear() { AppSettingsSubject::remove(QString()); }
    QString fileName() const { return AppSettingsSubject::filePath(); }
    // Writes what the store holds and waits for it (bounded); true when the file holds it all.
    bool sync() { return AppSettingsSubject::saveStore(QDeadlineTimer(30000)); }
};
