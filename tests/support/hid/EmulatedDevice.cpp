/*
 * Plays the device end of the fake HID bus: host writes come in, are recorded and decoded, and
 * change registers or produce answers that are queued in the inboxes of the open handles. Public
 * methods take the bus mutex and then work through the Locked helpers, which expect it to be held
 * already. Nothing here runs on a thread or timer of its own: level reports and the return after a
 * firmware update are worked out from the clock when somebody asks. Per-handle stream state and
 * inboxes live in hid_device_, so a change that affects waiting readers must also notify the
 * handle.
 */
#include "support/hid/EmulatedDevice.h"

#include "support/hid/FakeHidBus.h"
#include "support/hid/FakeHidHandle.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Reports a reader has not fetched yet; beyond this the oldest are dropped, as the kernel does.
constexpr size_t kInboxLimit = 4096;

// One mutex guards the bus and the state of the devices on it. It is not recursive, so a method
// holding it must call the Locked helpers and not another public method that locks.
std::mutex& busMutex()
{
    return FakeHidBus::instance().mutex;
}

} // namespace

// The register file starts as a copy of the model's defaults, so changes stay with this device. At
// least one interface is kept, and serial 7 becomes "FH000007".
EmulatedDevice::EmulatedDevice(EmulatedModel::Id model, quint16 vendorId, quint16 productId, int interfaces, int serial)
    : mModel(EmulatedModel::get(model)), mVendorId(vendorId), mProductId(productId),
      mInterfaces(std::max(interfaces, 1)), mSerial(QStringLiteral("FH%1").arg(serial, 6, 10, QLatin1Char('0'))),
      mRegisters(mModel.registers)
{}

EmulatedModel::Id EmulatedDevice::model() const
{
    return mModel.id;
}

QString EmulatedDevice::modelName() const
{
    return mModel.name;
}

quint16 EmulatedDevice::vendorId() const
{
    return mVendorId;
}

quint16 EmulatedDevice::productId() const
{
    return mProductId;
}

QString EmulatedDevice::serialNumber() const
{
    return mSerial;
}

QString EmulatedDevice::path(int interface) const
{
    return QStringLiteral("fakehid:%1:%2").arg(mSerial).arg(interface);
}

int EmulatedDevice::interfaceCount() const
{
    return mInterfaces;
}

bool EmulatedDevice::isPlugged() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    // The cast is needed because asking may change the state: presentLocked ends an update absence
    // whose time is over.
    return const_cast<EmulatedDevice*>(this)->presentLocked(Clock::now());
}

void EmulatedDevice::unplug()
{
    std::lock_guard<std::mutex> lock(busMutex());
    // This also cancels a pending return from a firmware update, so the device stays away until
    // plugBack.
    leaveBusLocked();
}

void EmulatedDevice::plugBack()
{
    std::lock_guard<std::mutex> lock(busMutex());
    mPresent = true;
    // Without this a return time left from an update would outlive the absence it belongs to.
    // Handles marked gone are not revived; the host has to open new ones.
    mReturnAt.reset();
}

void EmulatedDevice::setAuthMode(int mode)
{
    std::lock_guard<std::mutex> lock(busMutex());
    mAuthMode = mode;
}

int EmulatedDevice::authMode() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return mAuthMode;
}

void EmulatedDevice::setSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(busMutex());
    mSilent = silent;
    // Wakes waiting readers so they can work out their next level report again, as the stream
    // stops or resumes with this switch.
    for (hid_device_* handle : mHandles) {
        handle->changed.notify_all();
    }
}

void EmulatedDevice::setOpenRefused(bool refused)
{
    std::lock_guard<std::mutex> lock(busMutex());
    mOpenRefused = refused;
}

bool EmulatedDevice::isSilent() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return mSilent;
}

void EmulatedDevice::failWriteAfter(int count)
{
    std::lock_guard<std::mutex> lock(busMutex());
    // -1 means no failure is planned, so other negative counts are folded into it. 0 makes the
    // very next write fail.
    mFailAfter = count < 0 ? -1 : count;
}

void EmulatedDevice::setEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(busMutex());
    mEcho = echo;
}

bool EmulatedDevice::echo() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return mEcho;
}

