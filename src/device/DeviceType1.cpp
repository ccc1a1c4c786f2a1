#include "device/DeviceType1.h"

#include "device/HidDevice.h"

#include <QPointer>

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

DeviceType1::DeviceType1(QObject* parent) : DeviceBase(parent)
{
    qRegisterMetaType<DeviceType1::FrameInfo>("DeviceType1::FrameInfo");
}

DeviceType1::~DeviceType1()
{
    stopThreads();
}

QByteArray DeviceType1::encodeFrame(const FrameInfo& frame)
{
    const quint32 address = static_cast<quint32>(frame.address);
    const quint32 value = static_cast<quint32>(frame.value);
    const unsigned char report[reportSize] = {
        0x00,
        0x22,
        0x33,
        static_cast<unsigned char>(frame.type & 0xFF),
        frame.command1,
        frame.command2,
        static_cast<unsigned char>((address >> 8) & 0xFF),
        static_cast<unsigned char>(address & 0xFF),
        static_cast<unsigned char>((value >> 24) & 0xFF),
        static_cast<unsigned char>((value >> 16) & 0xFF),
        static_cast<unsigned char>((value >> 8) & 0xFF),
        static_cast<unsigned char>(value & 0xFF),
        0x00,
        0x00,
        0x66,
        0x77,
    };
    return QByteArray(reinterpret_cast<const char*>(report), reportSize);
}

bool DeviceType1::decodeFrame(const unsigned char* report, int length, FrameInfo* frame)
{
    if (length != reportSize || report[0] != 0x22 || report[1] != 0x33 || report[13] != 0x66 || report[14] != 0x77) {
        return false;
    }
    frame->address = (report[5] << 8) | report[6];
    const quint32 value =
        (quint32(report[7]) << 24) | (quint32(report[8]) << 16) | (quint32(report[9]) << 8) | quint32(report[10]);
    frame->value = static_cast<qint32>(value);
    frame->command1 = report[3];
    frame->command2 = report[4];
    frame->type = report[2];
    return true;
}

void DeviceType1::sendFrame(FrameInfo frame)
{
    send(encodeFrame(frame));
    emit frameQueued(frame);
}

void DeviceType1::sendValue(int address, qint32 value)
{
    FrameInfo frame;
    frame.address = address;
    frame.value = value;
    frame.command1 = 0x01;
    frame.command2 = 0x01;
    frame.type = 0x20;
    sendFrame(frame);
}

void DeviceType1::sendAttribute(const QString& attribute, const QList<AttributeMap::Frame>& frames)
{
    if (AttributeMap::isWorkspaceOnly(attribute)) {
        return;
    }
    for (const AttributeMap::Frame& frame : frames) {
        sendValue(frame.address, frame.value);
    }
}

void DeviceType1::sendMapped(const AttributeMap& map, const QString& objectName, const QString& attribute,
                             const QString& value)
{
    sendAttribute(attribute, map.frames(objectName, attribute, value));
}

int DeviceType1::readFrame()
{
    // A device may stream thousands of reports a second. One pass waits for a report as
    // long as the device is quiet, then takes every report already waiting without
    // waiting again, and then lets the next ones gather for a moment, so the reader wakes
    // a few hundred times a second however fast the stream runs. The frames are handed
    // on at most once per hand-over interval: a frame after a quiet spell goes at once,
    // and while a stream runs the receiving thread wakes once per meter frame instead of
    // after every pass. A frame kept back is never held longer than the interval: the
    // wait for the next report ends when its hand-over is due.
    using Clock = std::chrono::steady_clock;
    const size_t kept = mPass.size();
    int reports = 0;
    bool lost = false;
    while (reports < maxReportsPerPass) {
        int timeoutMs = 0;
        if (reports == 0) {
            timeoutMs = HidDevice::readTimeout();
            if (!mPass.empty()) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(mNextHandOver - Clock::now());
                timeoutMs = int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, timeoutMs));
            }
        }
        unsigned char report[reportSize];
        std::memset(report, 0, sizeof report);
        const int result = HidDevice::read(report, reportSize, timeoutMs);
        if (result == -1) {
            lost = true;
            break;
        }
        if (result == 0) {
            break;
        }
        ++reports;
        FrameInfo frame;
        if (decodeFrame(report, result, &frame) && frame.address != 0) {
            mPass.push_back(frame);
        }
    }
    const bool accepted = mPass.size() > kept;
    const Clock::time_point now = Clock::now();
    if (!mPass.empty() && (lost || now >= mNextHandOver)) {
        handOver();
        mNextHandOver = now + handOverInterval;
    }
    if (lost) {
        return -1;
    }
    if (reports > 0) {
        auto gather = std::chrono::duration_cast<Clock::duration>(gatherTime);
        if (!mPass.empty()) {
            gather = std::clamp(mNextHandOver - now, Clock::duration::zero(), gather);
        }
        std::this_thread::sleep_for(gather);
    }
    return accepted ? 1 : 0;
}

void DeviceType1::readerEnding()
{
    // Everything the reader has taken is handed on, as if the stop had come after it.
    if (!mPass.empty()) {
        handOver();
    }
}

void DeviceType1::handOver()
{
    bool queueDelivery = false;
    {
        std::lock_guard<std::mutex> locker(mArrivedMutex);
        mArrived.insert(mArrived.end(), mPass.cbegin(), mPass.cend());
        queueDelivery = !std::exchange(mDeliveryQueued, true);
    }
    mPass.clear();
    if (queueDelivery) {
        QMetaObject::invokeMethod(this, &DeviceType1::deliverFrames, Qt::QueuedConnection);
    }
}

void DeviceType1::deliverFrames()
{
    {
        std::lock_guard<std::mutex> locker(mArrivedMutex);
        mDelivering.insert(mDelivering.end(), mArrived.cbegin(), mArrived.cend());
        mArrived.clear();
        mDeliveryQueued = false;
    }
    // A handler may end the window that owns this device, or run an event loop that
    // delivers later frames: each frame is taken off the queue before it is handed on.
    const QPointer<DeviceType1> self(this);
    while (self && !mDelivering.empty()) {
        const FrameInfo frame = mDelivering.front();
        mDelivering.pop_front();
        emit newFrameReceived(frame);
    }
}
