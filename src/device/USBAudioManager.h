#pragma once

#include <QObject>
#include <QTimer>

// Watches the driver state of the active device: every 500 ms it reads the sample rate, the
// ASIO buffer size and the safe mode through USBAudioAPI and reports each change.
class USBAudioManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollIntervalMs = 500;

    static USBAudioManager& instance();

    explicit USBAudioManager(QObject* parent = nullptr);

    // Polls once at once, then every 500 ms.
    void start();
    // Stops polling and forgets the reported values, so that the next start reports them all.
    void stop();

signals:
    // "SampleRate" (Hz), "BufferSize" (samples) or "SafeMode" ("0"/"1"), as decimal text.
    void attributeChanged(QString attribute, QString value);

private slots:
    void in_mTimer_timeout();

private:
    QTimer mTimer;
    int mSampleRate = -1;
    int mBufferSize = -1;
    int mSafeMode = -1;
};
