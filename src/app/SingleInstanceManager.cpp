/*
 * Decides at start-up whether this process becomes the running copy or hands over to one and
 * exits. The probe attaches to the shared memory segment first and then tries the socket, since
 * only both together count as a running copy. If the probe finds none, the guard, the socket
 * server and the tray icon are set up in that order. Otherwise a second connection carries the
 * request, and its outcome becomes a log line and an exit code. Requests from the socket, a tray
 * click and the menu all end in activateMainWindow.
 */
#include "app/SingleInstanceManager.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QWidget>

#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The receiver compares what it read with this whole text, so two copies holding different texts
// could not hand over to each other.
const QByteArray kActivate = QByteArrayLiteral("ACTIVATE");
// The running copy's answer, once its window has been brought to the front.
const QByteArray kActivated = QByteArrayLiteral("ACTIVATED");

// The process at the other end of a connected local socket: the one that listens, as the
// kernel recorded it, so it is known even when that process cannot answer. 0 when unknown.
qint64 peerProcess(const QLocalSocket& socket)
{
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return 0;
    struct ucred credentials = {};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials))
        return 0;
    return credentials.pid > 0 ? qint64(credentials.pid) : 0;
}
} // namespace

SingleInstanceManager& SingleInstanceManager::instance()
{
    static SingleInstanceManager manager;
    return manager;
}

SingleInstanceManager::SingleInstanceManager() : mKey(QString::fromLatin1(AppSettingsSubject::applicationName()))
{
    // The user's runtime folder (XDG_RUNTIME_DIR, made private to the user when it has to be
    // made); without one both go to the temporary folder, the socket restricted to the user
    // by its access option.
    mFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (mFolder.isEmpty())
        mFolder = QDir::tempPath();
    mSharedMemory = new QSharedMemory(this);
    // A native key is used as it stands, whereas setKey would have Qt derive a name of its own,
    // away from mFolder.
    mSharedMemory->setNativeKey(guardKey());
}

SingleInstanceManager::~SingleInstanceManager()
{
    // The menu has no parent and the tray icon does not take ownership of it, so it is deleted by
    // hand; the other objects are children of this manager.
    delete mTrayMenu;
}

QString SingleInstanceManager::channelName() const
{
    // With the key "App" and user id 1000 this gives "App-1000"; channelPath puts the folder
    // before it, and the guard's ".lock" ending keeps its key file apart from the socket.
    return mKey + QStringLiteral("-") + QString::number(::getuid());
}

QString SingleInstanceManager::channelPath(const QString& suffix) const
{
    return mFolder + QLatin1Char('/') + channelName() + suffix;
}

QString SingleInstanceManager::serverName() const
{
    return channelPath(QString());
}

QString SingleInstanceManager::guardKey() const
{
    return channelPath(QStringLiteral(".lock"));
}

// Connecting is enough: the kernel completes it for a listening socket even while its owner is too
// busy to accept, so a stuck copy still counts as running. Nothing is sent, so the probe brings no
// window forward.
bool SingleInstanceManager::firstCopyAnswers() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName(), QIODevice::ReadWrite);
    const bool alive = socket.waitForConnected(1000);
    socket.abort();
    return alive;
}

bool SingleInstanceManager::isAnotherInstanceRunning()
{
    // This must come first: the steps below remove the socket file under the shared name, which
    // would cut a running copy off from later starts.
    if (askRunningInstance())
        return true;
    takeGuard();
    listenForLaterStarts();
    showTrayIcon();
    return false;
}

bool SingleInstanceManager::askRunningInstance()
{
    if (!mSharedMemory->attach(QSharedMemory::ReadWrite))
        return false;
    // Detaching also releases the segment when nobody else is attached, as after a crash, so that
    // takeGuard can create it anew.
    mSharedMemory->detach();
    // A copy that crashed leaves its segment behind: only a copy that answers on its socket
    // is running.
    if (firstCopyAnswers())
        return true;
    qWarning() << "SingleInstanceManager::isAnotherInstanceRunning //stale guard of a copy that ended, taking over";
    return false;
}

void SingleInstanceManager::takeGuard()
{
    // One byte is enough, as only the segment's existence matters and nothing is stored in it.
    mSharedMemory->create(1, QSharedMemory::ReadWrite);
}

void SingleInstanceManager::listenForLaterStarts()
{
    mServer = new QLocalServer(this);
    // Access options take effect when the socket is created, so they must be set before listen.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(mServer, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* socket = mServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->bytesAvailable() < 1)
                    return;
                if (socket->readAll() == kActivate) {
                    activateMainWindow();
                    // Written after activateMainWindow returns, so a copy stuck in that call gives
                    // no answer and the later start reports it.
                    socket->write(kActivated);
                    socket->flush();
                }
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // A crashed copy leaves its socket file behind, and listen would fail on the name while it
    // exists.
    QLocalServer::removeServer(serverName());
    if (!mServer->listen(serverName()))
        qWarning() << "无法启动本地服务器:" << mServer->errorString();
}

void SingleInstanceManager::showTrayIcon()
{
    // Without a tray both mTrayIcon and mTrayMenu stay null, which setTrayIcon allows for.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    mTrayIcon = new QSystemTrayIcon(this);
    connect(mTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            activateMainWindow();
    });
    mTrayIcon->setIcon(QIcon(QStringLiteral(":/Icon/AppIcon.ico")));
    // Fills mTrayMenu, so it must run before the menu is handed to the icon.
    createTrayMenu();
    mTrayIcon->setContextMenu(mTrayMenu);
    mTrayIcon->show();
}

