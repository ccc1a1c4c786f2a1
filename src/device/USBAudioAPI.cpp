/*
 * Turns calls on the loaded driver library into operations on named devices. `Init` loads the
 * library and checks its version. Listing opens each device in turn, and when it meets the active
 * device's name it keeps that handle, so a plain listing also renews the handle that the sample
 * rate calls use. Entry points are tested for null before use, because the library may lack them.
 * The public driver operations take the recursive mutex and may call one another; the private
 * helpers rely on their caller holding it. A firmware download runs from `setDFUStart` through the
 * status getters to `setDFUTerminate`.
 */
#include "device/USBAudioAPI.h"

#include "platform/LinuxUsbAudioDriver.h"

#include <QDebug>
#include <QMap>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace {
// The class id under which the driver registers its API library.
const char DriverClassId[] = "{E97E1508-2A66-4DF8-B7A7-32D6E5FCBA46}";
constexpr quint32 RequiredApiMajor = 5;
constexpr quint32 RequiredApiMinor = 13;
constexpr quint32 DspChannelCountLimit = 1024;
constexpr quint32 AsioInstance = 0;

bool ok(TUsbAudioStatus status)
{
    return status == TUsbAudioStatusSuccess;
}

// Parses "0x152A"-style text into a 16-bit id.
bool parseUsbId(const QString& text, quint16& id)
{
    // The prefix is required, so a bare "152A" is refused.
    if (!text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return false;
    bool valid = false;
    // "0x152A" loses its first two characters, and "152A" read in base 16 gives 5418. "0x1152A"
    // parses too but exceeds 0xFFFF and is refused. The output id is written only on success.
    const uint value = QStringView(text).mid(2).toUInt(&valid, 16);
    if (!valid || value > 0xFFFF)
        return false;
    id = quint16(value);
    return true;
}
} // namespace

// The link is built on `mApi`, which the class declares before it: members are constructed in
// declaration order and destroyed in reverse, so the library object outlives the link. Keep that
// order in the header.
USBAudioAPI::USBAudioAPI() : mDspLink(mApi) {}

USBAudioAPI::~USBAudioAPI() = default;

USBAudioAPI& USBAudioAPI::instance()
{
    static USBAudioAPI bridge;
    return bridge;
}

bool USBAudioAPI::Init()
{
    QMutexLocker lock(&mMutex);
    // The outcome of the load is not tested here. It shows in the entry points instead: without a
    // version check function the method ends in the warning and false.
    mApi.loadByClassId(QLatin1String(DriverClassId), RequiredApiMajor, RequiredApiMinor, true);
    // The major version sits in the high 16 bits and the minor in the low 16, so 0x0005000D is
    // logged as 5.13. Without the entry point the log shows 0.00.
    const quint32 version = mApi.TUSBAUDIO_GetApiVersion ? mApi.TUSBAUDIO_GetApiVersion() : 0;
    qInfo("USBAudioAPI::Init //usb audio version API[%u.%02u] SDK[%u.%02u]", version >> 16, version & 0xFFFF,
          RequiredApiMajor, RequiredApiMinor);
    // Unlike the status-returning calls, this one answers with a truth value, where nonzero means
    // the version is accepted; `ok` must not be applied to it.
    if (mApi.TUSBAUDIO_CheckApiVersion && mApi.TUSBAUDIO_CheckApiVersion(RequiredApiMajor, RequiredApiMinor) != 0) {
        for (int kind = 0; kind < TUsbAudioDspPropertyLink::ChannelCountKinds; ++kind)
            mDspLink.setChannelCountLimit(kind, DspChannelCountLimit);
        return true;
    }
    qWarning("USBAudioAPI::Init //failed to check api version");
    return false;
}

bool USBAudioAPI::isApiUsable() const
{
    QMutexLocker lock(&mMutex);
    // The order matters: each function pointer is tested before it is called, and short-circuiting
    // stops at the first missing piece.
    return mApi.isLoaded() && mApi.TUSBAUDIO_GetApiVersion && mApi.TUSBAUDIO_GetApiVersion() != 0 &&
           mApi.TUSBAUDIO_CheckApiVersion && mApi.TUSBAUDIO_CheckApiVersion(RequiredApiMajor, RequiredApiMinor) != 0;
}

