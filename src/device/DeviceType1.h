#pragma once

#include "device/AttributeMap.h"
#include "device/DeviceBase.h"

#include <QMetaType>
#include <QtGlobal>

#include <chrono>
#include <deque>
#include <mutex>
#include <vector>

// The frame codec: every parameter travels as one fixed 16-byte report carrying a 16-bit address and a
// signed 32-bit big-endian value.
class DeviceType1 : public DeviceBase
{
    Q_OBJECT

public:
    struct FrameInfo
    {
        qint32 address = 0; // only the low 16 bits carry meaning: block, group, parameter
        qint32 value = 0;
        quint8 command1 = 0;
        quint8 command2 = 0;
        qint32 type = 0; // only the low byte travels
    };

    static constexpr int reportSize = 16;

    explicit DeviceType1(QObject* parent = nullptr);
    ~DeviceType1() override;

    // The 16-byte output report of a frame, report ID first.
    static QByteArray encodeFrame(const FrameInfo& frame);
    // Decodes one 16-byte input report; false for a report of the wrong size or with wrong markers.
    static bool decodeFrame(const unsigned char* report, int length, FrameInfo* frame);

    // Queues the output report of the frame for the writer thread and returns at once;
    // call it on the thread the device object lives in.
    void sendFrame(FrameInfo frame);

    // The most reports one pass of the reader takes, and how long it lets the next ones
    // gather after a pass that took any.
    static constexpr int maxReportsPerPass = 256;
    static constexpr std::chrono::microseconds gatherTime{4000};
    // Frames are handed on to the receiving thread at most once in this span (the meters'
    // frame): a frame read after a quiet spell goes at once, one read while a stream runs
    // waits at most this long.
    static constexpr std::chrono::milliseconds handOverInterval{20};

signals:
    // Emitted on the thread the device object lives in (the GUI thread), once per frame,
    // in the order the reports arrived.
    void newFrameReceived(DeviceType1::FrameInfo frame);
    // Emitted by sendFrame once the frame is queued, in the order the frames go out.
    void frameQueued(DeviceType1::FrameInfo frame);

protected:
    // Takes every report waiting (see the definition); 1 when any frame was accepted.
    int readFrame() override;
    // Hands on the frames the reader has kept back.
    void readerEnding() override;

    // Queues a frame of the application's type (0x20, command bytes 0x01 0x01) at the given address.
    void sendValue(int address, qint32 value);
    // Queues the frames of an attribute, unless the attribute is kept only in the workspace.
    void sendAttribute(const QString& attribute, const QList<AttributeMap::Frame>& frames);
    // The same for the frames a map gives for a triple.
    void sendMapped(const AttributeMap& map, const QString& objectName, const QString& attribute, const QString& value);

private:
    // Moves the frames of mPass to mArrived and queues a deliverFrames call unless one is on
    // its way (reader thread).
    void handOver();

    // Hands every frame the reader has decoded so far on, one `newFrameReceived` each. The
    // reader queues one call of this for all the frames that arrive until it runs, so a
    // burst of reports costs one event of the receiving thread, not one per report.
    void deliverFrames();

    // Decoded by the reader and not handed over yet, and when the next hand-over may be
    // (reader thread only).
    std::vector<FrameInfo> mPass;
    std::chrono::steady_clock::time_point mNextHandOver;
    std::mutex mArrivedMutex;
    std::vector<FrameInfo> mArrived; // decoded by the reader, not taken yet (under the mutex)
    bool mDeliveryQueued = false;    // a deliverFrames call is on its way (under the mutex)
    // Taken from mArrived and not handed on yet; used on the receiving thread only, so a
    // handler that runs an event loop keeps the order of the frames.
    std::deque<FrameInfo> mDelivering;
};

Q_DECLARE_METATYPE(DeviceType1::FrameInfo)
