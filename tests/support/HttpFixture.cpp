#include "support/HttpFixture.h"

#include <QMutexLocker>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

// The status line's reason phrase, as a server sends it.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 300:
        return "Multiple Choices";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    default:
        return "Error";
    }
}

// A P-256 key and its self-signed certificate for 127.0.0.1 and localhost, valid 2000 to 2100.
const char* const kCertificate = "-----BEGIN CERTIFICATE-----\n"
                                 "MIIBaDCCAQ6gAwIBAgICEAAwCgYIKoZIzj0EAwIwFDESMBAGA1UEAwwJMTI3LjAu\n"
                                 "MC4xMCAXDTAwMDEwMTAwMDAwMFoYDzIxMDAwMTAxMDAwMDAwWjAUMRIwEAYDVQQD\n"
                                 "DAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjOPQMBBwNCAASpX/YIADl0DsuG\n"
                                 "4FM7Ji9vA0B4afXTQrb9nUoWqAXxJ4vpvLcyffaHxVKxst6aMYV2xpOfNrg7i2qH\n"
                                 "3/koafDFo04wTDAPBgNVHRMBAf8EBTADAQH/MBoGA1UdEQQTMBGHBH8AAAGCCWxv\n"
                                 "Y2FsaG9zdDAdBgNVHQ4EFgQUaLIlylS2gcT42OSNQmkgyjwFi3owCgYIKoZIzj0E\n"
                                 "AwIDSAAwRQIhAKmRnYRHr+M3AV5QvwFH305yOrMpJjOTlgCO02o59PYTAiATuM7s\n"
                                 "KI+OL8mBPO5Ddj7BYasy1NPolPk3GaodqY6NqA==\n"
                                 "-----END CERTIFICATE-----\n";
const char* const kKey = "-----BEGIN PRIVATE KEY-----\n"
                         "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg6UNiPUeiRXVROcU3\n"
                         "IJDdWRzdweE5nGQUORTMG0lOK4ShRANCAASpX/YIADl0DsuG4FM7Ji9vA0B4afXT\n"
                         "Qrb9nUoWqAXxJ4vpvLcyffaHxVKxst6aMYV2xpOfNrg7i2qH3/koafDF\n"
                         "-----END PRIVATE KEY-----\n";

} // namespace

QSslCertificate HttpFixture::certificate()
{
    return QSslCertificate(QByteArray(kCertificate));
}

HttpFixture::HttpFixture(QObject* parent, Transport transport) : QObject(parent), mTransport(transport)
{
    // The server listens before the thread starts and then moves there with its host, so
    // everything set up here is ordered before the thread's first step by the thread's start.
    mThread.setObjectName(QStringLiteral("HttpFixture"));
    mHost = new QObject;
    if (transport == Transport::Tls) {
        auto* server = new QSslServer(mHost);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate());
        configuration.setPrivateKey(QSslKey(QByteArray(kKey), QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        mServer = server;
    } else {
        mServer = new QTcpServer(mHost);
    }
    mServer->listen(QHostAddress::LocalHost, 0);
    mPort = mServer->serverPort();
    // A connection is pending once it can be served: over TLS, after its handshake.
    QObject::connect(mServer, &QTcpServer::pendingConnectionAvailable, mHost, [this] {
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
            // One at a time: deleting a socket may end others' work in its signals.
            while (!mHost->children().isEmpty())
                delete mHost->children().constFirst();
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
    return QStringLiteral("%1://127.0.0.1:%2").arg(mTransport == Transport::Tls ? "https" : "http").arg(mPort);
}

QUrl HttpFixture::url(const QString& path) const
{
    return QUrl(base() + path);
}

QList<HttpFixture::Connection> HttpFixture::connections() const
{
    // A copy of its own: a list sharing its buffer would be written on the server's thread
    // while the caller reads it (whether the buffer is still shared Qt tells by a relaxed
    // load, which orders nothing).
    QMutexLocker lock(&mMutex);
    return QList<Connection>(mConnections.cbegin(), mConnections.cend());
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
    int index = 0;
    {
        QMutexLocker lock(&mMutex);
        if (mRoutes.contains(path))
            response = mRoutes.value(path);
        else
            response.status = 404, response.body = "not found";
        index = int(mConnections.size());
        mConnections.append({path});
    }
    // The server closes a connection only by disconnectFromHost after its answer: any other end
    // of the connection is the client's doing (a close, or a reset that fails a write).
    const auto ended = [this, socket, index] {
        QMutexLocker lock(&mMutex);
        Connection& connection = mConnections[index];
        if (connection.closed)
            return;
        connection.closed = true;
        connection.closedByClient = !socket->property("serverClosed").toBool();
    };
    QObject::connect(socket, &QTcpSocket::disconnected, mHost, ended);
    QObject::connect(socket, &QTcpSocket::errorOccurred, mHost, ended);

    if (response.headerUpTo > 0) {
        socket->write("HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n");
        repeat(socket, "X-Filler: " + QByteArray(1000, 'h') + "\r\n", response.headerUpTo);
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) +
                      "\r\nContent-Type: application/octet-stream\r\n";
    QByteArray body = response.body;
    if (response.chunkBytes > 0) {
        QByteArray chunked;
        for (qsizetype at = 0; at < body.size(); at += response.chunkBytes) {
            const QByteArray chunk = body.mid(at, response.chunkBytes);
            chunked += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        body = chunked + "0\r\n\r\n";
        head += "Transfer-Encoding: chunked\r\n";
    } else if (response.sendLength) {
        head += "Content-Length: " +
                QByteArray::number(response.announce >= 0 ? response.announce : qint64(response.body.size())) + "\r\n";
    }
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    head += response.headers;
    head += "Connection: close\r\n\r\n";
    socket->write(head);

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
        socket->setProperty("serverClosed", true);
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
            guard->setProperty("serverClosed", true);
            guard->disconnectFromHost();
        });
        return;
    }
    socket->write(body);
    socket->setProperty("serverClosed", true);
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
