#pragma once

#include "app/AppSettingsSubject.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_R75.h"
#include "support/AttributeTriples.h"
#include "support/hid/FakeHid.h"

#include <QList>
#include <QSettings>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Helpers shared by the main-window tests: the triples a window reported and the frames
// the emulated device received.
namespace MainWindowFixture {

using Triple = AttributeTriples::Triple;

inline QList<Triple> triples(const QSignalSpy& spy)
{
    return AttributeTriples::of(spy);
}

inline int countTriple(const QSignalSpy& spy, const Triple& triple)
{
    return AttributeTriples::count(spy, triple);
}

inline Triple success()
{
    return {QString(), QStringLiteral("AuthResult"), QStringLiteral("Success")};
}
inline Triple failed()
{
    return {QString(), QStringLiteral("AuthResult"), QStringLiteral("Failed")};
}

// Addresses of the frames written to the device, in order.
inline QList<quint16> addresses(const FakeHid::Device& device)
{
    QList<quint16> list;
    for (const EmulatedDevice::Frame& frame : device->writtenFrames())
        list.append(frame.address);
    return list;
}

inline int countAddress(const FakeHid::Device& device, quint16 address)
{
    return int(addresses(device).count(address));
}

// Milliseconds between consecutive writes of frames at address, from the times the
// emulated device recorded them (not from when a test noticed them).
inline QList<qint64> writeGapsMs(const FakeHid::Device& device, quint16 address)
{
    QList<qint64> gaps;
    std::optional<std::chrono::steady_clock::time_point> previous;
    for (const EmulatedDevice::WrittenReport& record : device->writtenReportRecords()) {
        const auto frame = EmulatedDevice::decodeOutputReport(record.bytes);
        if (!frame || frame->address != address)
            continue;
        if (previous)
            gaps.append(std::chrono::duration_cast<std::chrono::milliseconds>(record.at - *previous).count());
        previous = record.at;
    }
    return gaps;
}

constexpr quint16 AuthAddress = 0x1101;
constexpr quint16 HeartBeatAddress = 0x1124;
constexpr quint16 LoadingDoneAddress = 0x1125;
constexpr quint16 NeedSyncAddress = 0x1126;
constexpr quint16 UpdateFirmwareAddress = 0x111F;

// Once per test process: defaults, the driver bridge, and the R75's ids handed over.
inline bool prepareProcess()
{
    AppSettingsSubject::instance().initialiseSettings();
    if (!USBAudioAPI::instance().Init())
        return false;
    USBAudioAPI::instance().setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
    return true;
}

// Before each test: no devices, no remembered window state, English at the given scale.
inline void resetEachTest(const QString& scaleFactor)
{
    FakeHid::reset();
    QSettings settings;
    settings.remove(QStringLiteral("R75"));
    settings.setValue(QStringLiteral("Language"), QStringLiteral("English"));
    settings.setValue(QStringLiteral("ScaleFactor"), scaleFactor);
}

} // namespace MainWindowFixture
