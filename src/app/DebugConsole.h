#pragma once

#include <QPlainTextEdit>
#include <QtGlobal>

// The hidden "Debug information" window: collects the logged messages from start-up,
// keeping the latest MaxLines (the standard error stream gets every one). Nothing in the
// normal interface opens it; the device connector shows it when the user types the debug
// word. The window is built when it is first asked for (debugConsole()); until then the
// messages wait in a list, as many, and the window starts with them.
class DebugConsole : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The most lines the window holds (and messages the list holds before it is built);
    // the oldest go first.
    static constexpr int MaxLines = 10000;

    explicit DebugConsole(QWidget* parent = nullptr);

    // Appends the message as a new paragraph; safe from any thread (a message from
    // another thread is handed to the console's thread, in logging order).
    void appendMessage(const QString& message);
};

// Installs debugMessageHandler as Qt's message handler and starts collecting messages for
// the hidden console. Called once, right after the application object exists.
void installDebugConsole();

// Writes each message as one coloured, prefixed line to the standard error stream on the
// calling thread and appends the bare message to the console.
void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The process-wide console, hidden when built, holding the latest messages since
// installDebugConsole; built on the first call (GUI thread only). Null before
// installDebugConsole and after the application object is gone.
DebugConsole* debugConsole();
