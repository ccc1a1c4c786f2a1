#pragma once

#include <QByteArray>
#include <QList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The text that, queued as its UTF-8 bytes, tells the writer thread to end. No 16-byte frame equals it.
extern const char* const senderExitSentinel;

// The writer thread: takes queued output reports one by one, oldest first, and writes each to the HID
// handle. Ends at the exit sentinel or at the first failed write.
class Sender : public QThread
{
    Q_OBJECT

public:
    Sender();
    ~Sender() override;

    // Appends one output report to the queue and wakes the writer. Callable from any thread.
    void enqueue(QByteArray report);
    // A copy of the reports still waiting to be written, oldest first.
    QList<QByteArray> pending() const;
    // Waits until the writer has ended (at once when it never started), ordered after everything it did.
    void join();

signals:
    void sendFailed();

protected:
    void run() override;

private:
    void writeQueued();

    // Standard primitives rather than Qt's: thread checkers see through them, which keeps the queue
    // verifiable with Debian's uninstrumented Qt.
    QList<QByteArray> mQueue;
    mutable std::mutex mMutex;
    std::condition_variable mCondition;
    // Set by the writer as its last step: QThread::wait synchronises inside Qt, out of a thread checker's
    // sight; this flag carries the same ordering where it can see it.
    std::atomic<bool> mEnded{false};
};
