#pragma once

#include <QObject>
#include <QString>

// Registers the program to start when the user logs on. On this platform that is an
// XDG autostart entry in the user's configuration folder ($XDG_CONFIG_HOME/autostart).
class AutoStartManager : public QObject
{
    Q_OBJECT

public:
    static AutoStartManager& instance();

    // true writes (or replaces) the entry for the running executable; false removes it. An
    // entry that could not be written (a full disk) is logged and written again with the
    // next write of the settings that succeeds, the last one at the end of the run included.
    // In a run on the default settings because the settings file could not be read
    // (AppSettingsSubject::readFailure), the entry is neither written nor removed (logged once).
    void setAutoStart(bool on);

    // Where the entry lives, and the Exec value for a program path (quoted and escaped
    // as desktop entries require, so any path starts the right file).
    static QString entryPath();
    static QString execValue(const QString& programPath);

private:
    AutoStartManager();
    // Writes the entry; false when it could not be written, which is logged.
    bool writeEntry();

    // The entry is wanted and its last write failed.
    bool mUnwritten = false;
    // The entry left as it is, because the settings could not be read, has been logged.
    bool mUnreadSettingsTold = false;
};
