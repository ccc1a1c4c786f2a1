/*
 * Carries a signal from the handler to the event loop as one byte through a socket pair. The
 * constructor sets up the sockets and the notifier and only then installs onSignal(), which writes
 * the number; the notifier then runs readSignals(), which drains the socket and emits
 * quitRequested once. The sockets, the default action and the at-once flag are file-level because
 * a signal handler is given no object, and a filled gSockets marks the one installed instance.
 */
#include "app/QuitSignalHandler.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The socket pair: the handler writes into [0], the event loop reads [1].
int gSockets[2] = {-1, -1};
// Prepared beforehand, so the handler itself only calls write, sigaction and raise.
struct sigaction gDefaultAction;
// Set while a signal ends the process at once (setEndsAtOnce).
volatile sig_atomic_t gEndsAtOnce = 0;
const char kEndingAtOnce[] = "QuitSignalHandler //a quit signal came before the event loop ran: ending at once\n";

void setDisposition(void (*handler)(int))
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that support it resume after the handler instead of failing
    // with EINTR.
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "signal";
    }
}

} // namespace

QuitSignalHandler::QuitSignalHandler(QObject* parent) : QObject(parent)
{
    // A second object leaves mNotifier null, so isInstalled() is false and its destructor does not
    // touch the first one's handling.
    if (gSockets[0] >= 0) {
        qWarning() << "QuitSignalHandler //a handler is installed already";
        return;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSockets) != 0) {
        qWarning() << "QuitSignalHandler //no socket pair:" << std::strerror(errno);
        gSockets[0] = gSockets[1] = -1;
        return;
    }
    std::memset(&gDefaultAction, 0, sizeof gDefaultAction);
    gDefaultAction.sa_handler = SIG_DFL;
    sigemptyset(&gDefaultAction.sa_mask);
    mNotifier = new QSocketNotifier(gSockets[1], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &QuitSignalHandler::readSignals);
    // Last, since a signal may arrive at once and the handler needs the sockets and gDefaultAction
    // ready.
    setDisposition(&QuitSignalHandler::onSignal);
}

QuitSignalHandler::~QuitSignalHandler()
{
    if (!mNotifier)
        return;
    // Before the sockets close, so that a signal arriving now does not make onSignal() write to a
    // closed descriptor.
    setDisposition(SIG_DFL);
    gEndsAtOnce = 0;
    delete mNotifier;
    mNotifier = nullptr;
    ::close(gSockets[0]);
    ::close(gSockets[1]);
    gSockets[0] = gSockets[1] = -1;
}

void QuitSignalHandler::setEndsAtOnce(bool atOnce)
{
    gEndsAtOnce = atOnce ? 1 : 0;
}

void QuitSignalHandler::onSignal(int signal)
{
    // Only async-signal-safe calls here.
    const int savedErrno = errno;
    if (gEndsAtOnce) {
        // Raised again under the default action: it stays blocked until this handler returns,
        // then ends the process as the signal ends one that has no handler.
        [[maybe_unused]] const ssize_t said = ::write(STDERR_FILENO, kEndingAtOnce, sizeof kEndingAtOnce - 1);
        for (int s : kSignals)
            ::sigaction(s, &gDefaultAction, nullptr);
        ::raise(signal);
        errno = savedErrno;
        return;
    }
    const unsigned char number = static_cast<unsigned char>(signal);
    // The socket is non-blocking, so a full buffer makes the write fail rather than hang the
    // handler.
    [[maybe_unused]] const ssize_t written = ::write(gSockets[0], &number, 1);
    for (int s : kSignals)
        ::sigaction(s, &gDefaultAction, nullptr);
    errno = savedErrno;
}

void QuitSignalHandler::readSignals()
{
    unsigned char number = 0;
    int signal = 0;
    // Ends when the non-blocking read finds nothing more; after bytes 1 and 15, signal holds 15
    // and SIGTERM is reported.
    while (::read(gSockets[1], &number, 1) == 1)
        signal = number;
    if (signal == 0)
        return;
    qInfo().noquote() << QStringLiteral("QuitSignalHandler::readSignals //%1 received, quitting")
                             .arg(QLatin1String(signalName(signal)));
    emit quitRequested(signal);
}
