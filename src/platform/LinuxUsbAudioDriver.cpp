/*
 * Answers the TUSBAUDIO_ function table from memory, using hidapi solely to list which supported
 * devices are plugged in. Sample rates, buffer sizes, the DSP switch and the firmware download are
 * state of this object; the download's progress is worked out from a clock. A table function takes
 * the mutex and then passes through enter, which logs the call and may make it fail on request.
 * Callers enumerate before opening by index, and load an image before starting a download, which
 * they poll and then end. Handles, audio state and the preferred device refer to a device by its
 * physical key, so they survive a new enumeration.
 */
#include "platform/LinuxUsbAudioDriver.h"

#include "platform/RegularFile.h"

#include <QMutexLocker>
#include <QtEndian>

#include <hidapi/hidapi.h>

#include <algorithm>
#include <cstring>

namespace {
// The same list is reported by getSupportedSampleRates and checked by setSampleRate, so a reported
// rate can also be set.
const quint32 SampleRates[] = {44100, 48000, 96000};
// Copied whole into the bufferSizes array of TUsbAudioAsioInstanceInfo, which must have room for a
// size added here.
const quint32 BufferSizes[] = {64, 128, 256, 512, 1024};
// The id of the single ASIO instance. Its index is 0, so the two must not be mixed up.
constexpr quint32 AsioInstanceId = 1;
// Added to the buffer size to give the reported latency in both directions.
constexpr quint32 SafetyOffsetSamples = 32;

// DSP-property protocol served by every device.
constexpr quint32 DspMagic = 77;
// Answered only for a buffer of at least 16 bytes, unlike the channel counts, which need 12.
constexpr quint32 DspPropertyProtocol = 42;
constexpr quint32 DspProtocolVersion = 2;
constexpr quint32 DspPropertyFirstChannelCount = 100;
// Indexed by property id minus 100, so ids 100 to 105 are answered; id 104, for example, gives 10.
// A further entry extends the range by itself.
const quint32 DspChannelCounts[] = {4, 4, 2, 2, 10, 10};
// Can be set but not read: getDspProperty answers this id with NotSupported.
constexpr quint32 DspPropertyEnable = 300;

template <size_t N>
bool contains(const quint32 (&list)[N], quint32 value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Copies text as zero-terminated UTF-16, cut to the field.
template <size_t N>
void putText(char16_t (&field)[N], const QString& text)
{
    // One element is kept back for the terminating zero, so a field of 8 takes at most 7 code
    // units.
    const size_t n = std::min(size_t(text.size()), N - 1);
    // What follows the terminator is left as it was, which is why callers clear the whole
    // structure first.
    std::memcpy(field, text.utf16(), n * sizeof(char16_t));
    field[n] = 0;
}

// A null string becomes an empty one, which physicalKey relies on when a device reports no serial
// number.
QString fromWide(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// The same physical device appears once per HID interface (and once per usage on some
// platforms); entries with the same serial number, or with the same path apart from the
// interface number, are one device.
QString physicalKey(const hid_device_info& info)
{
    // The ids are padded to four hexadecimal digits and start the key, so equal serial numbers on
    // different products do not collide.
    const QString ids = QStringLiteral("%1:%2:")
                            .arg(info.vendor_id, 4, 16, QLatin1Char('0'))
                            .arg(info.product_id, 4, 16, QLatin1Char('0'));
    const QString serial = fromWide(info.serial_number);
    if (!serial.isEmpty())
        return ids + QStringLiteral("serial:") + serial;
    QString path = QString::fromUtf8(info.path ? info.path : "");
    // A path of "1-2:1.3" for interface 3 becomes "1-2:1", the same as for the other interfaces of
    // that device. An unknown interface number (-1), or a path that does not end this way, leaves
    // the path whole.
    const QString interfaceSuffix = QLatin1Char('.') + QString::number(info.interface_number);
    if (info.interface_number >= 0 && path.endsWith(interfaceSuffix))
        path.chop(interfaceSuffix.size());
    return ids + QStringLiteral("path:") + path;
}
} // namespace

// The functions of the export table: each forwards to the one driver instance.
struct LinuxUsbAudioDriverExports
{
    // The table needs plain function addresses, which member functions bound to an object do not
    // have. These static functions supply them and fetch the object at the time of the call.
    static LinuxUsbAudioDriver& d() { return LinuxUsbAudioDriver::instance(); }

    static quint32 GetApiVersion() { return d().getApiVersion(); }
    static quint32 CheckApiVersion(quint32 major, quint32 minor) { return d().checkApiVersion(major, minor); }
    static TUsbAudioStatus EnumerateDevices() { return d().enumerateDevices(); }
    static quint32 GetDeviceCount() { return d().getDeviceCount(); }
    static TUsbAudioStatus OpenDeviceByIndex(quint32 index, TUsbAudioHandle* handle)
    {
        return d().openDeviceByIndex(index, handle);
    }
    static TUsbAudioStatus CloseDevice(TUsbAudioHandle handle) { return d().closeDevice(handle); }
    static TUsbAudioStatus GetDeviceProperties(TUsbAudioHandle handle, TUsbAudioDeviceProperties* properties)
    {
        return d().getDeviceProperties(handle, properties);
    }
    static TUsbAudioStatus SetPreferredASIODevice(TUsbAudioHandle handle, quint32 flags)
    {
        return d().setPreferredAsioDevice(handle, flags);
    }
    static TUsbAudioStatus GetCurrentSampleRate(TUsbAudioHandle handle, quint32* rate)
    {
        return d().getCurrentSampleRate(handle, rate);
    }
    static TUsbAudioStatus GetSupportedSampleRates(TUsbAudioHandle handle, quint32 capacity, quint32* rates,
                                                   quint32* count)
    {
        return d().getSupportedSampleRates(handle, capacity, rates, count);
    }
    static TUsbAudioStatus SetSampleRate(TUsbAudioHandle handle, quint32 rate)
    {
        return d().setSampleRate(handle, rate);
    }
    static TUsbAudioStatus GetASIOInstanceDetails(quint32 index, TUsbAudioAsioInstanceDetails* details)
    {
        return d().getAsioInstanceDetails(index, details);
    }
    static TUsbAudioStatus GetASIOInstanceInfo(quint32 instanceId, TUsbAudioAsioInstanceInfo* info)
    {
        return d().getAsioInstanceInfo(instanceId, info);
    }
    static TUsbAudioStatus SetASIOBufferPreferredSize(quint32 instanceId, quint32 configurationId, quint32 size,
                                                      quint32 flags)
    {
        return d().setAsioBufferPreferredSize(instanceId, configurationId, size, flags);
    }
    static TUsbAudioStatus LoadFirmwareImageFromFile(const char16_t* path, quint32 deviceIndex)
    {
        return d().loadFirmwareImageFromFile(path, deviceIndex);
    }
    static TUsbAudioStatus GetFirmwareImageSize(quint32* size, quint32 reserved)
    {
        return d().getFirmwareImageSize(size, reserved);
    }
    static TUsbAudioStatus UnloadFirmwareImage() { return d().unloadFirmwareImage(); }
    static TUsbAudioStatus StartDfuDownload(quint32 deviceIndex, quint32 flags, quint32 reserved)
    {
        return d().startDfuDownload(deviceIndex, flags, reserved);
    }
    static TUsbAudioStatus GetDfuStatus(quint32* state, quint32* done, quint32* total, quint32* lastError)
    {
        return d().getDfuStatus(state, done, total, lastError);
    }
    static TUsbAudioStatus EndDfuProc() { return d().endDfuProc(); }
    static TUsbAudioStatus GetDspProperty(TUsbAudioHandle handle, void* buffer, quint32 bytes)
    {
        return d().getDspProperty(handle, buffer, bytes);
    }
    static TUsbAudioStatus SetDspProperty(TUsbAudioHandle handle, const void* buffer, quint32 bytes)
    {
        return d().setDspProperty(handle, buffer, bytes);
    }
};

// Built at the first call; the language guarantees that this happens once even when several
// threads arrive together.
LinuxUsbAudioDriver& LinuxUsbAudioDriver::instance()
{
    static LinuxUsbAudioDriver driver;
    return driver;
}

QString LinuxUsbAudioDriver::classId()
{
    return QStringLiteral("{E97E1508-2A66-4DF8-B7A7-32D6E5FCBA46}");
}

// Returns a fresh list, so hiding an export later does not change a table already handed out.
QList<TUsbAudioExport> LinuxUsbAudioDriver::exports() const
{
    using E = LinuxUsbAudioDriverExports;
// DECKHAND_EXPORT(GetDeviceCount) gives the name "TUSBAUDIO_GetDeviceCount" and the function's
// address under a generic type. Whoever uses the address must cast it back to the exact signature
// before calling it.
#define DECKHAND_EXPORT(name)                                                                                          \
    {                                                                                                                  \
        "TUSBAUDIO_" #name, reinterpret_cast<void (*)()>(&E::name)                                                     \
    }
    static const TUsbAudioExport all[] = {
        DECKHAND_EXPORT(GetApiVersion),
        DECKHAND_EXPORT(CheckApiVersion),
        DECKHAND_EXPORT(EnumerateDevices),
        DECKHAND_EXPORT(GetDeviceCount),
        DECKHAND_EXPORT(OpenDeviceByIndex),
        DECKHAND_EXPORT(CloseDevice),
        DECKHAND_EXPORT(GetDeviceProperties),
        DECKHAND_EXPORT(SetPreferredASIODevice),
        DECKHAND_EXPORT(GetCurrentSampleRate),
        DECKHAND_EXPORT(GetSupportedSampleRates),
        DECKHAND_EXPORT(SetSampleRate),
        DECKHAND_EXPORT(GetASIOInstanceDetails),
        DECKHAND_EXPORT(GetASIOInstanceInfo),
        DECKHAND_EXPORT(SetASIOBufferPreferredSize),
        DECKHAND_EXPORT(LoadFirmwareImageFromFile),
        DECKHAND_EXPORT(GetFirmwareImageSize),
        DECKHAND_EXPORT(UnloadFirmwareImage),
        DECKHAND_EXPORT(StartDfuDownload),
        DECKHAND_EXPORT(GetDfuStatus),
        DECKHAND_EXPORT(EndDfuProc),
        DECKHAND_EXPORT(GetDspProperty),
        DECKHAND_EXPORT(SetDspProperty),
    };
#undef DECKHAND_EXPORT
    QMutexLocker lock(&mMutex);
    QList<TUsbAudioExport> table;
    for (const TUsbAudioExport& entry : all) {
        if (!mHiddenExports.contains(QLatin1String(entry.name)))
            table.append(entry);
    }
    // The null entry marks the end for readers that walk the table without a count, so it has to
    // stay last.
    table.append({nullptr, nullptr});
    return table;
}

// ---- control panel ----------------------------------------------------------------------------

void LinuxUsbAudioDriver::setSupportedDevices(const QList<UsbId>& ids)
{
    // Duplicates are dropped and the first occurrence keeps its place. The device list itself does
    // not change until the next enumerateDevices.
    QMutexLocker lock(&mMutex);
    mSupported.clear();
    for (const UsbId& id : ids) {
        if (!mSupported.contains(id))
            mSupported.append(id);
    }
}

QList<LinuxUsbAudioDriver::UsbId> LinuxUsbAudioDriver::supportedDevices() const
{
    QMutexLocker lock(&mMutex);
    return mSupported;
}

// mNextHandle is deliberately absent from the resets below: numbering goes on, so a handle from
// before does not at once name a device opened afterwards.
void LinuxUsbAudioDriver::restoreDefaults()
{
    QMutexLocker lock(&mMutex);
    mApiMajor = ApiVersionMajor;
    mApiMinor = ApiVersionMinor;
    mHiddenExports.clear();
    mFailures.clear();
    mCallLog.clear();
    mSupported.clear();
    mDevices.clear();
    mAudio.clear();
    mHandles.clear();
    mPreferredAsioKey.clear();
    mImage.clear();
    mImageLoaded = false;
    mDfuState = TUsbAudioDfuIdle;
    mDfuActive = false;
    mDfuBaseBytes = 0;
    mDfuDoneBytes = 0;
    mDfuBytesPerSecond = DefaultDfuBytesPerSecond;
    mDfuFailureAt = -1;
}

void LinuxUsbAudioDriver::setApiVersion(quint32 major, quint32 minor)
{
    QMutexLocker lock(&mMutex);
    mApiMajor = major;
    mApiMinor = minor;
}

// Takes the full name with its TUSBAUDIO_ prefix, as it stands in the table.
void LinuxUsbAudioDriver::setExportHidden(const QString& functionName, bool hidden)
{
    QMutexLocker lock(&mMutex);
    if (hidden)
        mHiddenExports.insert(functionName);
    else
        mHiddenExports.remove(functionName);
}

// The name carries the TUSBAUDIO_ prefix. With a count of 2 and succeedFirst of 1, the next call
// passes, the two after it fail, and the fourth passes again. A new request replaces the old one
// for that function, and a count of 0 or less cancels it.
void LinuxUsbAudioDriver::failNextCalls(const QString& functionName, int count, int succeedFirst)
{
    QMutexLocker lock(&mMutex);
    if (count > 0)
        mFailures[functionName] = {std::max(0, succeedFirst), count};
    else
        mFailures.remove(functionName);
}

QStringList LinuxUsbAudioDriver::callLog() const
{
    QMutexLocker lock(&mMutex);
    return mCallLog;
}

void LinuxUsbAudioDriver::clearCallLog()
{
    QMutexLocker lock(&mMutex);
    mCallLog.clear();
}

// Handles of devices that have since been unplugged still count until they are closed.
int LinuxUsbAudioDriver::openHandleCount() const
{
    QMutexLocker lock(&mMutex);
    return int(mHandles.size());
}

bool LinuxUsbAudioDriver::isDspEnabled(int deviceIndex) const
{
    QMutexLocker lock(&mMutex);
    if (deviceIndex < 0 || deviceIndex >= mDevices.size())
        return false;
    // value leaves the hash untouched, where audioState would add an entry; a device without an
    // entry reads as the default state.
    return mAudio.value(mDevices.at(deviceIndex).key).dspEnabled;
}

void LinuxUsbAudioDriver::setDfuBytesPerSecond(qint64 bytesPerSecond)
{
    QMutexLocker lock(&mMutex);
    // The bytes done so far are banked at the old rate before the clock restarts. After 2 s at
    // 1000 bytes per second, a change to 500 goes on from 2000; without this step the whole time
    // would be counted again at the new rate and progress would fall back to 1000.
    updateDfuProgress();
    mDfuBaseBytes = mDfuDoneBytes;
    mDfuClock.restart();
    // A rate of 0 stops progress by time and leaves it to advanceDfu. The upper limit also bounds
    // the multiplication in updateDfuProgress.
    mDfuBytesPerSecond = std::clamp<qint64>(bytesPerSecond, 0, MaxDfuBytesPerSecond);
}

void LinuxUsbAudioDriver::advanceDfu(qint64 bytes)
{
    QMutexLocker lock(&mMutex);
    if (bytes > 0 && mDfuState == TUsbAudioDfuDownloading) {
        const qint64 total = mImage.size();
        // The step is cut to the image size before the addition, so a huge value cannot overflow
        // the sum. With 900 of 1000 bytes done, a step of 500 ends at 1000.
        mDfuBaseBytes = std::min(total, mDfuBaseBytes + std::min(bytes, total));
        updateDfuProgress();
    }
}

// A negative position means no failure, and one at or beyond the end of the image has no effect.
void LinuxUsbAudioDriver::setDfuFailureAt(qint64 bytes)
{
    QMutexLocker lock(&mMutex);
    mDfuFailureAt = bytes;
}

QByteArray LinuxUsbAudioDriver::firmwareImage() const
{
    QMutexLocker lock(&mMutex);
    return mImage;
}

// ---- helpers (mutex held) ---------------------------------------------------------------------

bool LinuxUsbAudioDriver::enter(const char* functionName)
{
    // Callers take the mutex first and call this before checking their arguments, so a call with
    // bad arguments is logged too and uses up a planned failure.
    const QString name = QLatin1String("TUSBAUDIO_") + QLatin1String(functionName);
    // A full log loses its oldest quarter in one go, which keeps the costly shift of the remaining
    // entries rare.
    if (mCallLog.size() >= MaxCallLogEntries)
        mCallLog.remove(0, MaxCallLogEntries / 4);
    mCallLog.append(name);
    auto failure = mFailures.find(name);
    if (failure == mFailures.end())
        return true;
    // The calls that are to succeed are used up before the failures begin to count.
    if (failure->succeedFirst > 0) {
        --failure->succeedFirst;
        return true;
    }
    // The entry is removed with its last failure, so later calls pass again.
    if (--failure->count <= 0)
        mFailures.erase(failure);
    return false;
}

// Gives -1 for an unknown handle and also for one whose device is missing from the last
// enumeration. The handle stays in mHandles, so it works again once a device with the same key is
// back.
int LinuxUsbAudioDriver::deviceIndexOfHandle(TUsbAudioHandle handle) const
{
    const auto open = mHandles.constFind(handle);
    if (open == mHandles.constEnd())
        return -1;
    for (int i = 0; i < mDevices.size(); ++i) {
        if (mDevices.at(i).key == open.value())
            return i;
    }
    return -1;
}

// Gives -1 while no device is preferred, or while the preferred one is absent. The key is kept, so
// the preference holds when the device returns.
int LinuxUsbAudioDriver::preferredDeviceIndex() const
{
    if (mPreferredAsioKey.isEmpty())
        return -1;
    for (int i = 0; i < mDevices.size(); ++i) {
        if (mDevices.at(i).key == mPreferredAsioKey)
            return i;
    }
    return -1;
}

// Creates a default entry at first use. The index must be valid, and the reference should not be
// kept across another change to mAudio. Entries are not removed by an enumeration, so settings
// outlast an unplugging.
LinuxUsbAudioDriver::AudioState& LinuxUsbAudioDriver::audioState(int deviceIndex)
{
    return mAudio[mDevices.at(deviceIndex).key];
}

// Moves a running download forward and settles whether it has failed or finished. In the other
// states it returns at once, so the byte count stays frozen where the download ended.
void LinuxUsbAudioDriver::updateDfuProgress()
{
    if (mDfuState != TUsbAudioDfuDownloading)
        return;
    const qint64 total = mImage.size();
    qint64 done = mDfuBaseBytes;
    // The clock counts milliseconds, hence the division by 1000: 250 ms at 64000 bytes per second
    // add 16000 bytes to the base.
    if (mDfuBytesPerSecond > 0)
        done += mDfuClock.elapsed() * mDfuBytesPerSecond / 1000;
    done = std::min(done, total);
    // Tested before completion, so that a late poll, by which time the clock has run past the end,
    // still reports the failure. The count is set back to the exact failure position.
    if (mDfuFailureAt >= 0 && done >= mDfuFailureAt && mDfuFailureAt < total) {
        mDfuDoneBytes = mDfuFailureAt;
        mDfuState = TUsbAudioDfuFailed;
        return;
    }
    mDfuDoneBytes = done;
    if (done >= total)
        mDfuState = TUsbAudioDfuFinished;
}

// ---- the TUSBAUDIO_ functions -----------------------------------------------------------------

quint32 LinuxUsbAudioDriver::getApiVersion()
{
    QMutexLocker lock(&mMutex);
    // There is no status value to return here, so a planned failure shows as version 0.
    if (!enter("GetApiVersion"))
        return 0;
    // The major number fills the upper 16 bits and the minor the lower: 5.12 gives 0x0005000C.
    return (mApiMajor << 16) | (mApiMinor & 0xFFFF);
}

quint32 LinuxUsbAudioDriver::checkApiVersion(quint32 major, quint32 minor)
{
    QMutexLocker lock(&mMutex);
    if (!enter("CheckApiVersion"))
        return 0;
    // The major number must be equal, and the minor may be older than the driver's. A driver at
    // 5.12 accepts 5.10 but refuses 5.13 and 6.0.
    return major == mApiMajor && minor <= mApiMinor ? 1 : 0;
}

TUsbAudioStatus LinuxUsbAudioDriver::enumerateDevices()
{
    QMutexLocker lock(&mMutex);
    if (!enter("EnumerateDevices"))
        return TUsbAudioStatusFailed;
    // Gathered separately and swapped in at the end. Device indexes may shift with the new list,
    // while handles keep working through their keys.
    QList<Device> found;
    for (const UsbId& id : std::as_const(mSupported)) {
        // Null when nothing matches, in which case the loop does not run. The mutex is held during
        // the scan, so other calls wait for it.
        hid_device_info* list = hid_enumerate(id.vendorId, id.productId);
        for (const hid_device_info* info = list; info; info = info->next) {
            // hidapi takes an id of 0 as a wildcard; this check keeps such a search from bringing
            // in devices with other ids.
            if (info->vendor_id != id.vendorId || info->product_id != id.productId)
                continue;
            const QString key = physicalKey(*info);
            // A device with several interfaces is added at its first entry, whose strings are the
            // ones kept.
            const bool known = std::any_of(found.cbegin(), found.cend(), [&](const Device& d) { return d.key == key; });
            if (known)
                continue;
            found.append({key, id, fromWide(info->serial_number), fromWide(info->manufacturer_string),
                          fromWide(info->product_string)});
        }
        // The strings have been copied into QStrings by now; the entries must not be touched after
        // this.
        hid_free_enumeration(list);
    }
    mDevices = found;
    return TUsbAudioStatusSuccess;
}

quint32 LinuxUsbAudioDriver::getDeviceCount()
{
    QMutexLocker lock(&mMutex);
    if (!enter("GetDeviceCount"))
        return 0;
    // The number found by the last enumerateDevices, so 0 before the first one.
    return quint32(mDevices.size());
}

TUsbAudioStatus LinuxUsbAudioDriver::openDeviceByIndex(quint32 index, TUsbAudioHandle* handle)
{
    QMutexLocker lock(&mMutex);
    if (!enter("OpenDeviceByIndex"))
        return TUsbAudioStatusFailed;
    if (!handle)
        return TUsbAudioStatusInvalidParameter;
    if (index >= quint32(mDevices.size()))
        return TUsbAudioStatusInvalidIndex;
    // Skips 0 and numbers still in use, which matters once the counter wraps around. No open
    // device therefore has the handle 0.
    TUsbAudioHandle next = mNextHandle;
    while (next == 0 || mHandles.contains(next))
        ++next;
    mNextHandle = next + 1;
    // The key is stored rather than the index, which the next enumeration may change. A device may
    // be opened several times, and each handle is closed separately.
    mHandles.insert(next, mDevices.at(int(index)).key);
    *handle = next;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::closeDevice(TUsbAudioHandle handle)
{
    QMutexLocker lock(&mMutex);
    if (!enter("CloseDevice"))
        return TUsbAudioStatusFailed;
    // Does not ask whether the device is still present, so the handle of an unplugged one can be
    // closed as well.
    return mHandles.remove(handle) ? TUsbAudioStatusSuccess : TUsbAudioStatusInvalidHandle;
}

TUsbAudioStatus LinuxUsbAudioDriver::getDeviceProperties(TUsbAudioHandle handle, TUsbAudioDeviceProperties* properties)
{
    QMutexLocker lock(&mMutex);
    if (!enter("GetDeviceProperties"))
        return TUsbAudioStatusFailed;
    if (!properties)
        return TUsbAudioStatusInvalidParameter;
    const int index = deviceIndexOfHandle(handle);
    if (index < 0)
        return TUsbAudioStatusInvalidHandle;
    const Device& device = mDevices.at(index);
    // Clears the fields not set below and the tails of the texts, which putText leaves alone.
    std::memset(properties, 0, sizeof *properties);
    properties->usbVendorId = device.id.vendorId;
    properties->usbProductId = device.id.productId;
    putText(properties->serialNumber, device.serialNumber);
    putText(properties->manufacturer, device.manufacturer);
    putText(properties->productName, device.productName);
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::setPreferredAsioDevice(TUsbAudioHandle handle, quint32 flags)
{
    Q_UNUSED(flags)
    QMutexLocker lock(&mMutex);
    if (!enter("SetPreferredASIODevice"))
        return TUsbAudioStatusFailed;
    const int index = deviceIndexOfHandle(handle);
    if (index < 0)
        return TUsbAudioStatusInvalidHandle;
    // The choice does not depend on the handle from here on and remains after it is closed. The
    // ASIO functions below work on this device.
    mPreferredAsioKey = mDevices.at(index).key;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::getCurrentSampleRate(TUsbAudioHandle handle, quint32* rate)
{
    QMutexLocker lock(&mMutex);
    if (!enter("GetCurrentSampleRate"))
        return TUsbAudioStatusFailed;
    if (!rate)
        return TUsbAudioStatusInvalidParameter;
    const int index = deviceIndexOfHandle(handle);
    if (index < 0)
        return TUsbAudioStatusInvalidHandle;
    *rate = audioState(index).sampleRate;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::getSupportedSampleRates(TUsbAudioHandle handle, quint32 capacity, quint32* rates,
                                                             quint32* count)
{
    QMutexLocker lock(&mMutex);
    if (!enter("GetSupportedSampleRates"))
        return TUsbAudioStatusFailed;
    if (!rates || !count)
        return TUsbAudioStatusInvalidParameter;
    if (deviceIndexOfHandle(handle) < 0)
        return TUsbAudioStatusInvalidHandle;
    // A short buffer is not an error: with a capacity of 2 the caller gets 44100 and 48000 and a
    // count of 2. The count tells what was written, not what exists.
    const quint32 n = std::min<quint32>(capacity, quint32(std::size(SampleRates)));
    std::copy_n(SampleRates, n, rates);
    *count = n;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::setSampleRate(TUsbAudioHandle handle, quint32 rate)
{
    QMutexLocker lock(&mMutex);
    if (!enter("SetSampleRate"))
        return TUsbAudioStatusFailed;
    const int index = deviceIndexOfHandle(handle);
    if (index < 0)
        return TUsbAudioStatusInvalidHandle;
    if (!contains(SampleRates, rate))
        return TUsbAudioStatusNotSupported;
    AudioState& state = audioState(index);
    state.sampleRate = rate;
    // Makes configuration ids read earlier stale, so that setAsioBufferPreferredSize refuses a
    // request based on them. This happens even when the rate is the same as before.
    ++state.configurationId;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::getAsioInstanceDetails(quint32 instanceIndex,
                                                            TUsbAudioAsioInstanceDetails* details)
{
    QMutexLocker lock(&mMutex);
    if (!enter("GetASIOInstanceDetails"))
        return TUsbAudioStatusFailed;
    if (!details)
        return TUsbAudioStatusInvalidParameter;
    const int index = preferredDeviceIndex();
    // The one instance exists only while a preferred device has been chosen and is present.
    if (instanceIndex != 0 || index < 0)
        return TUsbAudioStatusNoDevice;
    std::memset(details, 0, sizeof *details);
    putText(details->deviceName, mDevices.at(index).productName);
    details->instanceId = AsioInstanceId;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::getAsioInstanceInfo(quint32 instanceId, TUsbAudioAsioInstanceInfo* info)
{
    QMutexLocker lock(&mMutex);
    if (!enter("GetASIOInstanceInfo"))
        return TUsbAudioStatusFailed;
    if (!info)
        return TUsbAudioStatusInvalidParameter;
    const int index = preferredDeviceIndex();
    if (instanceId != AsioInstanceId || index < 0)
        return TUsbAudioStatusNoDevice;
    const AudioState& state = audioState(index);
    std::memset(info, 0, sizeof *info);
    info->instanceId = AsioInstanceId;
    info->configurationId = state.configurationId;
    // A buffer of 256 samples gives a latency of 288.
    info->inputLatency = state.bufferSize + SafetyOffsetSamples;
    info->outputLatency = state.bufferSize + SafetyOffsetSamples;
    info->flags = state.safeMode ? TUsbAudioAsioFlagSafeMode : 0;
    info->inputChannels = 2;
    info->outputChannels = 2;
    info->preferredBufferSize = state.bufferSize;
    info->bufferSizeCount = quint32(std::size(BufferSizes));
    std::copy(std::begin(BufferSizes), std::end(BufferSizes), info->bufferSizes);
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::setAsioBufferPreferredSize(quint32 instanceId, quint32 configurationId,
                                                                quint32 bufferSize, quint32 flags)
{
    QMutexLocker lock(&mMutex);
    if (!enter("SetASIOBufferPreferredSize"))
        return TUsbAudioStatusFailed;
    const int index = preferredDeviceIndex();
    if (instanceId != AsioInstanceId || index < 0)
        return TUsbAudioStatusNoDevice;
    AudioState& state = audioState(index);
    // The caller must pass the id it last read through getAsioInstanceInfo. A successful change
    // here raises the id as well, so it has to be read again before the next one.
    if (configurationId != state.configurationId)
        return TUsbAudioStatusStaleConfiguration;
    if (!contains(BufferSizes, bufferSize))
        return TUsbAudioStatusNotSupported;
    state.bufferSize = bufferSize;
    // The flag is replaced and not merged: a call without it switches safe mode off.
    state.safeMode = (flags & TUsbAudioAsioFlagSafeMode) != 0;
    ++state.configurationId;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::loadFirmwareImageFromFile(const char16_t* path, quint32 deviceIndex)
{
    QMutexLocker lock(&mMutex);
    if (!enter("LoadFirmwareImageFromFile"))
        return TUsbAudioStatusFailed;
    if (!path)
        return TUsbAudioStatusInvalidParameter;
    if (deviceIndex >= quint32(mDevices.size()))
        return TUsbAudioStatusInvalidIndex;
    // The running download measures itself against mImage, so the image must not change beneath
    // it.
    if (mDfuState == TUsbAudioDfuDownloading)
        return TUsbAudioStatusWrongState;
    // Read into a local first, so a missing, oversized or empty file leaves the image loaded
    // before in place.
    QByteArray image;
    if (RegularFile::read(QString::fromUtf16(path), MaxFirmwareImageBytes, &image) != RegularFile::Status::Readable ||
        image.isEmpty())
        return TUsbAudioStatusFileError;
    mImage = std::move(image);
    mImageLoaded = true;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::getFirmwareImageSize(quint32* size, quint32 reserved)
{
    Q_UNUSED(reserved)
    QMutexLocker lock(&mMutex);
    if (!enter("GetFirmwareImageSize"))
        return TUsbAudioStatusFailed;
    if (!size)
        return TUsbAudioStatusInvalidParameter;
    if (!mImageLoaded)
        return TUsbAudioStatusWrongState;
    *size = quint32(mImage.size());
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::unloadFirmwareImage()
{
    QMutexLocker lock(&mMutex);
    if (!enter("UnloadFirmwareImage"))
        return TUsbAudioStatusFailed;
    // As with loading, the image has to stay while a download measures its progress against it.
    if (!mImageLoaded || mDfuState == TUsbAudioDfuDownloading)
        return TUsbAudioStatusWrongState;
    mImage.clear();
    mImageLoaded = false;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::startDfuDownload(quint32 deviceIndex, quint32 flags, quint32 reserved)
{
    Q_UNUSED(flags)
    Q_UNUSED(reserved)
    QMutexLocker lock(&mMutex);
    if (!enter("StartDfuDownload"))
        return TUsbAudioStatusFailed;
    if (deviceIndex >= quint32(mDevices.size()))
        return TUsbAudioStatusInvalidIndex;
    // mDfuActive remains set after a finished or failed download, so endDfuProc has to be called
    // before another start.
    if (!mImageLoaded || mDfuActive)
        return TUsbAudioStatusWrongState;
    mDfuActive = true;
    mDfuState = TUsbAudioDfuDownloading;
    mDfuBaseBytes = 0;
    mDfuDoneBytes = 0;
    mDfuClock.start();
    // Applies a failure position of 0 right away instead of at the first poll.
    updateDfuProgress();
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::getDfuStatus(quint32* state, quint32* bytesDone, quint32* bytesTotal,
                                                  quint32* lastError)
{
    QMutexLocker lock(&mMutex);
    if (!enter("GetDfuStatus"))
        return TUsbAudioStatusFailed;
    // Without a DFU procedure the status is idle with nothing to transfer.
    updateDfuProgress();
    // The outputs are optional: a null pointer is skipped, and the call still succeeds.
    if (state)
        *state = mDfuState;
    if (bytesDone)
        *bytesDone = quint32(mDfuDoneBytes);
    // Tied to the procedure and not to the image, so a loaded image that is not being sent reports
    // 0.
    if (bytesTotal)
        *bytesTotal = mDfuActive ? quint32(mImage.size()) : 0;
    if (lastError)
        *lastError = mDfuState == TUsbAudioDfuFailed ? TUsbAudioStatusFailed : TUsbAudioStatusSuccess;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::endDfuProc()
{
    QMutexLocker lock(&mMutex);
    if (!enter("EndDfuProc"))
        return TUsbAudioStatusFailed;
    // Also ends a download that is still running. The image stays loaded, so it can be started
    // again without loading it anew.
    if (!mDfuActive)
        return TUsbAudioStatusWrongState;
    mDfuActive = false;
    mDfuState = TUsbAudioDfuIdle;
    mDfuBaseBytes = 0;
    mDfuDoneBytes = 0;
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::getDspProperty(TUsbAudioHandle handle, void* buffer, quint32 bytes)
{
    QMutexLocker lock(&mMutex);
    if (!enter("GetDspProperty"))
        return TUsbAudioStatusFailed;
    // A request is three little-endian 32-bit words: the magic number, the property id and the
    // value, at offsets 0, 4 and 8. The answer is written into the third word of the same buffer.
    if (!buffer || bytes < 12)
        return TUsbAudioStatusInvalidParameter;
    if (deviceIndexOfHandle(handle) < 0)
        return TUsbAudioStatusInvalidHandle;
    quint8* words = static_cast<quint8*>(buffer);
    if (qFromLittleEndian<quint32>(words) != DspMagic)
        return TUsbAudioStatusInvalidParameter;
    const quint32 id = qFromLittleEndian<quint32>(words + 4);
    quint32 value = 0;
    // With fewer than 16 bytes this id falls through to the range test, misses it and ends as
    // NotSupported.
    if (id == DspPropertyProtocol && bytes >= 16)
        value = DspProtocolVersion;
    else if (id >= DspPropertyFirstChannelCount && id < DspPropertyFirstChannelCount + std::size(DspChannelCounts))
        value = DspChannelCounts[id - DspPropertyFirstChannelCount];
    else
        return TUsbAudioStatusNotSupported;
    qToLittleEndian(value, words + 8);
    return TUsbAudioStatusSuccess;
}

TUsbAudioStatus LinuxUsbAudioDriver::setDspProperty(TUsbAudioHandle handle, const void* buffer, quint32 bytes)
{
    QMutexLocker lock(&mMutex);
    if (!enter("SetDspProperty"))
        return TUsbAudioStatusFailed;
    if (!buffer || bytes < 12)
        return TUsbAudioStatusInvalidParameter;
    const int index = deviceIndexOfHandle(handle);
    if (index < 0)
        return TUsbAudioStatusInvalidHandle;
    const quint8* words = static_cast<const quint8*>(buffer);
    // A wrong magic number gives NotSupported here, whereas getDspProperty answers it with
    // InvalidParameter.
    if (qFromLittleEndian<quint32>(words) != DspMagic || qFromLittleEndian<quint32>(words + 4) != DspPropertyEnable)
        return TUsbAudioStatusNotSupported;
    // A value other than 0 switches the DSP on. The setting belongs to the device, so its other
    // handles share it, and isDspEnabled reads it back.
    audioState(index).dspEnabled = qFromLittleEndian<quint32>(words + 8) != 0;
    return TUsbAudioStatusSuccess;
}