unsigned USBAudioAPI::getNumberOfAvailableDevice()
{
    QMutexLocker lock(&mMutex);
    // A failed enumeration is only logged; the count is still read from the driver afterwards, so
    // a nonzero result does not prove that the enumeration worked.
    if (!mApi.TUSBAUDIO_EnumerateDevices || !ok(mApi.TUSBAUDIO_EnumerateDevices()))
        qWarning("USBAudioAPI::getNumberOfAvailableDevice //failed to enumerate devices");
    return mApi.TUSBAUDIO_GetDeviceCount ? mApi.TUSBAUDIO_GetDeviceCount() : 0;
}

// Enumerates and reads the properties of each device. `listing` changes only the wording of the
// warnings, not the result. A device that can't be opened or read is left out, so the list may be
// shorter than the driver's count. The caller must hold the mutex, since the active handle can
// change here.
QList<TUsbAudioDeviceProperties> USBAudioAPI::listDevices(Listing listing)
{
    const bool names = listing == Listing::Names;
    const char* openFailure = names ? "USBAudioAPI::getNameOfAllDevice //failed to open device by index"
                                    : "USBAudioAPI::getPropertiesOfAllDevice //failed to open device by index";
    const char* propertiesFailure = names ? "USBAudioAPI::getNameOfAllDevice //failed to get device properties"
                                          : "USBAudioAPI::getPropertiesOfAllDevice //failed to get device properties";
    const char* closeFailure = names ? "USBAudioAPI::getNameOfAllDevice //failed to close device"
                                     : "USBAudioAPI::getPropertiesOfAllDevice //failed to close device";

    QList<TUsbAudioDeviceProperties> devices;
    const unsigned count = getNumberOfAvailableDevice();
    for (unsigned i = 0; i < count; ++i) {
        TUsbAudioHandle handle = 0;
        if (!mApi.TUSBAUDIO_OpenDeviceByIndex || !ok(mApi.TUSBAUDIO_OpenDeviceByIndex(i, &handle))) {
            qWarning("%s", openFailure);
            continue;
        }
        // Zeroed for each device, so nothing from the previous one carries over.
        TUsbAudioDeviceProperties properties{};
        const bool read =
            mApi.TUSBAUDIO_GetDeviceProperties && ok(mApi.TUSBAUDIO_GetDeviceProperties(handle, &properties));
        if (!read)
            qWarning("%s", propertiesFailure);
        if (read) {
            devices.append(properties);
            // The matching device's handle stays open and becomes the active one; `continue` skips
            // the close below, which would otherwise invalidate it. If two devices carry the
            // active name, the later one replaces the earlier, whose handle `adoptActiveHandle`
            // closes.
            if (productName(properties) == mActiveDeviceName) {
                adoptActiveHandle(handle, closeFailure);
                continue;
            }
        }
        if (!mApi.TUSBAUDIO_CloseDevice || !ok(mApi.TUSBAUDIO_CloseDevice(handle)))
            qWarning("%s", closeFailure);
    }
    return devices;
}

// Makes handle the active device's handle. The previous one is closed first, so that exactly
// one handle of the active device stays open.
void USBAudioAPI::adoptActiveHandle(TUsbAudioHandle handle, const char* closeFailureText)
{
    // The property link is still bound to the old handle, so it lets go before that handle is
    // closed. It is bound and enabled again only once the new one is recorded.
    mDspLink.release();
    // If the driver hands out the same handle value again, closing it would close the very handle
    // being adopted. The flag, not a zero handle, tells whether one is open.
    if (mActiveHandleOpen && mActiveDeviceHandle != handle) {
        if (!mApi.TUSBAUDIO_CloseDevice || !ok(mApi.TUSBAUDIO_CloseDevice(mActiveDeviceHandle)))
            qWarning("%s", closeFailureText);
    }
    mActiveDeviceHandle = handle;
    mActiveHandleOpen = true;
    mDspLink.bind(handle);
    mDspLink.enable();
}

QStringList USBAudioAPI::getNameOfAllDevice()
{
    QMutexLocker lock(&mMutex);
    QStringList names;
    // `listDevices` returns by value and the range-for keeps that temporary list alive for the
    // whole loop.
    for (const TUsbAudioDeviceProperties& properties : listDevices(Listing::Names))
        names.append(productName(properties));
    return names;
}