void SingleInstanceManager::ensureSingleInstance()
{
    if (!isAnotherInstanceRunning())
        return;
    // This is a new connection, not the probe's: if the running copy ended in between, the result
    // is unanswered with process id 0.
    const HandOver handOver = notifyRunningInstance();
    if (handOver.answered)
        qInfo().noquote() << handOverLine(handOver);
    else
        qWarning().noquote() << handOverLine(handOver);
    std::exit(handOver.answered ? 0 : 1);
}

QString SingleInstanceManager::handOverLine(const HandOver& handOver)
{
    const QString name = QString::fromLatin1(AppSettingsSubject::applicationName());
    const QString process = handOver.pid > 0 ? QStringLiteral("process %1").arg(handOver.pid)
                                             : QStringLiteral("a process whose id could not be told");
    if (handOver.answered)
        return QStringLiteral("%1 already runs as %2: its window is brought to the front, and this start ends.")
            .arg(name, process);
    // Both places of %1 are filled by the one argument: process 4321 gives "kill 4321, or kill -9
    // 4321 if it stays".
    const QString end = handOver.pid > 0
                            ? QStringLiteral("end it (kill %1, or kill -9 %1 if it stays)").arg(handOver.pid)
                            : QStringLiteral("end it");
    return QStringLiteral("%1 already runs as %2, which did not answer within %3 seconds (it may be busy, or held "
                          "by a drive or share that does not answer): this start ends. Wait and start again, or "
                          "%4 and start again.")
        .arg(name, process, QString::number(HandOverBoundMs / 1000), end);
}

SingleInstanceManager::HandOver SingleInstanceManager::notifyRunningInstance()
{
    HandOver handOver;
    QLocalSocket socket;
    socket.connectToServer(serverName(), QIODevice::ReadWrite);
    if (!socket.waitForConnected(1000))
        return handOver;
    // Read before anything is sent, so the log line can name the process even when no answer
    // comes.
    handOver.pid = peerProcess(socket);
    // One deadline covers both sending and waiting for the answer; with the connection's own limit
    // of 1000 ms, a hand-over takes about 11 seconds at most.
    const QDeadlineTimer deadline(HandOverBoundMs);
    socket.write(kActivate);
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired())
        if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
    QByteArray answer;
    // The answer may arrive in pieces: after 4 of its 9 bytes, the next read asks for the 5 still
    // missing. A closed connection or a spent deadline ends the loop with a short answer, which
    // counts as none.
    while (answer.size() < kActivated.size() && !deadline.hasExpired()) {
        // Bytes already buffered are taken first, because waitForReadyRead waits for new ones.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        answer += socket.read(kActivated.size() - answer.size());
    }
    handOver.answered = answer == kActivated;
    socket.abort();
    return handOver;
}

void SingleInstanceManager::activateMainWindow()
{
    // Emitted before the window list is taken, so a window that a directly connected slot creates
    // is found too.
    emit activationRequested();
    const QWidgetList windows = QApplication::topLevelWidgets();
    QWidget* target = nullptr;
    for (QWidget* w : windows) {
        // Matched by class name as text, subclasses included: renaming the class breaks this
        // without a compile error. "DeviceConnector" is tried only when no such window exists.
        if (w->inherits("MainWindow_Base")) {
            target = w;
            break;
        }
    }
    if (!target) {
        for (QWidget* w : windows) {
            if (w->inherits("DeviceConnector")) {
                target = w;
                break;
            }
        }
    }
    if (!target)
        return;
    // Shows a hidden or minimised window first, as one that is not visible cannot be activated; a
    // maximised window returns to its normal size.
    target->showNormal();
    target->raise();
    target->activateWindow();
}

void SingleInstanceManager::createTrayMenu()
{
    // Repeated calls keep the first menu, so its actions and connections are not made twice.
    if (mTrayMenu)
        return;
    mTrayMenu = new QMenu;
    mTrayMenu->setWindowFlags(mTrayMenu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    mTrayMenu->setAttribute(Qt::WA_TranslucentBackground);
    mTrayMenu->setFont(GlobalFont::font());
    mTrayMenu->setStyleSheet(
        QStringLiteral("QMenu { background-color: #1e1e1e; color: #ffffff; border: 1px solid #444; border-radius: 5px; "
                       "padding: 12px; font-size: 12pt; }"
                       "QMenu::item { padding: 5px 10px 5px 10px; }"
                       "QMenu::item:selected { background-color: #3a3a3a; border-left: 2px solid #4CAF50; }"
                       "QMenu::separator { height: 1px; background-color: #444; margin: 5px 0; }"));
    QAction* show = new QAction(QStringLiteral("显示"), this);
    connect(show, &QAction::triggered, this, &SingleInstanceManager::activateMainWindow);
    QAction* quit = new QAction(QStringLiteral("退出"), this);
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
    // The labels start in Chinese and change only when this signal reports one of the two
    // languages; another value leaves them as they are.
    connect(&AppSettingsSubject::instance(), &AppSettingsSubject::attributeChanged, this,
            [show, quit](const QString&, const QString& attribute, const QString& value) {
                if (attribute != QLatin1String("ModifyLanguage"))
                    return;
                if (value == QLatin1String("English")) {
                    show->setText(QStringLiteral("Show"));
                    quit->setText(QStringLiteral("Quit"));
                } else if (value == QLatin1String("Chinese")) {
                    show->setText(QStringLiteral("显示"));
                    quit->setText(QStringLiteral("退出"));
                }
            });
    mTrayMenu->addAction(show);
    mTrayMenu->addSeparator();
    mTrayMenu->addAction(quit);
}

void SingleInstanceManager::setTrayIcon(const QString& iconPath)
{
    if (mTrayIcon)
        mTrayIcon->setIcon(QIcon(iconPath));
}
