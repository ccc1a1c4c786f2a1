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

// A tiny HTTP/1.1 server on 127.0.0.1 for tests, with scripted misbehaviour: missing
// length, a stall, a cut connection, a pause in the middle of the body. It answers on a thread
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
    };

    explicit HttpFixture(QObject* parent = nullptr);
    ~HttpFixture() override;

    void route(const QString& path, const Response& response);
    QUrl url(const QString& path = QString()) const;
    QString base() const;
    int requestCount() const { return mRequests.load(); }

private:
    void serve(QTcpSocket* socket);

    QThread mThread;
    QObject* mHost = nullptr; // lives on mThread; owns the server and its sockets
    QTcpServer* mServer = nullptr;
    quint16 mPort = 0;
    mutable QMutex mMutex;
    QHash<QString, Response> mRoutes;
    std::atomic<int> mRequests{0};
};