// Counts how often each name occurs and keeps those seen more than once. For "B", "A", "B" the
// result is just "B". Each duplicated name appears once, in the map's sorted order, and earlier
// contents of `names` are dropped. No lock is taken here because only the listing touches shared
// state.
bool USBAudioAPI::getNameOfDuplicateDevice(QStringList& names)
{
    const QStringList all = getNameOfAllDevice();
    names.clear();
    QMap<QString, int> counts;
    for (const QString& name : all)
        ++counts[name];
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > 1)
            names.append(it.key());
    }
    return !names.isEmpty();
}

bool USBAudioAPI::isActiveDeviceOnline()
{
    QMutexLocker lock(&mMutex);
    // This asks the driver afresh, so it also renews the active handle if the device is found. The
    // lock is taken again inside, which the recursive mutex allows.
    return getNameOfAllDevice().contains(mActiveDeviceName, Qt::CaseSensitive);
}

QList<TUsbAudioDeviceProperties> USBAudioAPI::getPropertiesOfAllDevice()
{
    QMutexLocker lock(&mMutex);
    return listDevices(Listing::Properties);
}

// Makes the first listed device with this name the active one. The device is opened once to mark
// it as preferred for ASIO, closed, and opened again for the handle that is kept. The active name
// changes only after the second open succeeds, so a failed call leaves the earlier choice of name
// in place.
bool USBAudioAPI::setDeviceToActiveByName(const QString& name)
{
    QMutexLocker lock(&mMutex);
    const QList<TUsbAudioDeviceProperties> devices = listDevices(Listing::Properties);
    int index = -1;
    for (int i = 0; i < devices.size() && index < 0; ++i) {
        if (productName(devices.at(i)) == name)
            index = i;
    }
    if (index < 0) {
        qWarning("USBAudioAPI::setDeviceToActiveByName //invalid device name");
        return false;
    }
    TUsbAudioHandle handle = 0;
    if (!mApi.TUSBAUDIO_OpenDeviceByIndex || !ok(mApi.TUSBAUDIO_OpenDeviceByIndex(quint32(index), &handle))) {
        qWarning("USBAudioAPI::setDeviceToActiveByName //failed to open device by index");
        return false;
    }
    // Failing to set the preference is logged but does not stop the activation.
    if (!mApi.TUSBAUDIO_SetPreferredASIODevice || !ok(mApi.TUSBAUDIO_SetPreferredASIODevice(handle, 0)))
        qWarning("USBAudioAPI::setDeviceToActiveByName //failed to set preferred asio device");
    if (!mApi.TUSBAUDIO_CloseDevice || !ok(mApi.TUSBAUDIO_CloseDevice(handle))) {
        qWarning("USBAudioAPI::setDeviceToActiveByName //failed to close device");
        return false;
    }
    // The entry point needs no second null test, because the first open above already went through
    // it.
    if (!ok(mApi.TUSBAUDIO_OpenDeviceByIndex(quint32(index), &handle))) {
        qWarning("USBAudioAPI::setDeviceToActiveByName //failed to open device by index");
        return false;
    }
    // From here on, listings recognise the device by this name and renew its handle.
    mActiveDeviceName = name;
    adoptActiveHandle(handle, "USBAudioAPI::setDeviceToActiveByName //failed to close device");
    return true;
}

void USBAudioAPI::setDeviceIds(const QList<DeviceUsbId>& ids)
{
    QMutexLocker lock(&mMutex);
    mDeviceIds = ids;
    QList<LinuxUsbAudioDriver::UsbId> served;
    // An entry with either id malformed is skipped with a warning, and the remaining ones still
    // count. The resulting list is passed on even when it is empty.
    for (const DeviceUsbId& id : ids) {
        LinuxUsbAudioDriver::UsbId usbId;
        if (!parseUsbId(id.vendorId, usbId.vendorId) || !parseUsbId(id.productId, usbId.productId)) {
            qWarning("USBAudioAPI::setDeviceIds //invalid device id");
            continue;
        }
        served.append(usbId);
    }
    LinuxUsbAudioDriver::instance().setSupportedDevices(served);
}

