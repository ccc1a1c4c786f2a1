#pragma once

#include "platform/TUsbAudioApi.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

// The USB audio class driver of this platform, built into the application. It lists one device
// per physical HID device whose vendor and product id it supports (found through hidapi), named
// by the device's product string, and keeps each device's sample rate, ASIO buffer size and safe
// mode in memory. The firmware download by DFU takes the image from a file and advances over
// time. Its TUSBAUDIO_ functions are reached through the export table; everything public here is
// the driver's control panel (which devices it serves, failures and DFU behaviour to stage) and is
// safe to call from any thread.
class LinuxUsbAudioDriver
{
public:
    struct UsbId
    {
        quint16 vendorId = 0;
        quint16 productId = 0;
        friend bool operator==(const UsbId& a, const UsbId& b)
        {
            return a.vendorId == b.vendorId && a.productId == b.productId;
        }
    };

    static constexpr quint32 ApiVersionMajor = 5;
    static constexpr quint32 ApiVersionMinor = 13;
    static constexpr qint64 DefaultDfuBytesPerSecond = 512 * 1024;
    static constexpr qint64 MaxDfuBytesPerSecond = qint64(1) << 30;
    static constexpr qint64 MaxFirmwareImageBytes = 256 * 1024 * 1024;
    static constexpr int MaxCallLogEntries = 4096;

    static LinuxUsbAudioDriver& instance();
    // The class id under which the driver's API library is registered.
    static QString classId();
    // The export table: every TUSBAUDIO_ function not hidden, ended by an entry with a null name.
    QList<TUsbAudioExport> exports() const;

    // The devices the driver serves.
    void setSupportedDevices(const QList<UsbId>& ids);
    QList<UsbId> supportedDevices() const;

    // Back to the state after loading: no devices served, nothing open, every setting default.
    void restoreDefaults();
    // The API version the library reports and accepts (5.13 unless changed).
    void setApiVersion(quint32 major, quint32 minor);
    // Leaves a function out of the export table (takes effect at the next load).
    void setExportHidden(const QString& functionName, bool hidden);
    // Of the next calls of that function, the first succeedFirst succeed and the count after
    // them fail (functions returning a number return 0). A count of 0 cancels.
    void failNextCalls(const QString& functionName, int count = 1, int succeedFirst = 0);
    // The TUSBAUDIO_ calls made, by function name, in order (the most recent ones).
    QStringList callLog() const;
    void clearCallLog();
    int openHandleCount() const;
    // Whether the DSP link of the listed device at that index is switched on.
    bool isDspEnabled(int deviceIndex) const;

    // DFU behaviour: transfer speed (0: progress only through advanceDfu), extra progress, and
    // the byte count at which the download fails (negative: it does not fail).
    void setDfuBytesPerSecond(qint64 bytesPerSecond);
    void advanceDfu(qint64 bytes);
    void setDfuFailureAt(qint64 bytes);
    // The firmware image loaded from file (empty when none is loaded).
    QByteArray firmwareImage() const;

private:
    friend struct LinuxUsbAudioDriverExports;

    struct Device
    {
        QString key;
        UsbId id;
        QString serialNumber;
        QString manufacturer;
        QString productName;
    };
    struct AudioState
    {
        quint32 sampleRate = 48000;
        quint32 bufferSize = 256;
        bool safeMode = false;
        bool dspEnabled = false;
        quint32 configurationId = 1;
    };

    LinuxUsbAudioDriver() = default;

    bool enter(const char* functionName);
    int deviceIndexOfHandle(TUsbAudioHandle handle) const;
    int preferredDeviceIndex() const;
    AudioState& audioState(int deviceIndex);
    void updateDfuProgress();

    // The TUSBAUDIO_ functions.
    quint32 getApiVersion();
    quint32 checkApiVersion(quint32 major, quint32 minor);
    TUsbAudioStatus enumerateDevices();
    quint32 getDeviceCount();
    TUsbAudioStatus openDeviceByIndex(quint32 index, TUsbAudioHandle* handle);
    TUsbAudioStatus closeDevice(TUsbAudioHandle handle);
    TUsbAudioStatus getDeviceProperties(TUsbAudioHandle handle, TUsbAudioDeviceProperties* properties);
    TUsbAudioStatus setPreferredAsioDevice(TUsbAudioHandle handle, quint32 flags);
    TUsbAudioStatus getCurrentSampleRate(TUsbAudioHandle handle, quint32* rate);
    TUsbAudioStatus getSupportedSampleRates(TUsbAudioHandle handle, quint32 capacity, quint32* rates, quint32* count);
    TUsbAudioStatus setSampleRate(TUsbAudioHandle handle, quint32 rate);
    TUsbAudioStatus getAsioInstanceDetails(quint32 instanceIndex, TUsbAudioAsioInstanceDetails* details);
    TUsbAudioStatus getAsioInstanceInfo(quint32 instanceId, TUsbAudioAsioInstanceInfo* info);
    TUsbAudioStatus setAsioBufferPreferredSize(quint32 instanceId, quint32 configurationId, quint32 bufferSize,
                                               quint32 flags);
    TUsbAudioStatus loadFirmwareImageFromFile(const char16_t* path, quint32 deviceIndex);
    TUsbAudioStatus getFirmwareImageSize(quint32* size, quint32 reserved);
    TUsbAudioStatus unloadFirmwareImage();
    TUsbAudioStatus startDfuDownload(quint32 deviceIndex, quint32 flags, quint32 reserved);
    TUsbAudioStatus getDfuStatus(quint32* state, quint32* bytesDone, quint32* bytesTotal, quint32* lastError);
    TUsbAudioStatus endDfuProc();
    TUsbAudioStatus getDspProperty(TUsbAudioHandle handle, void* buffer, quint32 bytes);
    TUsbAudioStatus setDspProperty(TUsbAudioHandle handle, const void* buffer, quint32 bytes);

    mutable QMutex mMutex;
    quint32 mApiMajor = ApiVersionMajor;
    quint32 mApiMinor = ApiVersionMinor;
    QSet<QString> mHiddenExports;
    struct Failure
    {
        int succeedFirst = 0;
        int count = 0;
    };
    QHash<QString, Failure> mFailures;
    QStringList mCallLog;

    QList<UsbId> mSupported;
    QList<Device> mDevices;
    QHash<QString, AudioState> mAudio;
    QHash<TUsbAudioHandle, QString> mHandles;
    TUsbAudioHandle mNextHandle = 1;
    QString mPreferredAsioKey;

    QByteArray mImage;
    bool mImageLoaded = false;
    quint32 mDfuState = TUsbAudioDfuIdle;
    bool mDfuActive = false;
    qint64 mDfuBaseBytes = 0;
    qint64 mDfuDoneBytes = 0;
    qint64 mDfuBytesPerSecond = DefaultDfuBytesPerSecond;
    qint64 mDfuFailureAt = -1;
    QElapsedTimer mDfuClock;
};
