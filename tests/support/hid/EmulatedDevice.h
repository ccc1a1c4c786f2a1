#pragma once

#include "support/hid/EmulatedModel.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct hid_device_;

// One emulated physical device behind the fake hidapi (see FakeHid for plugging it in).
//
// It speaks the 16-byte frame protocol from the device side:
//  - every report written to it is recorded raw, in order (writtenReports);
//  - a well-formed frame (report ID, 22 33, type, two command bytes, address, big-endian value,
//    two spare bytes, 66 77) is decoded; protocol commands are answered, anything else is
//    stored in the register file keyed by frame address (and echoed back when echo is on);
//  - "Auth" is answered with the device mode (authMode), "HeartBeat" with the heart-beat
//    answer, "NeedSync" with every register in address order (device settings, battery,
//    hardware and firmware versions, parameters) followed by the loading-finished frame;
//    the mode-select command (1, 2, 3) switches the mode and answers like "Auth";
//    the firmware-update command makes the device leave the bus and come back after
//    updateAbsence milliseconds;
//  - level reports are streamed to each reading handle: the model's level addresses in turn,
//    a set number of reports per second in all, spread evenly over the second.
//
// Input reports reach every open handle of the device's first interface; a device without
// an open handle drops them, as a real one does. All methods are thread-safe and never
// block, except waitForWrittenReports.
class EmulatedDevice
{
public:
    struct Frame
    {
        quint16 address = 0;
        qint32 value = 0;
        bool operator==(const Frame& other) const { return address == other.address && value == other.value; }
    };

    enum class Malformed
    {
        ShortReport,    // 8 bytes
        SwappedTrailer, // byte 13 is 0x77 and byte 14 0x66
        WrongMarker,    // bytes 0 and 1 are not 0x22 0x33
        ZeroAddress     // well framed, address 0
    };

    static constexpr quint16 DefaultVendorId = 0x152A;
    static constexpr quint16 DefaultProductId = 0x875C;

    // Use FakeHid::plug to create and plug in a device.
    EmulatedDevice(EmulatedModel::Id model, quint16 vendorId, quint16 productId, int interfaces, int serial);
    EmulatedDevice(const EmulatedDevice&) = delete;
    EmulatedDevice& operator=(const EmulatedDevice&) = delete;

    // Identity as hid_enumerate reports it.
    EmulatedModel::Id model() const;
    QString modelName() const; // also the HID product string: "R75", "ZT40"
    quint16 vendorId() const;
    quint16 productId() const;
    QString serialNumber() const; // shared by all interface entries of this device
    QString path(int interface = 0) const;
    int interfaceCount() const;

    // Presence on the bus. unplug makes every open handle fail: pending and later reads
    // return -1, writes return -1; hid_open no longer finds the device. plugBack brings the
    // same device (register file, recordings, switches kept) back; old handles stay dead.
    bool isPlugged() const;
    void unplug();
    void plugBack();

    // Behaviour switches.
    void setAuthMode(int mode); // value of the "Auth" answer: 0 failure, -1 factory, 1, 2, 3 (default 2)
    int authMode() const;
    void setSilent(bool silent); // records and stores writes but answers nothing and streams no levels
    bool isSilent() const;
    void failWriteAfter(int count); // the next count writes succeed, the one after fails (-1) once; -1 cancels
    void setEcho(bool echo);        // send every stored frame back as an input report (default off)
    bool echo() const;
    // Level reports in reports per second over all the model's level addresses, taken in
    // turn: report n (1, 2, ...) of the stream is due n / rate seconds after the stream
    // started (the call, or the handle's opening), so they come evenly spread, not in
    // bursts. A reader that falls behind finds what is due at once, the oldest dropped
    // beyond the inbox limit as the kernel does. 0 stops them (default).
    void setLevelReportRate(double reportsPerSecond);
    double levelReportRate() const;
    // The same stream given as one report of every level address each so many ms; 0 stops.
    void setLevelRate(int milliseconds);
    void setUpdateAbsence(int milliseconds); // time off the bus after the firmware-update command (default 300)
    // Listed by hid_enumerate, but hid_open and hid_open_path fail with "Permission denied", as
    // a hidraw node the user has no access to does.
    void setOpenRefused(bool refused);
    // A streamed address sends this fixed value instead of its triangle (1 means clip)
    // until the override is cleared.
    void setLevelOverride(quint16 address, qint32 value);
    void clearLevelOverride(quint16 address);