unsigned USBAudioAPI::getSampleRateOfActiveDevice()
{
    QMutexLocker lock(&mMutex);
    quint32 rate = 0;
    // The rate is queried through the active handle. 0 stands for failure, so callers can't tell a
    // missing device from a failed query.
    if (!mApi.TUSBAUDIO_GetCurrentSampleRate || !ok(mApi.TUSBAUDIO_GetCurrentSampleRate(mActiveDeviceHandle, &rate))) {
        qWarning("USBAudioAPI::getSampleRateOfActiveDevice //failed to get current sample rate");
        return 0;
    }
    return rate;
}

QList<unsigned> USBAudioAPI::getSampleRateOfActiveDeviceSupported()
{
    QMutexLocker lock(&mMutex);
    quint32 rates[TUsbAudioMaxSampleRates] = {};
    quint32 count = 0;
    if (!mApi.TUSBAUDIO_GetSupportedSampleRates ||
        !ok(mApi.TUSBAUDIO_GetSupportedSampleRates(mActiveDeviceHandle, TUsbAudioMaxSampleRates, rates, &count))) {
        qWarning("USBAudioAPI::getSampleRateOfActiveDeviceSupported //failed to get supported sample rates");
        return {};
    }
    // The driver reports the count itself; limiting it to the array's capacity keeps the copy
    // below within `rates`.
    count = std::min<quint32>(count, TUsbAudioMaxSampleRates);
    return QList<unsigned>(rates, rates + count);
}

bool USBAudioAPI::setSampleRateOfActiveDevice(unsigned rate)
{
    QMutexLocker lock(&mMutex);
    // Only a rate the driver lists right now is sent to it. If the list can't be read it comes
    // back empty, so every rate is refused.
    if (!getSampleRateOfActiveDeviceSupported().contains(rate))
        return false;
    if (!mApi.TUSBAUDIO_SetSampleRate || !ok(mApi.TUSBAUDIO_SetSampleRate(mActiveDeviceHandle, rate))) {
        qWarning("USBAudioAPI::setSampleRateOfActiveDevice //failed to set sample rate");
        return false;
    }
    return true;
}

// Gets the ASIO state in two steps: the details of the instance at index `AsioInstance` supply its
// id, and that id then selects the info. The two texts let each public method log under its own
// name. On false, `info` must not be used; callers leave at once.
bool USBAudioAPI::readAsioInfo(TUsbAudioAsioInstanceInfo& info, const char* detailsFailureText,
                               const char* infoFailureText)
{
    TUsbAudioAsioInstanceDetails details{};
    if (!mApi.TUSBAUDIO_GetASIOInstanceDetails || !ok(mApi.TUSBAUDIO_GetASIOInstanceDetails(AsioInstance, &details))) {
        qWarning("%s", detailsFailureText);
        return false;
    }
    info = TUsbAudioAsioInstanceInfo{};
    if (!mApi.TUSBAUDIO_GetASIOInstanceInfo || !ok(mApi.TUSBAUDIO_GetASIOInstanceInfo(details.instanceId, &info))) {
        qWarning("%s", infoFailureText);
        return false;
    }
    // Callers build lists from `bufferSizes` using this count, so it is limited to the array's
    // capacity once, here.
    info.bufferSizeCount = std::min<quint32>(info.bufferSizeCount, TUsbAudioMaxBufferSizes);
    return true;
}

unsigned USBAudioAPI::getBufferSizeOfActiveDevice()
{
    QMutexLocker lock(&mMutex);
    TUsbAudioAsioInstanceInfo info;
    if (!readAsioInfo(info, "USBAudioAPI::getBufferSizeOfActiveDevice //failed to get asio instance details",
                      "USBAudioAPI::getBufferSizeOfActiveDevice //failed to get asio instance info"))
        return 0;
    return info.preferredBufferSize;
}

QList<unsigned> USBAudioAPI::getBufferSizeOfActiveDeviceSupported()
{
    QMutexLocker lock(&mMutex);
    TUsbAudioAsioInstanceInfo info;
    if (!readAsioInfo(info, "USBAudioAPI::getBufferSizeOfActiveDeviceSupported //failed to get asio instance details",
                      "USBAudioAPI::getBufferSizeOfActiveDeviceSupported //failed to get asio instance info"))
        return {};
    return QList<unsigned>(info.bufferSizes, info.bufferSizes + info.bufferSizeCount);
}

