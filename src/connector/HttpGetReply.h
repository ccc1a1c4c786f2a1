#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>

class QTcpSocket;
class QTimer;

// One GET over HTTP/1.1 (plain or TLS) on a connection of its own, run by the thread that makes
// it: the transfer behind the updaters' manifest, packages and signatures. It follows redirects
// itself, one hop at a time, asking before each hop whether the address may be fetched (a
// redirect whose Location fields name two different addresses fails; empty fields and fields
// that name no usable address are passed over); and it bounds what a server can make it do: a
// header block larger than headerBytes fails at once, a connection without data for
// inactivityMs fails ("Request timed out"), and no more than bufferBytes of the body are held
// unread (the connection waits until they are read).
//
// However it ends (its answer complete, a failure, a time-out, an abort) its connection is
// closed at once, so nothing more is read from the server. It starts once control returns to
// the event loop, so every outcome comes through the usual signals: metaDataChanged (the final
// answer's headers; a redirect's never), readyRead, downloadProgress, redirected, finished.
// Failures set error() and an errorString() that says what went wrong.
class HttpGetReply : public QNetworkReply
{
    Q_OBJECT

public:
    struct Options
    {
        int inactivityMs = 30000;
        int maxRedirects = 10;
        qint64 headerBytes = 64 * 1024;
        qint64 bufferBytes = 64 * 1024;
        // The reason a redirect to this address is refused, or an empty text to follow it. Without
        // it every http and https address is followed.
        std::function<QString(const QUrl&)> refuseRedirect;
    };

    HttpGetReply(const QUrl& url, const Options& options, QObject* parent = nullptr);
    ~HttpGetReply() override;

    // Ends the transfer at once as failed, with reason as its error text; a transfer that has
    // ended already keeps its outcome.
    void abortWith(const QString& reason);
    void abort() override;

    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    enum class Phase
    {
        Connecting,
        Head,
        Body,
        Done
    };
    enum class Framing
    {
        Length,
        Chunked,
        UntilClose
    };
    enum class Chunk
    {
        Size,
        Data,
        DataEnd,
        Trailer
    };

    void start();
    void connectTo(const QUrl& url);
    void sendRequest();
    void dropConnection();
    // Reads what the connection holds and handles it; queued again while unread body is held back.
    void pump();
    void schedulePump();
    // Each handles what it can of mRaw; false when it could handle nothing (more has to arrive,
    // or the caller has to read first).
    bool readHead();
    bool readBody();
    bool readChunked();
    // Takes the line (ending in "\n") at the start of mRaw, without its end; false when none is
    // whole yet. A line longer than bound fails the transfer with tooLong.
    bool takeLine(QByteArray& line, qint64 bound, const QString& tooLong);
    void handleHead(const QByteArray& block);
    void redirectTo(const QUrl& target);
    void onDisconnected();
    void onSocketError();
    void reportProgress(bool force);
    void complete();
    void fail(NetworkError code, const QString& text);

    Options mOptions;
    QTcpSocket* mSocket = nullptr;
    QTimer* mIdleTimer = nullptr;
    Phase mPhase = Phase::Connecting;
    bool mPeerClosed = false;
    bool mPumpQueued = false;

    QByteArray mRaw;       // bytes read off the connection and not handled yet
    QByteArray mHead;      // the header block arriving
    qint64 mHeadBytes = 0; // header bytes of this hop (interim answers included)
    QByteArray mBody;      // body bytes not yet read by the caller

    Framing mFraming = Framing::UntilClose;
    Chunk mChunk = Chunk::Size;
    qint64 mRemaining = 0; // of the length, or of the chunk under way
    qint64 mTrailerBytes = 0;
    qint64 mReceived = 0;
    qint64 mTotal = -1; // the announced length, -1 when none
    qint64 mReportedReceived = -1;
    QElapsedTimer mProgressTimer;

    int mRedirects = 0;
    QSet<QString> mVisited; // every address asked for, to tell a loop
};