void EmulatedDevice::setLevelReportRate(double reportsPerSecond)
{
    std::lock_guard<std::mutex> lock(busMutex());
    mLevelReportRate = reportsPerSecond > 0.0 ? reportsPerSecond : 0.0;
    // levelsSent was counted at the old rate and would give wrong due times at the new one, so
    // each stream starts again from zero. Readers are woken because they may be sleeping towards a
    // deadline of the old rate.
    const Clock::time_point now = Clock::now();
    for (hid_device_* handle : mHandles) {
        handle->levelsStart = now;
        handle->levelsSent = 0;
        handle->changed.notify_all();
    }
}

double EmulatedDevice::levelReportRate() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return mLevelReportRate;
}

void EmulatedDevice::setLevelRate(int milliseconds)
{
    // With 26 level addresses and 100 ms this gives 260 reports per second. No lock is taken here,
    // since setLevelReportRate takes it and the model is constant.
    setLevelReportRate(milliseconds > 0 ? 1000.0 * double(mModel.levelAddresses.size()) / milliseconds : 0.0);
}

void EmulatedDevice::setUpdateAbsence(int milliseconds)
{
    std::lock_guard<std::mutex> lock(busMutex());
    // Read when the update command arrives, so an absence already running keeps its length.
    mUpdateAbsence = std::max(milliseconds, 0);
}

void EmulatedDevice::injectReport(const QByteArray& report)
{
    std::lock_guard<std::mutex> lock(busMutex());
    deliverLocked(report);
}

void EmulatedDevice::sendFrame(quint16 address, qint32 value)
{
    injectReport(inputReport(address, value));
}

void EmulatedDevice::setLevelOverride(quint16 address, qint32 value)
{
    std::lock_guard<std::mutex> lock(busMutex());
    mLevelOverrides.insert(address, value);
}

void EmulatedDevice::clearLevelOverride(quint16 address)
{
    std::lock_guard<std::mutex> lock(busMutex());
    mLevelOverrides.remove(address);
}

void EmulatedDevice::deviceSideChange(quint16 address, qint32 value)
{
    std::lock_guard<std::mutex> lock(busMutex());
    // Store and report happen under one lock, so no sync can slip in between. The report goes out
    // even if the register already held the value, although the listener is not called then.
    storeLocked(address, value);
    deliverLocked(inputReport(address, value));
}

void EmulatedDevice::injectMalformed(Malformed kind)
{
    // Each kind spoils one aspect of an otherwise valid frame, so a host that rejects it does so
    // for that reason. The lock is left to injectReport.
    QByteArray report = inputReport(0x2104, 7);
    switch (kind) {
    case Malformed::ShortReport:
        report.truncate(8);
        break;
    case Malformed::SwappedTrailer:
        report[13] = char(0x77);
        report[14] = char(0x66);
        break;
    case Malformed::WrongMarker:
        report[0] = char(0x33);
        report[1] = char(0x22);
        break;
    case Malformed::ZeroAddress:
        report = inputReport(0, 7);
        break;
    }
    injectReport(report);
}

QList<QByteArray> EmulatedDevice::writtenReports() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    QList<QByteArray> reports;
    reports.reserve(mWritten.size());
    for (const WrittenReport& record : mWritten) {
        reports.append(record.bytes);
    }
    return reports;
}

// The lists and maps handed out are copies of their own, not implicitly shared with the
// device's: the host's writing thread keeps adding to those, and Qt tells whether a buffer
// is still shared with a copy another thread reads by a relaxed load, which the thread
// checker does not take as ordering.
QList<EmulatedDevice::WrittenReport> EmulatedDevice::writtenReportRecords() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return QList<WrittenReport>(mWritten.cbegin(), mWritten.cend());
}

int EmulatedDevice::writtenReportCount() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return int(mWritten.size());
}

QList<EmulatedDevice::Frame> EmulatedDevice::writtenFrames() const
{
    // Decoding works on a copy after the lock is released. Reports that do not decode are skipped,
    // so there may be fewer frames than written reports.
    const QList<QByteArray> reports = writtenReports();
    QList<Frame> frames;
    for (const QByteArray& report : reports) {
        if (const auto frame = decodeOutputReport(report)) {
            frames.append(*frame);
        }
    }
    return frames;
}

void EmulatedDevice::clearWrittenReports()
{
    std::lock_guard<std::mutex> lock(busMutex());
    mWritten.clear();
}