bool USBAudioAPI::setBufferSizeOfActiveDevice(unsigned size)
{
    QMutexLocker lock(&mMutex);
    TUsbAudioAsioInstanceInfo info;
    if (!readAsioInfo(info, "USBAudioAPI::setBufferSizeOfActiveDevice //failed to get asio instance details",
                      "USBAudioAPI::setBufferSizeOfActiveDevice //failed to get asio instance info"))
        return false;
    const QList<unsigned> sizes(info.bufferSizes, info.bufferSizes + info.bufferSizeCount);
    if (!sizes.contains(size))
        return false;
    // The driver takes size and flags in one call. Passing back the flags just read keeps the safe
    // mode as it was while the size changes.
    if (!mApi.TUSBAUDIO_SetASIOBufferPreferredSize ||
        !ok(mApi.TUSBAUDIO_SetASIOBufferPreferredSize(info.instanceId, info.configurationId, size, info.flags))) {
        qWarning("USBAudioAPI::setBufferSizeOfActiveDevice //failed to set asio buffer preferred size");
        return false;
    }
    return true;
}

bool USBAudioAPI::getSafeModeOfActiveDevice()
{
    QMutexLocker lock(&mMutex);
    TUsbAudioAsioInstanceInfo info;
    if (!readAsioInfo(info, "USBAudioAPI::getSafeModeOfActiveDevice //failed to get asio instance details",
                      "USBAudioAPI::getSafeModeOfActiveDevice //failed to get asio instance info"))
        return false;
    return info.flags != 0;
}

bool USBAudioAPI::setSafeModeOfActiveDevice(bool on)
{
    QMutexLocker lock(&mMutex);
    TUsbAudioAsioInstanceInfo info;
    if (!readAsioInfo(info, "USBAudioAPI::setSafeModeOfActiveDevice //failed to get asio instance details",
                      "USBAudioAPI::setSafeModeOfActiveDevice //failed to get asio instance info"))
        return false;
    // The counterpart of setting the size: the preferred size just read is sent back unchanged,
    // and only the flags differ. Switching off sends 0, which clears all flags.
    if (!mApi.TUSBAUDIO_SetASIOBufferPreferredSize ||
        !ok(mApi.TUSBAUDIO_SetASIOBufferPreferredSize(info.instanceId, info.configurationId, info.preferredBufferSize,
                                                      on ? TUsbAudioAsioFlagSafeMode : 0))) {
        qWarning("USBAudioAPI::setSafeModeOfActiveDevice //failed to set asio buffer preferred size");
        return false;
    }
    return true;
}

// Loads the image, asks for its size and starts the download, in that order. Returns the image
// size in bytes, or 0 on failure. After a successful start the image stays loaded, because the
// download is still running; `setDFUTerminate` unloads it.
int USBAudioAPI::setDFUStart(const QString& filePath)
{
    QMutexLocker lock(&mMutex);
    if (mActiveDeviceName.isEmpty()) {
        qWarning("USBAudioAPI::setDFUStart //no device connected");
        return 0;
    }
    const QList<TUsbAudioDeviceProperties> devices = listDevices(Listing::Properties);
    int index = -1;
    for (int i = 0; i < devices.size() && index < 0; ++i) {
        if (productName(devices.at(i)) == mActiveDeviceName)
            index = i;
    }
    if (index < 0)
        return 0;
    // Used on the failure paths after a successful load, so that no image stays behind in the
    // driver. A failed load returns without it.
    const auto unload = [this] {
        if (mApi.TUSBAUDIO_UnloadFirmwareImage)
            mApi.TUSBAUDIO_UnloadFirmwareImage();
    };
    // The pointer from `utf16` belongs to `filePath` and stays valid during the call, as the
    // string is not modified.
    if (!mApi.TUSBAUDIO_LoadFirmwareImageFromFile ||
        !ok(mApi.TUSBAUDIO_LoadFirmwareImageFromFile(reinterpret_cast<const char16_t*>(filePath.utf16()),
                                                     quint32(index)))) {
        qWarning("USBAudioAPI::setDFUStart //failed to load firmware image from file");
        return 0;
    }
    quint32 size = 0;
    if (!mApi.TUSBAUDIO_GetFirmwareImageSize || !ok(mApi.TUSBAUDIO_GetFirmwareImageSize(&size, 0))) {
        qWarning("USBAudioAPI::setDFUStart //failed to get firmware image size");
        unload();
        return 0;
    }
    if (!mApi.TUSBAUDIO_StartDfuDownload || !ok(mApi.TUSBAUDIO_StartDfuDownload(quint32(index), 0, 0))) {
        qWarning("USBAudioAPI::setDFUStart //failed to start dfu download");
        unload();
        return 0;
    }
    // The size is unsigned in the driver but signed here: 3000000000 bytes would come back as
    // 2147483647 rather than as a negative number.
    return int(std::min<quint32>(size, quint32(std::numeric_limits<int>::max())));
}

