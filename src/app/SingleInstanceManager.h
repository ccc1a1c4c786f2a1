#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QMenu;
class QSharedMemory;
class QSystemTrayIcon;

// Keeps one copy of the application running per user. The first copy holds a shared
// memory segment and listens on a local socket of the same name; a later copy sends it
// "ACTIVATE" and ends. The first copy also owns the tray icon with Show / Quit.
class SingleInstanceManager : public QObject
{
    Q_OBJECT

public:
    static SingleInstanceManager& instance();

    // Ends the process with exit code 0 when another copy runs (after telling it to come
    // to the front); otherwise this copy becomes the first and the call returns.
    void ensureSingleInstance();
    bool isAnotherInstanceRunning();
    void notifyRunningInstance();
    void activateMainWindow();
    void createTrayMenu();
    void setTrayIcon(const QString& iconPath);

    // The name of the shared memory and the local socket: the application name and the
    // user id, so copies of different users never meet.
    QString channelName() const;
    // Both the socket and the file that keys the shared memory lie in the user's runtime
    // folder, so every copy of one user finds them whatever its temporary folder.
    QString serverName() const;
    QString guardKey() const;
    QSystemTrayIcon* trayIcon() const { return mTrayIcon; }
    QMenu* trayMenu() const { return mTrayMenu; }

signals:
    // Bringing the window to the front was asked for (tray icon, its menu, another copy).
    void activationRequested();

private:
    SingleInstanceManager();
    ~SingleInstanceManager() override;
    bool firstCopyAnswers() const;
    QString channelPath(const QString& suffix) const;

    QString mKey;
    QString mFolder; // where the guard's key file and the socket lie
    QSharedMemory* mSharedMemory = nullptr;
    QLocalServer* mServer = nullptr;
    QSystemTrayIcon* mTrayIcon = nullptr;
    QMenu* mTrayMenu = nullptr;
};
