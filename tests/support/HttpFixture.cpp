#include "support/HttpFixture.h"

#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

HttpFixture::HttpFixture(QObject* parent) : QObject(parent)
{
    // The server listens before the thread starts and then moves there with its host, so
    // everything set up here is ordered before the thread's first step by the thread's start.
    mThread.setObjectName(QStringLiteral("HttpFixture"));
    mHost = new QObject;
    mServer = new QTcpServer(mHost);
    mServer->listen(QHostAddress::LocalHost, 0);
    mPort = mServer->serverPort();
    QObject::connect(mServer, &QTcpServer::newConnection, mHost, [this] {
        while (QTcpSocket* socket = mServer->nextPendingConnection()) {
            socket->setParent(mHost);
            QObject::connect(socket, &QTcpSocket::readyRead, mHost, [this, socket] { serve(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // The server, its sockets and timers are deleted on the thread as it ends.
    QObject::connect(&mThread, &QThread::finished, mHost, &QObject::deleteLater);
    mHost->moveToThread(&mThread);
    mThread.start();
}

HttpFixture::~HttpFixture()
{
    mThread.quit();
    mThread.wait();
}

void HttpFixture::route(const QString& path, const Response& response)
{
    QMutexLocker lock(&mMutex);
    mRoutes.insert(path, response);
}

QString HttpFixture::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(mPort);
}

QUrl HttpFixture::url(const QString& path) const
{
    return QUrl(base() + path);
}

void HttpFixture::serve(QTcpSocket* socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    ++mRequests;

    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
    Response response;
    {
        QMutexLocker lock(&mMutex);
        if (mRoutes.contains(path))
            response = mRoutes.value(path);
        else
            response.status = 404, response.body = "not found";
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + (response.status == 200 ? " OK" : " Error") +
                      "\r\nContent-Type: application/octet-stream\r\n";
    if (response.sendLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    const QByteArray& body = response.body;
    if (response.stallAfter >= 0) {
        socket->write(body.left(response.stallAfter));
        return;
    }
    if (response.cutAfter >= 0) {
        // Close after part of the announced body: the client sees the connection end early.
        socket->write(body.left(response.cutAfter));
        socket->disconnectFromHost();
        return;
    }
    if (response.pauseAfter >= 0) {
        socket->write(body.left(response.pauseAfter));
        QPointer<QTcpSocket> guard(socket);
        const QByteArray rest = body.mid(response.pauseAfter);
        QTimer::singleShot(response.pauseMs, mHost, [guard, rest] {
            if (!guard)
                return;
            guard->write(rest);
            guard->disconnectFromHost();
        });
        return;
    }
    socket->write(body);
    socket->disconnectFromHost();
}
