#include "app/DebugConsole.h"

#include <QCoreApplication>
#include <QFont>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {
std::atomic<DebugConsole*> gConsole{nullptr};

// Set while this thread is inside the handler: a message raised by the console itself
// still reaches the standard error stream but is not appended again.
thread_local bool tInsideHandler = false;

void destroyConsole()
{
    delete gConsole.exchange(nullptr);
}

const char* prefixFor(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "\x1b[37m[Debug]\t ";
    case QtInfoMsg:
        return "\x1b[33m[Info]\t ";
    case QtWarningMsg:
        return "\x1b[32m[Warning]\t ";
    case QtCriticalMsg:
        return "\x1b[38;5;208m[Critical] ";
    case QtFatalMsg:
        return "\x1b[31m[Fatal]\t ";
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
    qInstallMessageHandler(debugMessageHandler);
    if (gConsole.load())
        return;
    auto* console = new DebugConsole();
    console->hide();
    gConsole.store(console);
    // The console has no parent: it goes with the application object.
    qAddPostRoutine(destroyConsole);
}

DebugConsole* debugConsole()
{
    return gConsole.load();
}

void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context);
    const char* prefix = prefixFor(type);

    if (!tInsideHandler) {
        tInsideHandler = true;
        if (DebugConsole* console = gConsole.load())
            console->appendMessage(message);
        tInsideHandler = false;
    }

    if (!prefix)
        return;
    QByteArray line(prefix);
    line += message.toLocal8Bit();
    line += "\x1b[0m\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}
