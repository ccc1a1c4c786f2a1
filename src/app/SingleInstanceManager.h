#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QMenu;
class QSharedMemory;
class QSystemTrayIcon;

// Keeps one copy of the application running per user. The first copy holds a shared
// memory segment and listens on a local socket of the same name; a later copy sends it
// "ACTIVATE", which it answers with "ACTIVATED" once its window is brought to the front, and
// the later copy ends. The first copy also owns the tray icon with Show / Quit.
class SingleInstanceManager : public QObject
{
    Q_OBJECT

public:
    static SingleInstanceManager& instance();

    // How long a later copy waits for the running copy to answer.
    static constexpr int HandOverBoundMs = 10000;

    // What a later copy learnt from handing over to the running copy: whether it answered
    // within HandOverBoundMs, and its process id (0 when it cannot be told).
    struct HandOver
    {
        bool answered = false;
        qint64 pid = 0;
    };

    // When another copy runs, hands over to it (tells it to come to the front), says so in
    // one logged line naming that copy's process id, and ends the process: with exit code 0
    // when it answered, with 1 when it did not answer within HandOverBoundMs (the line then
    // says what the user can do). Otherwise this copy becomes the first and the call returns.
    void ensureSingleInstance();
    // Asks whether another copy of this user runs, and, where none does, makes this copy the
    // first one. True: a copy holds the guard and answers on the socket; nothing else is
    // done. False: no copy answers (a guard left by a copy that ended is logged and taken
    // over), and this copy has taken the guard (the shared memory segment), listens on the
    // socket for later copies (their "ACTIVATE" brings its window to the front), and, where
    // the desktop has a system tray, shows the tray icon with its Show / Quit menu.
    bool isAnotherInstanceRunning();
    HandOver notifyRunningInstance();
    // The line ensureSingleInstance logs for a hand-over.
    static QString handOverLine(const HandOver& handOver);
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
    // The steps of isAnotherInstanceRunning, in its order: whether a copy that answers
    // holds the guard; taking the guard; the socket later copies hand over on; the tray icon.
    bool askRunningInstance();
    void takeGuard();
    void listenForLaterStarts();
    void showTrayIcon();
    QString channelPath(const QString& suffix) const;

    QString mKey;
    QString mFolder; // where the guard's key file and the socket lie
    QSharedMemory* mSharedMemory = nullptr;
    QLocalServer* mServer = nullptr;
    QSystemTrayIcon* mTrayIcon = nullptr;
    QMenu* mTrayMenu = nullptr;
};
