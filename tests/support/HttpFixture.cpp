#include "support/HttpFixture.h"

#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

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
    // The server and its sockets go on their thread first: after that nothing there reads
    // this object. The thread marks that point, and reading the mark here orders everything
    // the thread did with this object before what follows, in a way the thread checker can
    // see; the end of the thread alone, waited for through Qt, it cannot.
    QMetaObject::invokeMethod(
        mHost,
        [this] {
            const QObjectList served = mHost->children();
            qDeleteAll(served);
            mServed.store(true, std::memory_order_release);
        },
        Qt::BlockingQueuedConnection);
    const bool served = mServed.load(std::memory_order_acquire);
    Q_ASSERT(served);
    Q_UNUSED(served);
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
        head += "Content-Length: " +
                QByteArray::number(response.announce >= 0 ? response.announce : qint64(response.body.size())) + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    const QByteArray& body = response.body;
    if (response.repeatUpTo > 0 && !body.isEmpty()) {
        repeat(socket, body, response.repeatUpTo);
        return;
    }
    if (response.trickleMs > 0 && !body.isEmpty()) {
        trickle(socket, body, response.trickleMs);
        return;
    }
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

void HttpFixture::repeat(QTcpSocket* socket, const QByteArray& body, qint64 upTo)
{
    // Writes only while little is queued, so the server holds no more than a chunk or two
    // however much the client lets pile up.
    constexpr qint64 kQueued = 256 * 1024;
    auto sent = std::make_shared<qint64>(0);
    const auto refill = [socket, body, upTo, sent] {
        while (*sent < upTo && socket->bytesToWrite() < kQueued) {
            const qint64 offset = *sent % body.size();
            const QByteArray chunk = body.mid(offset, int(qMin<qint64>(body.size() - offset, upTo - *sent)));
            socket->write(chunk);
            *sent += chunk.size();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
    refill();
}

void HttpFixture::trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs)
{
    auto* timer = new QTimer(socket); // goes with the socket when the client hangs up
    auto next = std::make_shared<qint64>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, body, next] {
        socket->write(body.mid(int(*next % body.size()), 1));
        ++*next;
    });
    timer->start(intervalMs);
}
