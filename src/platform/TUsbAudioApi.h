#pragma once

// The C interface of the USB audio class driver's API library: status codes, the records
// it fills, and the signatures of its TUSBAUDIO_ functions, which a loader resolves by name
// from the library's export table.

#include <QtGlobal>

#include <cstddef>

using TUsbAudioStatus = quint32;
using TUsbAudioHandle = quint32;

// Every function that returns a status returns 0 on success.
enum : TUsbAudioStatus
{
    TUsbAudioStatusSuccess = 0,
    TUsbAudioStatusFailed = 0xE0000001,
    TUsbAudioStatusInvalidParameter = 0xE0000002,
    TUsbAudioStatusInvalidHandle = 0xE0000003,
    TUsbAudioStatusInvalidIndex = 0xE0000004,
    TUsbAudioStatusNoDevice = 0xE0000005,
    TUsbAudioStatusNotSupported = 0xE0000006,
    TUsbAudioStatusFileError = 0xE0000007,
    TUsbAudioStatusWrongState = 0xE0000008,
    TUsbAudioStatusStaleConfiguration = 0xE0000009,
};

// DFU procedure states reported by TUSBAUDIO_GetDfuStatus.
enum : quint32
{
    TUsbAudioDfuIdle = 0,
    TUsbAudioDfuDownloading = 2,
    TUsbAudioDfuFinished = 4,
    TUsbAudioDfuFailed = 6,
};

// Safe mode in the ASIO flags word.
constexpr quint32 TUsbAudioAsioFlagSafeMode = 0x10000;

constexpr int TUsbAudioMaxSampleRates = 64;
constexpr int TUsbAudioMaxBufferSizes = 32;

// Device properties: 1040 bytes, the product name as zero-terminated UTF-16 at offset 524.
struct TUsbAudioDeviceProperties
{
    quint32 usbVendorId;
    quint32 usbProductId;
    quint32 usbRevisionId;
    char16_t serialNumber[128];
    char16_t manufacturer[128];
    char16_t productName[128];
    quint8 reserved[260];
};
static_assert(sizeof(TUsbAudioDeviceProperties) == 1040, "device properties record size");
static_assert(offsetof(TUsbAudioDeviceProperties, productName) == 524, "product name offset");

// ASIO instance details: the instance id at offset 128.
struct TUsbAudioAsioInstanceDetails
{
    char16_t deviceName[64];
    quint32 instanceId;
    quint32 reserved;
};
static_assert(offsetof(TUsbAudioAsioInstanceDetails, instanceId) == 128, "asio instance id offset");

// ASIO instance info. configurationId is handed back unchanged when the preferred buffer size
// or the flags are set; the driver refuses a stale one.
struct TUsbAudioAsioInstanceInfo
{
    quint32 instanceId;
    quint32 configurationId;
    quint32 inputLatency;
    quint32 outputLatency;
    quint32 flags;
    quint32 inputChannels;
    quint32 outputChannels;
    quint32 preferredBufferSize;
    quint32 bufferSizeCount;
    quint32 bufferSizes[TUsbAudioMaxBufferSizes];
};
static_assert(offsetof(TUsbAudioAsioInstanceInfo, configurationId) == 4, "asio configuration offset");
static_assert(offsetof(TUsbAudioAsioInstanceInfo, flags) == 16, "asio flags offset");
static_assert(offsetof(TUsbAudioAsioInstanceInfo, preferredBufferSize) == 28, "asio buffer size offset");
static_assert(offsetof(TUsbAudioAsioInstanceInfo, bufferSizeCount) == 32, "asio buffer size count offset");
static_assert(offsetof(TUsbAudioAsioInstanceInfo, bufferSizes) == 36, "asio buffer sizes offset");

// Function signatures.
using TUSBAUDIO_GetApiVersion_t = quint32 (*)();
using TUSBAUDIO_CheckApiVersion_t = quint32 (*)(quint32 major, quint32 minor);
using TUSBAUDIO_EnumerateDevices_t = TUsbAudioStatus (*)();
using TUSBAUDIO_GetDeviceCount_t = quint32 (*)();
using TUSBAUDIO_OpenDeviceByIndex_t = TUsbAudioStatus (*)(quint32 index, TUsbAudioHandle* handle);
using TUSBAUDIO_CloseDevice_t = TUsbAudioStatus (*)(TUsbAudioHandle handle);
using TUSBAUDIO_GetDeviceProperties_t = TUsbAudioStatus (*)(TUsbAudioHandle handle,
                                                            TUsbAudioDeviceProperties* properties);
using TUSBAUDIO_SetPreferredASIODevice_t = TUsbAudioStatus (*)(TUsbAudioHandle handle, quint32 flags);
using TUSBAUDIO_GetCurrentSampleRate_t = TUsbAudioStatus (*)(TUsbAudioHandle handle, quint32* rate);
using TUSBAUDIO_GetSupportedSampleRates_t = TUsbAudioStatus (*)(TUsbAudioHandle handle, quint32 capacity,
                                                                quint32* rates, quint32* count);
using TUSBAUDIO_SetSampleRate_t = TUsbAudioStatus (*)(TUsbAudioHandle handle, quint32 rate);
using TUSBAUDIO_GetASIOInstanceDetails_t = TUsbAudioStatus (*)(quint32 instanceIndex,
                                                               TUsbAudioAsioInstanceDetails* details);
using TUSBAUDIO_GetASIOInstanceInfo_t = TUsbAudioStatus (*)(quint32 instanceId, TUsbAudioAsioInstanceInfo* info);
using TUSBAUDIO_SetASIOBufferPreferredSize_t = TUsbAudioStatus (*)(quint32 instanceId, quint32 configurationId,
                                                                   quint32 bufferSize, quint32 flags);
using TUSBAUDIO_LoadFirmwareImageFromFile_t = TUsbAudioStatus (*)(const char16_t* path, quint32 deviceIndex);
using TUSBAUDIO_GetFirmwareImageSize_t = TUsbAudioStatus (*)(quint32* size, quint32 reserved);
using TUSBAUDIO_UnloadFirmwareImage_t = TUsbAudioStatus (*)();
using TUSBAUDIO_StartDfuDownload_t = TUsbAudioStatus (*)(quint32 deviceIndex, quint32 flags, quint32 reserved);
using TUSBAUDIO_GetDfuStatus_t = TUsbAudioStatus (*)(quint32* state, quint32* bytesDone, quint32* bytesTotal,
                                                     quint32* lastError);
using TUSBAUDIO_EndDfuProc_t = TUsbAudioStatus (*)();
// DSP properties: requests are little-endian 32-bit words; a read answers in the same buffer.
using TUSBAUDIO_GetDspProperty_t = TUsbAudioStatus (*)(TUsbAudioHandle handle, void* buffer, quint32 bytes);
using TUSBAUDIO_SetDspProperty_t = TUsbAudioStatus (*)(TUsbAudioHandle handle, const void* buffer, quint32 bytes);

// One entry of a library's export table; the table ends with an entry whose name is null.
struct TUsbAudioExport
{
    const char* name;
    void (*function)();
};
