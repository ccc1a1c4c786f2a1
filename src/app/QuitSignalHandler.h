#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a log-out, a service manager, Ctrl+C) into an event:
// the signal handler only writes the signal's number into a socket pair, and the event loop,
// woken by it, emits quitRequested. Connected to the same quit as closing the last window
// (exit code 0), shut-down runs in its usual order: windows and device threads end before
// hidapi does, the single-instance guard and the private temporary folders go.
//
// The first signal puts the default handling back, so a second one ends a process whose
// shut-down hangs at once. One handler per process; the handling is restored when it goes.
//
// Before the event loop runs there is no loop to quit: a quit asked for then is lost when
// the loop starts, and a start that waits (on a file, a disk) would never see it. While
// setEndsAtOnce(true) holds, a signal therefore ends the process at once, by the signal's
// default action (the handler says so on the standard error stream, with nothing but
// async-signal-safe calls); nothing of the run is there to be kept yet.
class QuitSignalHandler : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignalHandler(QObject* parent = nullptr);
    ~QuitSignalHandler() override;

    bool isInstalled() const { return mNotifier != nullptr; }

    // Whether a signal ends the process at once (the start, before the loop runs) or is
    // handed to the event loop (the default, once the loop runs).
    void setEndsAtOnce(bool atOnce);

signals:
    // One of the signals arrived (several at once are reported once, with the last).
    void quitRequested(int signal);

private:
    static void onSignal(int signal);
    void readSignals();

    QSocketNotifier* mNotifier = nullptr;
};