bool EmulatedDevice::waitForWrittenReports(int count, int timeoutMs) const
{
    // On the application's thread the writes may depend on queued events (timers, queued
    // signals), so the wait runs the event loop in short slices instead of blocking it.
    const QCoreApplication* app = QCoreApplication::instance();
    const bool pumpEvents = app && QThread::currentThread() == app->thread();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    std::unique_lock<std::mutex> lock(busMutex());
    for (;;) {
        // Tested before the deadline, so a timeout of 0 still succeeds when enough reports are
        // already there.
        if (mWritten.size() >= count) {
            return true;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        const Clock::time_point wake = pumpEvents ? std::min(deadline, now + std::chrono::milliseconds(10)) : deadline;
        // Waiting releases the bus mutex, which lets writers record meanwhile. A wake-up without
        // enough reports just goes round the loop again.
        mWrittenChanged.wait_until(lock, wake);
        if (pumpEvents && mWritten.size() < count) {
            // Event handlers may write to the device or query it, which needs this mutex; keeping
            // it locked would deadlock the thread with itself.
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            lock.lock();
        }
    }
}

bool EmulatedDevice::hasRegister(quint16 address) const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return mRegisters.contains(address);
}

qint32 EmulatedDevice::registerValue(quint16 address, qint32 fallback) const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return mRegisters.value(address, fallback);
}

void EmulatedDevice::setRegister(quint16 address, qint32 value)
{
    std::lock_guard<std::mutex> lock(busMutex());
    storeLocked(address, value);
}

void EmulatedDevice::setRegisterListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(busMutex());
    mRegisterListener = std::move(listener);
}

QMap<quint16, qint32> EmulatedDevice::registers() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return QMap<quint16, qint32>(mRegisters.toStdMap());
}

void EmulatedDevice::setHardwareVersion(int version)
{
    setRegister(mModel.hardwareVersionAddress, version);
}

void EmulatedDevice::setFirmwareVersion(const QList<int>& parts)
{
    std::lock_guard<std::mutex> lock(busMutex());
    // Parts go to consecutive addresses, 0x1202 to 0x1206 in both models. A shorter list leaves
    // the remaining parts as they were, and extra entries are ignored.
    for (int i = 0; i < 5 && i < parts.size(); ++i) {
        storeLocked(quint16(mModel.firmwarePartAddress + i), parts.at(i));
    }
}

int EmulatedDevice::openHandleCount() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    return int(mHandles.size());
}

int EmulatedDevice::readingThreadCount() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    int count = 0;
    for (const hid_device_* handle : mHandles) {
        count += handle->readers;
    }
    return count;
}

int EmulatedDevice::waitingReaderCount() const
{
    std::lock_guard<std::mutex> lock(busMutex());
    int count = 0;
    for (const hid_device_* handle : mHandles) {
        count += handle->waiting;
    }
    return count;
}

// Builds a 15-byte frame plus one zero byte, without a report ID. Address 0x2104 with value 7
// gives 22 33 20 01 01 21 04 00 00 00 07 00 00 66 77 00.
QByteArray EmulatedDevice::inputReport(quint16 address, qint32 value)
{
    const quint32 bits = quint32(value);
    const char report[16] = {char(0x22),
                             char(0x33),
                             char(0x20),
                             char(0x01),
                             char(0x01),
                             char(address >> 8),
                             char(address),
                             char(bits >> 24),
                             char(bits >> 16),
                             char(bits >> 8),
                             char(bits),
                             0,
                             0,
                             char(0x66),
                             char(0x77),
                             0};
    return QByteArray(report, 16);
}

std::optional<EmulatedDevice::Frame> EmulatedDevice::decodeOutputReport(const QByteArray& report)
{
    // report ID 0, then the frame: 22 33 type cmd1 cmd2 addr(2) value(4) 00 00 66 77
    if (report.size() < 16 || report.at(0) != 0) {
        return std::nullopt;
    }
    // Indexes the frame behind the report ID, so byte(14) is report byte 15; that is why at least
    // 16 bytes are required above. The type and command bytes are not checked.
    const auto byte = [&report](int i) { return quint8(report.at(i + 1)); };
    if (byte(0) != 0x22 || byte(1) != 0x33 || byte(13) != 0x66 || byte(14) != 0x77) {
        return std::nullopt;
    }
    Frame frame;
    frame.address = quint16((byte(5) << 8) | byte(6));
    // Assembled unsigned so that the top byte can be shifted without overflow, then reinterpreted:
    // FF FF FD A8 becomes -600.
    frame.value = qint32((quint32(byte(7)) << 24) | (quint32(byte(8)) << 16) | (quint32(byte(9)) << 8) | byte(10));
    if (frame.address == 0) {
        return std::nullopt;
    }
    return frame;
}

