#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 for tests, with scripted misbehaviour: missing
// length, a stall, a cut connection, a pause in the middle of the body.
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
    int requestCount() const { return mRequests; }

private:
    void serve(QTcpSocket* socket);

    QTcpServer mServer;
    QHash<QString, Response> mRoutes;
    int mRequests = 0;
};
