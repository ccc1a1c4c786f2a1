/*
 * Drives a GET as a state machine over a raw socket. start() leads through connectTo() and
 * sendRequest() to pump(), which moves bytes from the socket into mRaw and lets readHead() or
 * readBody() take them from there; body bytes end in mBody, where readData() hands them out and
 * queues pump() again if more was held back. A redirect goes back into connectTo() with a new
 * socket. The transfer ends in complete() or fail(), which do nothing once the reply is finished.
 * Signals can run slots that abort or delete the reply, so code that goes on after an emit checks
 * a QPointer first.
 */
#include "connector/HttpGetReply.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Progress is told at most this often, and once more at the end.
constexpr qint64 kProgressIntervalMs = 100;
// A chunk's size line: a few hex digits and perhaps an extension.
constexpr qint64 kChunkLineBytes = 1024;

// 304 is left out on purpose of the check: handleHead() treats it as a final answer without a
// body.
bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isHttpScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The same address however it is written: scheme and host in lower case, the port always given,
// no fragment, dot segments resolved.
QString addressKey(const QUrl& url)
{
    QUrl key = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    key.setScheme(key.scheme().toLower());
    key.setPort(key.port(key.scheme() == QLatin1String("https") ? 443 : 80));
    if (key.path().isEmpty())
        key.setPath(QStringLiteral("/"));
    return key.toString(QUrl::FullyEncoded);
}

// Errors outside this list become UnknownNetworkError; the socket's own text still reaches the
// caller through errorString().
QNetworkReply::NetworkError networkError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

// Shows at most the start of what a server sent, for a log line.
QString shown(const QByteArray& bytes)
{
    // Latin-1 turns each byte into one character, so bytes that are not valid text cannot break
    // the message.
    constexpr int kShown = 200;
    QString text = QString::fromLatin1(bytes.left(kShown));
    if (bytes.size() > kShown)
        text += QStringLiteral("…");
    return text;
}

} // namespace

HttpGetReply::HttpGetReply(const QUrl& url, const Options& options, QObject* parent)
    : QNetworkReply(parent), mOptions(options)
{
    setOperation(QNetworkAccessManager::GetOperation);
    setRequest(QNetworkRequest(url));
    // url() follows the redirects, as redirectTo() sets it anew for each hop, while request()
    // keeps the address first asked for.
    setUrl(url);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    mIdleTimer = new QTimer(this);
    mIdleTimer->setSingleShot(true);
    // Negative values count as 0, and 0 does not switch the limit off: such a timer fires as soon
    // as the event loop gets to it.
    mIdleTimer->setInterval(qMax(mOptions.inactivityMs, 0));
    connect(mIdleTimer, &QTimer::timeout, this, [this] { fail(TimeoutError, QStringLiteral("Request timed out")); });
    // Like any network reply it starts from the event loop, once its receivers are connected.
    QMetaObject::invokeMethod(this, &HttpGetReply::start, Qt::QueuedConnection);
}

// Destroying a running transfer closes its connection without telling finished; dropConnection()
// also unhooks the socket, so none of its signals reaches a half-destroyed reply.
HttpGetReply::~HttpGetReply()
{
    dropConnection();
}

// Goes through fail(), so body bytes not yet read are discarded when the transfer was still
// running.
void HttpGetReply::abortWith(const QString& reason)
{
    fail(OperationCanceledError, reason);
}

void HttpGetReply::abort()
{
    abortWith(QStringLiteral("Operation canceled"));
}

// The base class counts what QIODevice itself holds, such as bytes put back by a peek; mBody holds
// the rest.
qint64 HttpGetReply::bytesAvailable() const
{
    return QNetworkReply::bytesAvailable() + mBody.size();
}

qint64 HttpGetReply::readData(char* data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(maxSize, mBody.size());
    if (n > 0) {
        std::memcpy(data, mBody.constData(), size_t(n));
        mBody.remove(0, n);
    }
    // -1 tells the reader that the body is over; before the end an empty mBody gives 0, which
    // means nothing yet.
    if (n == 0 && isFinished())
        return -1;
    // What waited for room can come in now.
    if (n > 0 && mSocket && (!mRaw.isEmpty() || mSocket->bytesAvailable() > 0))
        schedulePump();
    return n;
}

