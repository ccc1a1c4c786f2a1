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

    // true writes (or replaces) the entry for the running executable; false removes it.
    void setAutoStart(bool on);

    // Where the entry lives, and the Exec value for a program path (quoted and escaped
    // as desktop entries require, so any path starts the right file).
    static QString entryPath();
    static QString execValue(const QString& programPath);

private:
    AutoStartManager() = default;
};
