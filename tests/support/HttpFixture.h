#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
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
    };

    explicit HttpFixture(QObject* parent = nullptr);
    ~HttpFixture() override;

    void route(const QString& path, const Response& response);
    QUrl url(const QString& path = QString()) const;
    QString base() const;
    int requestCount() const { return mRequests.load(); }

private:
    void serve(QTcpSocket* socket);
    static void repeat(QTcpSocket* socket, const QByteArray& body, qint64 upTo);
    static void trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs);

    QThread mThread;
    QObject* mHost = nullptr; // lives on mThread; owns the server and its sockets
    QTcpServer* mServer = nullptr;
    quint16 mPort = 0;
    mutable QMutex mMutex;
    QHash<QString, Response> mRoutes;
    std::atomic<int> mRequests{0};
    std::atomic<bool> mServed{false}; // set on the thread once it serves no more
};