void HttpGetReply::start()
{
    // An abort between construction and the first turn of the event loop has already finished the
    // reply, and it must not connect after that.
    if (isFinished())
        return;
    // Runs from here so that the name lookup, the connection and the TLS handshake fall under the
    // inactivity limit too.
    mIdleTimer->start();
    // The first address counts as visited, so a redirect back to it is told as a loop.
    mVisited.insert(addressKey(url()));
    connectTo(url());
}

// Starts one hop with a fresh socket and fresh parsing state. The header count starts again as
// well, so headerBytes bounds each hop by itself; mRedirects and mVisited are kept, since they
// span the whole transfer.
void HttpGetReply::connectTo(const QUrl& target)
{
    dropConnection();
    mPhase = Phase::Connecting;
    mPeerClosed = false;
    mRaw.clear();
    mHead.clear();
    mHeadBytes = 0;
    mTrailerBytes = 0;

    const bool tls = target.scheme().toLower() == QLatin1String("https");
    if (!isHttpScheme(target) || target.host().isEmpty()) {
        fail(ProtocolUnknownError, QStringLiteral("not an http or https address: ") + target.toString());
        return;
    }
    QTcpSocket* socket = nullptr;
#if QT_CONFIG(ssl)
    if (tls && QSslSocket::supportsSsl())
        socket = new QSslSocket(this);
#endif
    // An https address fails here rather than going on to the plain socket below, which would send
    // the request unencrypted.
    if (tls && !socket) {
        fail(ProtocolUnknownError, QStringLiteral("https is not available on this computer"));
        return;
    }
    if (!socket)
        socket = new QTcpSocket(this);
    mSocket = socket;
    // Connects directly to the host, whatever proxy the application has set.
    socket->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // The socket holds no more than this: beyond it the server waits.
    socket->setReadBufferSize(mOptions.bufferBytes);
    connect(socket, &QAbstractSocket::readyRead, this, &HttpGetReply::pump);
    connect(socket, &QAbstractSocket::disconnected, this, &HttpGetReply::onDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &HttpGetReply::onSocketError);
    const quint16 port = quint16(target.port(tls ? 443 : 80));
#if QT_CONFIG(ssl)
    if (auto* secure = qobject_cast<QSslSocket*>(socket)) {
        // Certificates are checked against the system's authorities and the host name; a
        // failed check ends the handshake, and with it the transfer.
        connect(secure, &QSslSocket::encrypted, this, &HttpGetReply::sendRequest);
        secure->connectToHostEncrypted(target.host(), port);
        return;
    }
#endif
    // Only the plain socket waits for connected: a TLS socket emits it before the handshake, when
    // the request must not be written yet.
    connect(socket, &QAbstractSocket::connected, this, &HttpGetReply::sendRequest);
    socket->connectToHost(target.host(), port);
}

