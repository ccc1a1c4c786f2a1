#pragma once

#include "device/Sender.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>

// A connected device: the object itself is the reader thread (it turns incoming reports into frames
// through `readFrame`), and its embedded `Sender` is the writer thread. Lives on the GUI thread; apart from
// `stopThreads` and the destructor nothing here blocks it.
class DeviceBase : public QThread
{
    Q_OBJECT

public:
    explicit DeviceBase(QObject* parent = nullptr);
    ~DeviceBase() override;

    void setVidPid(int vid, int pid);
    int vid() const { return mVid; }
    int pid() const { return mPid; }
    QString firmwareVersionThreshold() const { return mFirmwareVersionThreshold; }

    void startThreads();
    // Ends both threads: the writer first writes everything queued before its exit entry. Returns only
    // when both have ended.
    void stopThreads();
    // Queues one output report for the writer thread.
    void send(QByteArray report);

    const Sender& sender() const { return mSender; }

signals:
    void deviceDisconnected();

protected:
    void run() override;
    // Reads one report: 1 a frame was accepted, 0 nothing usable arrived, -1 the device is lost.
    virtual int readFrame() = 0;
    // Called on the reader thread once its loop has ended, by a stop or a lost device.
    virtual void readerEnding() {}

    int mVid = 0;
    int mPid = 0;
    QString mFirmwareVersionThreshold;
    std::atomic<bool> mStop{true};
    // Set by the reader as its last step (see `stopThreads`).
    std::atomic<bool> mReaderEnded{false};
    Sender mSender;
};