// Takes one snapshot of the download's state and byte counts. An empty optional means the query
// failed, which differs from a valid status whose counts are 0; the byte getters turn both into 0.
// The driver's last error is fetched only because the call has a parameter for it.
std::optional<USBAudioAPI::DfuStatus> USBAudioAPI::readDfuStatus(const char* failureText)
{
    DfuStatus status;
    quint32 lastError = 0;
    if (!mApi.TUSBAUDIO_GetDfuStatus ||
        !ok(mApi.TUSBAUDIO_GetDfuStatus(&status.state, &status.done, &status.total, &lastError))) {
        qWarning("%s", failureText);
        return std::nullopt;
    }
    return status;
}

unsigned USBAudioAPI::getDFUBytesCurrent()
{
    QMutexLocker lock(&mMutex);
    const auto status = readDfuStatus("USBAudioAPI::getDFUBytesCurrent //failed to get dfu status");
    return status ? status->done : 0;
}

unsigned USBAudioAPI::getDFUBytesTotal()
{
    QMutexLocker lock(&mMutex);
    const auto status = readDfuStatus("USBAudioAPI::getDFUBytesTotal //failed to get dfu status");
    return status ? status->total : 0;
}

unsigned USBAudioAPI::getDFUPercentageComplete()
{
    QMutexLocker lock(&mMutex);
    const auto status = readDfuStatus("USBAudioAPI::getDFUPercentageComplete //failed to get dfu status");
    if (!status)
        return 0;
    // Tested before the percentage, so a failed download gives 0 however many bytes it had
    // written.
    if (status->state == TUsbAudioDfuFailed) {
        qWarning("USBAudioAPI::getDFUPercentageComplete //dfu failed");
        return 0;
    }
    // Keeps the division below from dividing by zero.
    if (status->total == 0) {
        qWarning("USBAudioAPI::getDFUPercentageComplete //dfu status totalBytes is 0");
        return 0;
    }
    // 64-bit: done × 100 no longer fits 32 bits once images pass about 43 MB.
    const quint64 percent = quint64(status->done) * 100 / status->total;
    // The lower limit keeps 0 for failure: 0 of 1000 bytes gives 1, 500 of 1000 gives 50, and 1500
    // of 1000 is held at 100. A caller can therefore read 0 as no usable progress and not as a
    // download that has just begun.
    return unsigned(std::clamp<quint64>(percent, 1, 100));
}

bool USBAudioAPI::setDFUTerminate()
{
    QMutexLocker lock(&mMutex);
    if (!mApi.TUSBAUDIO_EndDfuProc || !ok(mApi.TUSBAUDIO_EndDfuProc())) {
        qWarning("USBAudioAPI::setDFUTerminate //failed to end dfu proc");
        return false;
    }
    // Unloading follows the end of the DFU procedure, so the image is not removed while the driver
    // may still be using it.
    if (mApi.TUSBAUDIO_UnloadFirmwareImage)
        mApi.TUSBAUDIO_UnloadFirmwareImage();
    return true;
}

double USBAudioAPI::linearToDb(qint64 linear)
{
    return LevelMath::linearToDb(linear);
}

qint64 USBAudioAPI::dbToLinear(double dB, double floor)
{
    return LevelMath::dbToLinear(dB, floor);
}

QString USBAudioAPI::productName(const TUsbAudioDeviceProperties& properties)
{
    const char16_t* text = properties.productName;
    qsizetype length = 0;
    // The name is a fixed array that need not end in a zero, so the scan is bounded by its size as
    // well. The bound is tested first, which keeps the last read inside the array; "AB" followed
    // by a zero gives length 2.
    while (length < qsizetype(std::size(properties.productName)) && text[length] != 0)
        ++length;
    return QString::fromUtf16(text, length);
}