void HttpGetReply::sendRequest()
{
    if (!mSocket || isFinished())
        return;
    // This hop's address: redirectTo() sets url() before it connects.
    const QUrl target = url();
    // Percent-encoded, so a path such as "/a b" goes out as "/a%20b" and cannot break the request
    // line at its space.
    QByteArray path = target.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (target.hasQuery())
        path += '?' + target.query(QUrl::FullyEncoded).toLatin1();
    // The port stays when the address names one ("host:8080"), and a user name or password in the
    // address is not sent.
    const QByteArray host = target.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1();
    // One request per connection, and the body exactly as stored.
    mSocket->write("GET " + path + " HTTP/1.1\r\nHost: " + host +
                   "\r\nUser-Agent: Mozilla/5.0\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                   "Connection: close\r\n\r\n");
    mPhase = Phase::Head;
    mIdleTimer->start();
    // Bytes that came before the phase was Head were passed over by pump(), and readyRead may not
    // come again for them.
    if (mSocket->bytesAvailable() > 0)
        schedulePump();
}

// May be called at any time, also without a socket. mSocket is cleared and the signals are cut
// before abort(), so the close made here does not come back through onDisconnected() as one by the
// server. The socket is deleted later because the call may come from inside one of its own
// signals.
void HttpGetReply::dropConnection()
{
    QTcpSocket* socket = std::exchange(mSocket, nullptr);
    if (!socket)
        return;
    socket->disconnect(this);
    socket->abort(); // closes the connection at once, whatever the server still sends
    socket->deleteLater();
}

// Queues at most one pump() at a time. Going through the event loop keeps a read made inside a
// readyRead slot from entering pump() while it is still running further up the stack.
void HttpGetReply::schedulePump()
{
    if (mPumpQueued)
        return;
    mPumpQueued = true;
    QMetaObject::invokeMethod(this, &HttpGetReply::pump, Qt::QueuedConnection);
}

// Alternates between filling mRaw from the socket and letting the current phase use it, until
// neither makes progress. A reader that falls behind stops it in steps: mBody fills to
// bufferBytes, then mRaw, then the socket's own buffer. readData() starts it again.
void HttpGetReply::pump()
{
    // Cleared first, so that a read made by a slot during this pass can queue the next one.
    mPumpQueued = false;
    const QPointer<HttpGetReply> self(this);
    // Each pass handles at most what the socket holds now (its buffer is bounded), so a server
    // that never stops sending still leaves the thread's other work its turn.
    while (self && !isFinished() && (mPhase == Phase::Head || mPhase == Phase::Body)) {
        bool took = false;
        if (mSocket && mRaw.size() < mOptions.bufferBytes && mSocket->bytesAvailable() > 0) {
            mRaw += mSocket->read(mOptions.bufferBytes - mRaw.size());
            // Only bytes taken off the socket restart the inactivity limit.
            mIdleTimer->start();
            took = true;
        }
        const bool moved = mPhase == Phase::Head ? readHead() : readBody();
        if (!took && !moved)
            break;
    }
    // A close counts only when all bytes before it are used up. While mRaw or the socket still
    // holds some because the caller has not read, the outcome waits for the pump() that readData()
    // queues.
    if (!self || isFinished() || !mPeerClosed || !mRaw.isEmpty() || (mSocket && mSocket->bytesAvailable() > 0))
        return;
    // Everything the server sent before it closed has been handled.
    if (mPhase == Phase::Body && mFraming == Framing::UntilClose)
        complete();
    else if (mPhase == Phase::Body)
        fail(RemoteHostClosedError, QStringLiteral("the connection closed before the whole answer arrived"));
    else
        fail(RemoteHostClosedError, QStringLiteral("the connection closed without an answer"));
}

bool HttpGetReply::readHead()
{
    if (mRaw.isEmpty())
        return false;
    // The end mark "\n\r\n" may be split between two arrivals, with at most two of its bytes
    // already in mHead. With 100 bytes held, the search goes on from 98, which finds such a mark
    // without searching the whole block again.
    const qsizetype from = qMax<qsizetype>(0, mHead.size() - 2);
    mHead += mRaw;
    mRaw.clear();
    // The block ends at its first empty line (lines end in CR LF, or in LF alone).
    const qsizetype crlf = mHead.indexOf("\n\r\n", from);
    const qsizetype lf = mHead.indexOf("\n\n", from);
    // end is where the block stops, its last "\n" included, and after is where the next bytes
    // begin. For "A: 1\r\n\r\nxy" the match is at 5, so end is 6 and after is 8, and "xy" goes
    // back to mRaw.
    qsizetype end = -1;
    qsizetype after = -1;
    if (crlf >= 0 && (lf < 0 || crlf < lf))
        end = crlf + 1, after = crlf + 3;
    else if (lf >= 0)
        end = lf + 1, after = lf + 2;
    // mHeadBytes holds the interim answers of this hop, so a server cannot send those without end
    // either. While the block is unfinished all of mHead counts, which makes an oversized one fail
    // before its end arrives.
    const qint64 headBytes = mHeadBytes + (end >= 0 ? after : mHead.size());
    if (headBytes > mOptions.headerBytes) {
        fail(ProtocolFailure, QStringLiteral("the server's header is larger than %1 bytes").arg(mOptions.headerBytes));
        return true;
    }
    if (end < 0)
        return true; // the rest of the block is still to come
    mHeadBytes = headBytes;
    const QByteArray block = mHead.left(end);
    mRaw = mHead.mid(after); // the start of the body, when it came with the header
    mHead.clear();
    // For an interim answer the phase stays Head, and pump() calls again for the block that
    // follows. Nothing here may touch the members afterwards, as a slot may have deleted the
    // reply.
    handleHead(block);
    return true;
}

// Parses one whole block and decides what follows: wait for another block, go to another address,
// fail, or set up the body's framing and announce the headers. Members describing the final answer
// are set only once it is known to be one.
void HttpGetReply::handleHead(const QByteArray& block)
{
    QList<QByteArray> lines = block.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    const QList<QByteArray> statusLine = lines.value(0).split(' ');
    const QByteArray code = statusLine.value(1);
    bool numeric = false;
    const int status = code.toInt(&numeric);
    // A missing part gives an empty value from value(), so a short or empty first line fails here
    // as well.
    if (!statusLine.value(0).startsWith("HTTP/1.") || code.size() != 3 || !numeric || status < 100) {
        fail(ProtocolFailure, QStringLiteral("the server's answer is not HTTP: ") + shown(lines.value(0)));
        return;
    }
    // Skips the version, a space and the three digits: in "HTTP/1.1 404 Not Found" that is 8 + 4
    // bytes, which leaves "Not Found" once trimmed.
    const QByteArray reason = lines.value(0).mid(statusLine.value(0).size() + 4).trimmed();

    // Fields in order, one entry per name, repeated fields joined as HTTP allows. Each
    // Content-Length and each Location is also kept on its own: joined, they would name no
    // length and no address.
    QList<QPair<QByteArray, QByteArray>> fields;
    const auto field = [&fields](const QByteArray& name) -> QByteArray* {
        for (auto& f : fields)
            if (f.first.compare(name, Qt::CaseInsensitive) == 0)
                return &f.second;
        return nullptr;
    };
    QList<QByteArray> lengths;
    QList<QByteArray> locations;
    // Both pointers go into lists that grow, and an append may move the entries. They hold because
    // each new field sets both again after its own appends.
    QByteArray* previous = nullptr;       // the field the line before went to
    QByteArray* previousSingle = nullptr; // and its entry among lengths or locations
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line.isEmpty())
            continue;
        if ((line.startsWith(' ') || line.startsWith('\t')) && previous) {
            // A folded line goes on the field above.
            *previous += ' ' + line.trimmed();
            if (previousSingle)
                *previousSingle += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // Also refuses a line with an empty name, and a folded line that has no field above it to
        // go on.
        if (colon <= 0) {
            fail(ProtocolFailure, QStringLiteral("the server's header has a malformed line: ") + shown(line));
            return;
        }
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        QList<QByteArray>* single = nullptr;
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            single = &lengths;
        else if (name.compare("Location", Qt::CaseInsensitive) == 0)
            single = &locations;
        if (single)
            single->append(value);
        if (QByteArray* existing = field(name)) {
            *existing += ", " + value;
            previous = existing;
        } else {
            fields.append({name, value});
            previous = &fields.last().second;
        }
        previousSingle = single ? &single->last() : nullptr;
    }

    if (status < 200) {
        if (status == 101) {
            fail(ProtocolFailure, QStringLiteral("the server switched to another protocol"));
            return;
        }
        return; // an interim answer: the final one follows
    }
    // A redirect goes to the address its Location fields name; with none named (no field, or
    // empty ones only) its answer is the final one.
    if (isRedirectStatus(status)) {
        QList<QUrl> targets;
        QList<QByteArray> named;
        for (const QByteArray& location : std::as_const(locations)) {
            if (location.isEmpty())
                continue;
            named.append(location);
            const QUrl target = url().resolved(QUrl::fromEncoded(location)).adjusted(QUrl::RemoveFragment);
            if (!target.isValid())
                continue; // names no address: another field may
            const QString key = addressKey(target);
            if (std::none_of(targets.cbegin(), targets.cend(),
                             [&key](const QUrl& other) { return addressKey(other) == key; }))
                targets.append(target);
        }
        if (targets.size() > 1) {
            // Which of them the server meant cannot be told: none is fetched.
            QStringList addresses;
            for (const QUrl& target : std::as_const(targets))
                addresses.append(target.toString());
            fail(ProtocolFailure, QStringLiteral("the redirect names more than one address: ") +
                                      shown(addresses.join(QStringLiteral(", ")).toUtf8()));
            return;
        }
        if (!targets.isEmpty()) {
            redirectTo(targets.first());
            return;
        }
        if (!named.isEmpty()) {
            fail(ProtocolFailure, QStringLiteral("redirect refused, not a usable address: ") + shown(named.join(", ")));
            return;
        }
    }

    // The final answer.
    const QByteArray* coding = field("Transfer-Encoding");
    const QByteArray* encoding = field("Content-Encoding");
    mTotal = -1;
    mRemaining = 0;
    // These answers have no body, whatever their fields say: with Length and nothing remaining,
    // readBody() completes at once.
    if (status == 204 || status == 304) {
        mFraming = Framing::Length;
    } else if (coding) {
        // Only chunked by itself can be undone here; a list such as "gzip, chunked" fails.
        if (coding->trimmed().compare("chunked", Qt::CaseInsensitive) != 0) {
            fail(ProtocolFailure, QStringLiteral("the server's transfer coding is not supported: ") + shown(*coding));
            return;
        }
        mFraming = Framing::Chunked;
        mChunk = Chunk::Size;
    } else if (!lengths.isEmpty()) {
        bool ok = true;
        // Repeated lengths must agree: "5" and "5" pass, "5" and "6" fail. Signs, spaces and empty
        // values fail as well, and 18 digits fit a qint64, so the conversion cannot overflow.
        for (const QByteArray& length : lengths) {
            bool digits = !length.isEmpty() && length.size() <= 18;
            for (const char c : length)
                digits = digits && c >= '0' && c <= '9';
            ok = ok && digits && length.toLongLong() == lengths.first().toLongLong();
        }
        if (!ok) {
            fail(ProtocolFailure,
                 QStringLiteral("the server's Content-Length is not usable: ") + shown(*field("Content-Length")));
            return;
        }
        mFraming = Framing::Length;
        mTotal = mRemaining = lengths.first().toLongLong();
    } else {
        mFraming = Framing::UntilClose;
    }
    // Nothing here decodes a body, so one the server encoded in spite of the request would reach
    // the caller as wrong bytes.
    if (encoding && encoding->compare("identity", Qt::CaseInsensitive) != 0) {
        fail(ProtocolFailure, QStringLiteral("the server sent an encoded answer: ") + shown(*encoding));
        return;
    }

    // Chunked framing overrides a Content-Length, so that field is withheld: a caller reading it
    // could expect another size than arrives.
    for (const auto& f : fields)
        if (!(mFraming == Framing::Chunked && f.first.compare("Content-Length", Qt::CaseInsensitive) == 0))
            setRawHeader(f.first, f.second);
    // Replaces the joined text of repeated fields, such as "5, 5", with the one number.
    if (mTotal >= 0)
        setHeader(QNetworkRequest::ContentLengthHeader, mTotal);
    // A status such as 404 is not a failure here: its body is delivered and error() stays unset,
    // so the caller has to look at this attribute.
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(reason));
    mPhase = Phase::Body;
    mReceived = 0;
    // -1 differs from every count, so even an empty body gets one progress report.
    mReportedReceived = -1;
    emit metaDataChanged();
}