bool EmulatedDevice::presentLocked(Clock::time_point now)
{
    // The return is noticed at the first query after the due time. Code that needs the presence
    // should therefore ask here instead of reading mPresent.
    if (!mPresent && mReturnAt && now >= *mReturnAt) {
        mPresent = true;
        mReturnAt.reset();
    }
    return mPresent;
}

void EmulatedDevice::leaveBusLocked()
{
    mPresent = false;
    // Callers that want the device to come back must set the return time after this call, as the
    // firmware-update command does.
    mReturnAt.reset();
    for (hid_device_* handle : mHandles) {
        // The flag stays set for the rest of the handle's life, and reports not yet read are lost.
        // The handle remains in mHandles until it is detached.
        handle->gone = true;
        handle->inbox.clear();
        handle->changed.notify_all();
    }
}

void EmulatedDevice::attachLocked(hid_device_* handle, Clock::time_point now)
{
    // The stream counts from the opening, so a new handle does not receive a backlog of earlier
    // level reports.
    handle->levelsStart = now;
    handle->levelsSent = 0;
    mHandles.push_back(handle);
}

void EmulatedDevice::detachLocked(hid_device_* handle)
{
    mHandles.erase(std::remove(mHandles.begin(), mHandles.end(), handle), mHandles.end());
}

int EmulatedDevice::writeLocked(hid_device_* handle, const unsigned char* data, size_t length)
{
    const int written = int(std::min<size_t>(length, 0x7fffffff));
    if (handle->interfaceNumber != 0) {
        return written; // the other interfaces carry no frames
    }
    // With a count of 2 the next two writes lower it to 0, the third fails and resets it to -1,
    // and the fourth succeeds. Writes to other interfaces have returned above and do not count.
    if (mFailAfter == 0) {
        mFailAfter = -1;
        return -1;
    }
    if (mFailAfter > 0) {
        --mFailAfter;
    }
    const QByteArray report(reinterpret_cast<const char*>(data), written);
    // Recorded before decoding, so malformed reports are kept too. A thread woken here cannot go
    // on until the bus mutex is released, by which time the frame has been handled and its
    // register stored.
    mWritten.append(WrittenReport{report, Clock::now()});
    mWrittenChanged.notify_all();
    if (const auto frame = decodeOutputReport(report)) {
        handleFrameLocked(*frame);
    }
    return written;
}

void EmulatedDevice::deliverLocked(const QByteArray& report)
{
    for (hid_device_* handle : mHandles) {
        if (handle->interfaceNumber != 0 || handle->gone || !handle->open) {
            continue;
        }
        if (handle->inbox.size() >= kInboxLimit) {
            handle->inbox.pop_front();
        }
        handle->inbox.push_back(report);
        handle->changed.notify_all();
    }
}

void EmulatedDevice::deliverFrameLocked(quint16 address, qint32 value)
{
    // Silence is applied here, to answers, echoes and sync frames. deliverLocked ignores it, which
    // lets injected reports through.
    if (!mSilent) {
        deliverLocked(inputReport(address, value));
    }
}

