#include "app/DebugConsole.h"

#include <QCoreApplication>
#include <QFont>
#include <QMetaObject>
#include <QThread>

#include <QStringList>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace {
std::atomic<DebugConsole*> gConsole{nullptr};

// Until the console is built, its messages wait here. The list, like the window, keeps
// only the latest ones.
std::mutex gPendingMutex;
bool gCollecting = false;
QStringList gPending;

// Set while this thread is inside the handler: a message raised by the console itself
// still reaches the standard error stream but is not appended again.
thread_local bool tInsideHandler = false;

void destroyConsole()
{
    {
        std::lock_guard<std::mutex> lock(gPendingMutex);
        gCollecting = false;
        gPending.clear();
    }
    delete gConsole.exchange(nullptr);
}

// Hands the message to the console, or keeps it for the console still to be built.
void collect(const QString& message)
{
    if (DebugConsole* console = gConsole.load()) {
        console->appendMessage(message);
        return;
    }
    std::unique_lock<std::mutex> lock(gPendingMutex);
    if (DebugConsole* console = gConsole.load()) {
        lock.unlock();
        console->appendMessage(message);
        return;
    }
    if (!gCollecting)
        return;
    gPending.append(message);
    if (gPending.size() > DebugConsole::MaxLines)
        gPending.removeFirst();
}

// Colour codes mean something to a terminal only: in a file or a pipe (a log kept, a
// program reading the output) they are noise. Decided once: when the console is installed,
// or at the first line where it was not.
bool linesColoured()
{
    static const bool coloured = ::isatty(STDERR_FILENO) == 1;
    return coloured;
}

// The line's label, with its colour on a terminal.
const char* prefixFor(QtMsgType type, bool coloured)
{
    switch (type) {
    case QtDebugMsg:
        return coloured ? "\x1b[37m[Debug]\t " : "[Debug]\t ";
    case QtInfoMsg:
        return coloured ? "\x1b[33m[Info]\t " : "[Info]\t ";
    case QtWarningMsg:
        return coloured ? "\x1b[32m[Warning]\t " : "[Warning]\t ";
    case QtCriticalMsg:
        return coloured ? "\x1b[38;5;208m[Critical] " : "[Critical] ";
    case QtFatalMsg:
        return coloured ? "\x1b[31m[Fatal]\t " : "[Fatal]\t ";
    }
    return nullptr;
}
} // namespace

DebugConsole::DebugConsole(QWidget* parent) : QPlainTextEdit(parent)
{
    setWindowTitle(QStringLiteral("Debug information"));
    QFont consoleFont(QStringLiteral("Courier"), 12);
    consoleFont.setItalic(false);
    setFont(consoleFont);
    setMinimumSize(800, 500);
    setMaximumBlockCount(MaxLines);
    setStyleSheet(QStringLiteral("QPlainTextEdit {   background-color: rgb(22, 22, 22);   color: rgb(212, 212, "
                                 "212);   border: 1px solid rgb(60, 60, 60);}"));
}

void DebugConsole::appendMessage(const QString& message)
{
    if (QThread::currentThread() == thread()) {
        appendPlainText(message);
        return;
    }
    // Queued events from one thread arrive in the order they were posted; a console
    // destroyed meanwhile drops them.
    QMetaObject::invokeMethod(
        this, [this, message] { appendPlainText(message); }, Qt::QueuedConnection);
}

void installDebugConsole()
{
    // Whether the lines are coloured is settled here, by what the standard error stream is
    // at start-up.
    linesColoured();
    qInstallMessageHandler(debugMessageHandler);
    std::lock_guard<std::mutex> lock(gPendingMutex);
    if (gCollecting)
        return;
    gCollecting = true;
    // The console has no parent: it goes with the application object.
    qAddPostRoutine(destroyConsole);
}

DebugConsole* debugConsole()
{
    if (DebugConsole* console = gConsole.load())
        return console;
    {
        std::lock_guard<std::mutex> lock(gPendingMutex);
        if (!gCollecting)
            return nullptr;
    }
    // Built outside the lock: whatever building it logs waits in the list as well.
    auto* console = new DebugConsole();
    console->hide();
    QStringList earlier;
    {
        std::lock_guard<std::mutex> lock(gPendingMutex);
        earlier.swap(gPending);
        gConsole.store(console);
    }
    // Messages from other threads logged from now on arrive through the event loop, after
    // these.
    for (const QString& message : std::as_const(earlier))
        console->appendPlainText(message);
    return console;
}

void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context);
    const bool coloured = linesColoured();
    const char* prefix = prefixFor(type, coloured);

    if (!tInsideHandler) {
        tInsideHandler = true;
        collect(message);
        tInsideHandler = false;
    }

    if (!prefix)
        return;
    QByteArray line(prefix);
    line += message.toLocal8Bit();
    line += coloured ? "\x1b[0m\n" : "\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}