// The caller's own check comes first, so its reason is the one told. The address is recorded and
// the hop counted only after all checks have passed.
void HttpGetReply::redirectTo(const QUrl& target)
{
    QString refusal = mOptions.refuseRedirect ? mOptions.refuseRedirect(target) : QString();
    if (refusal.isEmpty() && !isHttpScheme(target))
        refusal = QStringLiteral("redirect refused, not an http or https address: ") + target.toString();
    if (!refusal.isEmpty()) {
        fail(InsecureRedirectError, refusal);
        return;
    }
    const QString key = addressKey(target);
    if (mVisited.contains(key)) {
        fail(TooManyRedirectsError, QStringLiteral("redirect loop, back to ") + target.toString());
        return;
    }
    // With a limit of 10, ten redirects are followed and the eleventh fails.
    if (mRedirects >= mOptions.maxRedirects) {
        fail(TooManyRedirectsError,
             QStringLiteral("more than %1 redirects, the next to ").arg(mOptions.maxRedirects) + target.toString());
        return;
    }
    ++mRedirects;
    mVisited.insert(key);
    // The redirect's own body is not read: its connection goes, and the next hop gets its own.
    dropConnection();
    setUrl(target);
    const QPointer<HttpGetReply> self(this);
    emit redirected(target);
    if (self && !isFinished())
        connectTo(target);
}

