#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSslCertificate>
#include <QThread>
#include <QUrl>

#include <atomic>

class QTcpServer;
class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 for tests, with scripted misbehaviour: missing or false
// length, a stall, a cut connection, a pause in the middle of the body, a body that goes on and
// on, a byte at a time, redirects (to itself: a loop). It answers on a thread
// of its own, so a test thread that is busy (building a window, waiting in a nested loop) does
// not delay the answers past the client's timeouts.
class HttpFixture : public QObject
{
    Q_OBJECT

public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        bool sendLength = true; // false: no Content-Length, the body ends when the connection closes
        int stallAfter = -1;    // >= 0: send this many body bytes, then nothing more (connection stays open)
        int cutAfter = -1;      // >= 0: send this many body bytes, then drop the connection
        int pauseAfter = -1;    // >= 0: send this many body bytes, wait pauseMs, then the rest
        int pauseMs = 0;
        qint64 announce = -1;  // >= 0 (with sendLength): the Content-Length sent, whatever the body's size
        qint64 repeatUpTo = 0; // > 0: the body over and over, as fast as the client takes it, until this
                               // many bytes are out; then nothing more (connection stays open)
        int trickleMs = 0;     // > 0: one byte of the body (over and over) every so many ms, never ending
        QByteArray location{}; // sent as the Location header (a redirect with a 3xx status)
        QByteArray headers{};  // more header lines, each ending in CR LF
        int chunkBytes = 0;    // > 0: the body in chunks of this size (Transfer-Encoding: chunked)
        qint64 headerUpTo = 0; // > 0: after the status line, header lines over and over, as fast as the
                               // client takes them, until this many bytes are out; then nothing more
    };

    // A connection the server answered: the path asked for, and whether it has been closed by
    // the client (rather than by the server after its answer).
    struct Connection
    {
        QString path;
        bool closed = false;
        bool closedByClient = false;
    };

    enum class Transport { Plain, Tls };

    explicit HttpFixture(QObject* parent = nullptr, Transport transport = Transport::Plain);
    ~HttpFixture() override;

    // The self-signed certificate a Tls fixture presents.
    static QSslCertificate certificate();

    void route(const QString& path, const Response& response);
    QUrl url(const QString& path = QString()) const;
    QString base() const;
    int requestCount() const { return mRequests.load(); }
    // Every connection answered so far, oldest first.
    QList<Connection> connections() const;

private:
    void serve(QTcpSocket* socket);
    static void repeat(QTcpSocket* socket, const QByteArray& body, qint64 upTo);
    static void trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs);

    QThread mThread;
    QObject* mHost = nullptr; // lives on mThread; owns the server and its sockets
    QTcpServer* mServer = nullptr;
    quint16 mPort = 0;
    Transport mTransport = Transport::Plain;
    mutable QMutex mMutex;
    QHash<QString, Response> mRoutes;
    QList<Connection> mConnections;
    std::atomic<int> mRequests{0};
    std::atomic<bool> mServed{false}; // set on the thread once it serves no more
};
