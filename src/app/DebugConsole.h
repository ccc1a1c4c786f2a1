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

// Writes each message as one prefixed line to the standard error stream on the calling
// thread and appends the bare message to the console. The line is coloured (terminal
// escape codes) only where the standard error stream is a terminal; to a file or a pipe it
// is plain text. That is decided once, by the stream as it is at installDebugConsole (or at
// the first line, where nothing installed it), and holds for the rest of the run.
void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The process-wide console, hidden when built, holding the latest messages since
// installDebugConsole; built on the first call (GUI thread only). Null before
// installDebugConsole and after the application object is gone.
DebugConsole* debugConsole();