// Moves as much as mBody has room for and the framing allows, then tells the reader. It returns
// true after the last bytes too, so that pump() calls again and the check for nothing remaining
// completes the transfer.
bool HttpGetReply::readBody()
{
    if (mFraming == Framing::Chunked)
        return readChunked();
    if (mFraming == Framing::Length && mRemaining == 0) {
        complete();
        return true;
    }
    qint64 n = qMin<qint64>(mOptions.bufferBytes - mBody.size(), mRaw.size());
    if (mFraming == Framing::Length)
        n = qMin(n, mRemaining);
    if (n <= 0)
        return false;
    mBody += mRaw.left(n);
    mRaw.remove(0, n);
    mReceived += n;
    if (mFraming == Framing::Length) {
        mRemaining -= n;
        if (mRemaining == 0)
            mRaw.clear(); // nothing after the announced length belongs to the answer
    }
    const QPointer<HttpGetReply> self(this);
    emit readyRead();
    if (self && !isFinished())
        reportProgress(false);
    return true;
}

// The bound counts a "\r" but not the "\n". It is applied to an unfinished line too, so mRaw does
// not keep filling while waiting for an end that never comes.
bool HttpGetReply::takeLine(QByteArray& line, qint64 bound, const QString& tooLong)
{
    const qsizetype end = mRaw.indexOf('\n');
    if (end < 0) {
        if (mRaw.size() > bound)
            fail(ProtocolFailure, tooLong);
        return false;
    }
    if (end > bound) {
        fail(ProtocolFailure, tooLong);
        return false;
    }
    line = mRaw.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    mRaw.remove(0, end + 1);
    return true;
}