void EmulatedDevice::handleFrameLocked(const Frame& frame)
{
    const EmulatedModel& m = mModel;
    // Command addresses are tested first, so a host write to one of them does not end up in the
    // register file.
    if (frame.address == m.authAddress) {
        deliverFrameLocked(m.authAddress, mAuthMode);
    } else if (frame.address == m.heartBeatAddress) {
        deliverFrameLocked(m.heartBeatAnswerAddress, 1);
    } else if (frame.address == m.needSyncAddress) {
        // QMap iterates in ascending key order, and the lock is held throughout, so the host gets
        // one consistent snapshot. The loading-done frame must stay last.
        for (auto it = mRegisters.cbegin(); it != mRegisters.cend(); ++it) {
            deliverFrameLocked(it.key(), it.value());
        }
        deliverFrameLocked(m.loadingDoneAddress, 1);
    } else if (frame.address == m.updateFirmwareAddress) {
        if (frame.value != 0) {
            // The order matters: leaveBusLocked clears mReturnAt, so setting it first would leave
            // the device off the bus for good. Even an absence of 0 ms kills the open handles.
            leaveBusLocked();
            mReturnAt = Clock::now() + std::chrono::milliseconds(mUpdateAbsence);
        }
    } else if (frame.address == m.modeSelectAddress) {
        // Other values are ignored without an answer. Modes such as 0 and -1 can be set through
        // setAuthMode.
        if (frame.value >= 1 && frame.value <= 3) {
            mAuthMode = frame.value;
            deliverFrameLocked(m.authAddress, mAuthMode);
        }
    } else {
        // Addresses the model does not list are stored as well, creating a new register. The echo
        // is sent even when the value did not change.
        storeLocked(frame.address, frame.value);
        if (mEcho) {
            deliverFrameLocked(frame.address, frame.value);
        }
    }
}

void EmulatedDevice::storeLocked(quint16 address, qint32 value)
{
    const auto it = mRegisters.find(address);
    // Only a real change reaches the listener. An address not yet present counts as changed, even
    // with value 0.
    if (it != mRegisters.end() && it.value() == value) {
        return;
    }
    mRegisters.insert(address, value);
    if (mRegisterListener) {
        mRegisterListener();
    }
}

Clock::time_point EmulatedDevice::levelsLocked(hid_device_* handle, Clock::time_point now)
{
    const int count = int(mModel.levelAddresses.size());
    // time_point::max() tells the caller that there is no level report to wake up for.
    if (mLevelReportRate <= 0.0 || count == 0 || mSilent || handle->interfaceNumber != 0 || handle->gone) {
        return Clock::time_point::max();
    }
    const double rate = mLevelReportRate;
    const double elapsed = std::chrono::duration<double>(now - handle->levelsStart).count();
    // The small addition keeps a report due at the very time the reader was woken for it.
    const quint64 due = quint64(std::max(0.0, elapsed * rate + 1e-6));
    // After a 10 s stall at 1000 per second, 10000 are due: the count jumps to 5904 and just the
    // last 4096 are built.
    if (due > handle->levelsSent + kInboxLimit) {
        handle->levelsSent = due - kInboxLimit; // the older ones would have been dropped
    }
    for (; handle->levelsSent < due; ++handle->levelsSent) {
        // report n is due n / rate s after the start; the addresses are taken in turn
        const quint64 n = handle->levelsSent + 1;
        const int i = int(handle->levelsSent % quint64(count));
        const quint16 address = mModel.levelAddresses.at(i);
        qint32 level = 0;
        if (mLevelOverrides.contains(address)) {
            level = mLevelOverrides.value(address);
        } else {
            // a triangle over the address' range (-60.0 ... -10.0 dB unless the model says
            // otherwise) of 1.6 s, each channel at its own phase, whatever the rate
            const quint64 dueMs = quint64(double(n) * 1000.0 / rate);
            // A phase step lasts 16 ms, and 100 steps make the 1.6 s period. At 100 reports per
            // second, report 10 with i = 9 is due at 100 ms: 6 + 153 = 159, so phase 59.
            const int phase = int((dueMs / 16 + quint64(i) * 17) % 100);
            const QPair<qint32, qint32> range = mModel.levelRanges.value(address, {-600, -100});
            // Climbs from the lower bound at phase 0 to the upper at phase 50 and back. Phase 59
            // in the default range gives -600 + 41 * 500 / 50 = -190.
            level = range.first + (50 - std::abs(phase - 50)) * (range.second - range.first) / 50;
        }
        if (handle->inbox.size() >= kInboxLimit) {
            handle->inbox.pop_front();
        }
        handle->inbox.push_back(inputReport(address, level));
    }
    // Counted from the start of the stream, so rounding errors and late wake-ups do not add up.
    // Rounding up to a clock tick keeps the reader from waking just before the report is due.
    const double next = double(handle->levelsSent + 1) / rate;
    return handle->levelsStart + std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(next));
}
