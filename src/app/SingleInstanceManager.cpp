#include "app/SingleInstanceManager.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"

#include <QAction>
#include <QApplication>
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
#include <unistd.h>

namespace {
const QByteArray kActivate = QByteArrayLiteral("ACTIVATE");
}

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
    mSharedMemory->setNativeKey(guardKey());
}

SingleInstanceManager::~SingleInstanceManager()
{
    delete mTrayMenu;
}

QString SingleInstanceManager::channelName() const
{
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
    if (mSharedMemory->attach(QSharedMemory::ReadWrite)) {
        mSharedMemory->detach();
        // A copy that crashed leaves its segment behind: only a copy that answers on
        // its socket is running.
        if (firstCopyAnswers())
            return true;
        qWarning() << "SingleInstanceManager::isAnotherInstanceRunning //stale guard of a copy that ended, taking over";
    }
    mSharedMemory->create(1, QSharedMemory::ReadWrite);

    mServer = new QLocalServer(this);
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(mServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = mServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->bytesAvailable() < 1)
                    return;
                if (socket->readAll() == kActivate)
                    activateMainWindow();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    QLocalServer::removeServer(serverName());
    if (!mServer->listen(serverName()))
        qWarning() << "无法启动本地服务器:" << mServer->errorString();

    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    mTrayIcon = new QSystemTrayIcon(this);
    connect(mTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            activateMainWindow();
    });
    mTrayIcon->setIcon(QIcon(QStringLiteral(":/Icon/AppIcon.ico")));
    createTrayMenu();
    mTrayIcon->setContextMenu(mTrayMenu);
    mTrayIcon->show();
    return false;
}

void SingleInstanceManager::ensureSingleInstance()
{
    if (isAnotherInstanceRunning()) {
        notifyRunningInstance();
        std::exit(0);
    }
}

void SingleInstanceManager::notifyRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(serverName(), QIODevice::ReadWrite);
    if (!socket.waitForConnected(1000))
        return;
    socket.write(kActivate);
    socket.waitForBytesWritten(30000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
}

void SingleInstanceManager::activateMainWindow()
{
    emit activationRequested();
    const QWidgetList windows = QApplication::topLevelWidgets();
    QWidget* target = nullptr;
    for (QWidget* w : windows) {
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
    target->showNormal();
    target->raise();
    target->activateWindow();
}

void SingleInstanceManager::createTrayMenu()
{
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