// Takes one step per call through Size, Data and DataEnd, round again for each chunk, and after a
// chunk of size 0 through Trailer to the end.
bool HttpGetReply::readChunked()
{
    const QString malformed = QStringLiteral("the server's chunked answer is malformed");
    QByteArray line;
    switch (mChunk) {
    case Chunk::Size: {
        if (!takeLine(line, kChunkLineBytes, malformed))
            return false;
        // "1a;name=x" gives "1a", a chunk of 26 bytes. At most 15 hex digits are taken, which fit
        // a qint64.
        const QByteArray digits = line.left(line.indexOf(';') >= 0 ? line.indexOf(';') : line.size()).trimmed();
        bool ok = !digits.isEmpty() && digits.size() <= 15;
        const qint64 size = ok ? digits.toLongLong(&ok, 16) : 0;
        // The conversion accepts a minus sign, so a negative size has to be refused separately.
        if (!ok || size < 0) {
            fail(ProtocolFailure, malformed);
            return false;
        }
        mRemaining = size;
        mChunk = size == 0 ? Chunk::Trailer : Chunk::Data;
        return true;
    }
    case Chunk::Data: {
        // With a 65536-byte buffer, 65000 bytes unread, 2000 in mRaw and 5000 left of the chunk,
        // 536 are moved.
        const qint64 n = std::min({mOptions.bufferBytes - qint64(mBody.size()), qint64(mRaw.size()), mRemaining});
        if (n <= 0)
            return false;
        mBody += mRaw.left(n);
        mRaw.remove(0, n);
        mReceived += n;
        mRemaining -= n;
        if (mRemaining == 0)
            mChunk = Chunk::DataEnd;
        const QPointer<HttpGetReply> self(this);
        emit readyRead();
        if (self && !isFinished())
            reportProgress(false);
        return true;
    }
    case Chunk::DataEnd:
        // Only the line end may follow a chunk's data. Anything else means the announced size was
        // wrong, and reading on would take body bytes for a size line.
        if (!takeLine(line, 2, malformed))
            return false;
        if (!line.isEmpty()) {
            fail(ProtocolFailure, malformed);
            return false;
        }
        mChunk = Chunk::Size;
        return true;
    case Chunk::Trailer: {
        const QString tooLarge =
            QStringLiteral("the server's header is larger than %1 bytes").arg(mOptions.headerBytes);
        const qint64 before = mRaw.size();
        // Trailer lines are dropped, but they draw on what the header block left of headerBytes.
        if (!takeLine(line, mOptions.headerBytes - mHeadBytes - mTrailerBytes, tooLarge))
            return false;
        mTrailerBytes += before - mRaw.size();
        // takeLine() does not count the "\n", so a line that just fits its bound can still pass
        // the limit with it.
        if (mHeadBytes + mTrailerBytes > mOptions.headerBytes) {
            fail(ProtocolFailure, tooLarge);
            return false;
        }
        // The empty line ends the answer; for "0\r\n\r\n" it is the first line read here.
        if (line.isEmpty())
            complete();
        return true;
    }
    }
    return false;
}

