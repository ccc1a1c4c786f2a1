#pragma once

#include "device/DeviceUsbId.h"
#include "device/LevelMath.h"
#include "platform/TUsbAudioApiDll.h"
#include "platform/TUsbAudioDspPropertyLink.h"

#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <optional>

// The application's single entry to the USB audio class driver: the devices it lists by product
// name, the active device with its sample rate, ASIO buffer size and safe mode, and the firmware
// download by DFU. Every call returns at once; failures are logged as warnings
// ("USBAudioAPI::<method> //<reason>") and give 0, false or an empty list. The public operations
// are serialised, so the firmware updater's worker thread may call the DFU operations while the
// GUI thread polls the list. The level maths are LevelMath's; the bridge forwards to them.
class USBAudioAPI
{
public:
    // Gains travel as fixed-point numbers with this value as unity (0 dB).
    static constexpr qint64 UnityGain = LevelMath::UnityGain; // 2^25
    static constexpr double SilenceDb = LevelMath::SilenceDb;

    USBAudioAPI();
    ~USBAudioAPI();
    USBAudioAPI(const USBAudioAPI&) = delete;
    USBAudioAPI& operator=(const USBAudioAPI&) = delete;

    // The process-wide bridge.
    static USBAudioAPI& instance();

    bool Init();
    bool isApiUsable() const;

    unsigned getNumberOfAvailableDevice();
    QStringList getNameOfAllDevice();
    bool getNameOfDuplicateDevice(QStringList& names);
    bool isActiveDeviceOnline();
    QList<TUsbAudioDeviceProperties> getPropertiesOfAllDevice();
    bool setDeviceToActiveByName(const QString& name);
    void setDeviceIds(const QList<DeviceUsbId>& ids);

    unsigned getSampleRateOfActiveDevice();
    QList<unsigned> getSampleRateOfActiveDeviceSupported();
    bool setSampleRateOfActiveDevice(unsigned rate);
    unsigned getBufferSizeOfActiveDevice();
    QList<unsigned> getBufferSizeOfActiveDeviceSupported();
    bool setBufferSizeOfActiveDevice(unsigned size);
    bool getSafeModeOfActiveDevice();
    bool setSafeModeOfActiveDevice(bool on);

    int setDFUStart(const QString& filePath);
    unsigned getDFUBytesCurrent();
    unsigned getDFUBytesTotal();
    unsigned getDFUPercentageComplete();
    bool setDFUTerminate();

    // Forwarders to LevelMath.
    static double linearToDb(qint64 linear);
    static qint64 dbToLinear(double dB, double floor);

private:
    enum class Listing
    {
        Names,
        Properties
    };
    QList<TUsbAudioDeviceProperties> listDevices(Listing listing);
    void adoptActiveHandle(TUsbAudioHandle handle, const char* closeFailureText);
    bool readAsioInfo(TUsbAudioAsioInstanceInfo& info, const char* detailsFailureText, const char* infoFailureText);
    struct DfuStatus
    {
        quint32 state = 0;
        quint32 done = 0;
        quint32 total = 0;
    };
    std::optional<DfuStatus> readDfuStatus(const char* failureText);
    int indexOfActiveDevice();
    static QString productName(const TUsbAudioDeviceProperties& properties);

    mutable QRecursiveMutex mMutex;
    TUsbAudioApiDll mApi;
    TUsbAudioHandle mActiveDeviceHandle = 0;
    bool mActiveHandleOpen = false;
    QString mActiveDeviceName = QStringLiteral("None");
    QList<DeviceUsbId> mDeviceIds;
    TUsbAudioDspPropertyLink mDspLink;
};