    // Input reports from the device side. Delivered even while silent.
    void injectReport(const QByteArray& report);   // raw bytes, as hid_read shall return them
    void sendFrame(quint16 address, qint32 value); // one well-formed 16-byte input report
    void injectMalformed(Malformed kind);

    // One report written by the host: raw as handed to hid_write (report ID byte included),
    // and the steady-clock time hid_write recorded it at.
    struct WrittenReport
    {
        QByteArray bytes;
        std::chrono::steady_clock::time_point at;
    };

    // Reports written by the host, in order. Failed writes and writes to interfaces other
    // than the first are not recorded.
    QList<QByteArray> writtenReports() const;
    QList<WrittenReport> writtenReportRecords() const; // the same reports with their times
    int writtenReportCount() const;
    QList<Frame> writtenFrames() const; // the well-formed ones, decoded
    void clearWrittenReports();
    // Blocks until at least count reports are recorded (true) or timeout ms have passed (false).
    // On the application's thread it keeps processing events while waiting.
    bool waitForWrittenReports(int count, int timeoutMs) const;

    // The register file keyed by frame address.
    bool hasRegister(quint16 address) const;
    qint32 registerValue(quint16 address, qint32 fallback = 0) const;
    void setRegister(quint16 address, qint32 value); // silently; sent with the next "NeedSync"
    // A change made on the device itself: the register is set and reported at once.
    void deviceSideChange(quint16 address, qint32 value);
    QMap<quint16, qint32> registers() const;
    void setHardwareVersion(int version);             // major * 100 + minor
    void setFirmwareVersion(const QList<int>& parts); // five parts
    // Called whenever a register takes a new value (a frame the host wrote, a change on the
    // device, setRegister): not for protocol commands, level reports or a write of the value
    // a register already holds. It runs with the bus locked, on whichever thread made the
    // change, so it must return at once and call nothing of the fake hidapi; an empty
    // function removes it, and once that call has returned it is no longer running.
    void setRegisterListener(std::function<void()> listener);

    int openHandleCount() const;
    int readingThreadCount() const; // threads inside hid_read(_timeout) on this device's handles
    // Of those, the threads waiting for a report with nothing left to read: a reader counted
    // here has handled every report delivered before.
    int waitingReaderCount() const;

    // Protocol helpers from the device side.
    static QByteArray inputReport(quint16 address, qint32 value);
    // Decodes a host report (report ID 0 followed by the frame, 16 or 17 bytes); nothing if
    // it is not well framed.
    static std::optional<Frame> decodeOutputReport(const QByteArray& report);

private:
    friend class FakeHidBus;

    // Everything below is called with FakeHidBus::mutex held.
    bool presentLocked(std::chrono::steady_clock::time_point now);
    void leaveBusLocked();
    void attachLocked(hid_device_* handle, std::chrono::steady_clock::time_point now);
    void detachLocked(hid_device_* handle);
    int writeLocked(hid_device_* handle, const unsigned char* data, size_t length);
    void deliverLocked(const QByteArray& report);
    void deliverFrameLocked(quint16 address, qint32 value);
    void handleFrameLocked(const Frame& frame);
    void storeLocked(quint16 address, qint32 value);
    // Queues on handle the level reports that are due; returns when the next one is due
    // (time_point::max() when no levels are streamed to it).
    std::chrono::steady_clock::time_point levelsLocked(hid_device_* handle, std::chrono::steady_clock::time_point now);

    const EmulatedModel& mModel;
    const quint16 mVendorId;
    const quint16 mProductId;
    const int mInterfaces;
    const QString mSerial;

    bool mPresent = true;
    std::optional<std::chrono::steady_clock::time_point> mReturnAt;
    int mAuthMode = 2;
    bool mSilent = false;
    int mFailAfter = -1;
    bool mEcho = false;
    double mLevelReportRate = 0.0;
    int mUpdateAbsence = 300;
    bool mOpenRefused = false;
    QMap<quint16, qint32> mRegisters;
    std::function<void()> mRegisterListener;
    QMap<quint16, qint32> mLevelOverrides;
    QList<WrittenReport> mWritten;
    std::vector<hid_device_*> mHandles;
    mutable std::condition_variable mWrittenChanged;
};