// The socket can still hold unread bytes after the close, so pump() handles those before it judges
// how the answer ended.
void HttpGetReply::onDisconnected()
{
    mPeerClosed = true;
    pump();
}

void HttpGetReply::onSocketError()
{
    if (!mSocket)
        return;
    // A close by the server is told by disconnected, once what came before it is handled: it
    // ends an answer that runs to the close, and cuts short any other.
    if (mSocket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    fail(networkError(mSocket->error()), mSocket->errorString());
}

// The first report goes out at once, later ones only after the interval: after one at 0 ms, bytes
// at 40 ms are not told by themselves, while those at 120 ms are, with the full count. force skips
// the wait but not the check for an unchanged count.
void HttpGetReply::reportProgress(bool force)
{
    if (mReceived == mReportedReceived)
        return;
    if (!force && mReportedReceived >= 0 && mProgressTimer.isValid() && mProgressTimer.elapsed() < kProgressIntervalMs)
        return;
    mProgressTimer.start();
    mReportedReceived = mReceived;
    emit downloadProgress(mReceived, mTotal);
}

// Keeps mBody, so the caller can still read the rest after finished.
void HttpGetReply::complete()
{
    if (isFinished())
        return;
    dropConnection();
    mIdleTimer->stop();
    const QPointer<HttpGetReply> self(this);
    // Told before the reply counts as finished, so a slot that aborts here still turns the
    // transfer into a failure, which the check below then respects.
    reportProgress(true);
    if (!self || isFinished())
        return;
    mPhase = Phase::Done;
    mRaw.clear();
    setFinished(true);
    emit readChannelFinished();
    if (self)
        emit finished();
}

void HttpGetReply::fail(NetworkError code, const QString& text)
{
    if (isFinished())
        return;
    mPhase = Phase::Done;
    dropConnection();
    mIdleTimer->stop();
    mRaw.clear();
    mHead.clear();
    // Part of a body is not left for the caller to take for the whole.
    mBody.clear();
    // Error and finished state are set before the signals, so slots see the final outcome, and an
    // abort made from one of them does nothing.
    setError(code, text);
    setFinished(true);
    const QPointer<HttpGetReply> self(this);
    emit errorOccurred(code);
    if (self)
        emit finished();
}
