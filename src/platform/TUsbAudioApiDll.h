#pragma once

#include "platform/TUsbAudioApi.h"

#include <QString>

// Loader of the USB audio class driver's API library: finds the library registered under a
// class id, resolves its TUSBAUDIO_ functions by name and keeps them as function pointers.
// A function the library does not export stays null; callers treat a null one as a failed call.
class TUsbAudioApiDll
{
public:
    TUsbAudioApiDll() = default;

    // Loads the library registered under classId and resolves the two version functions. With
    // checkVersion, the other functions are resolved only when the library accepts
    // majorVersion.minorVersion; without it, always. Returns whether a library was found.
    bool loadByClassId(const QString& classId, quint32 majorVersion, quint32 minorVersion, bool checkVersion);
    // Forgets the library and every resolved function.
    void unload();
    bool isLoaded() const { return mLoaded; }

    TUSBAUDIO_GetApiVersion_t TUSBAUDIO_GetApiVersion = nullptr;
    TUSBAUDIO_CheckApiVersion_t TUSBAUDIO_CheckApiVersion = nullptr;
    TUSBAUDIO_EnumerateDevices_t TUSBAUDIO_EnumerateDevices = nullptr;
    TUSBAUDIO_GetDeviceCount_t TUSBAUDIO_GetDeviceCount = nullptr;
    TUSBAUDIO_OpenDeviceByIndex_t TUSBAUDIO_OpenDeviceByIndex = nullptr;
    TUSBAUDIO_CloseDevice_t TUSBAUDIO_CloseDevice = nullptr;
    TUSBAUDIO_GetDeviceProperties_t TUSBAUDIO_GetDeviceProperties = nullptr;
    TUSBAUDIO_SetPreferredASIODevice_t TUSBAUDIO_SetPreferredASIODevice = nullptr;
    TUSBAUDIO_GetCurrentSampleRate_t TUSBAUDIO_GetCurrentSampleRate = nullptr;
    TUSBAUDIO_GetSupportedSampleRates_t TUSBAUDIO_GetSupportedSampleRates = nullptr;
    TUSBAUDIO_SetSampleRate_t TUSBAUDIO_SetSampleRate = nullptr;
    TUSBAUDIO_GetASIOInstanceDetails_t TUSBAUDIO_GetASIOInstanceDetails = nullptr;
    TUSBAUDIO_GetASIOInstanceInfo_t TUSBAUDIO_GetASIOInstanceInfo = nullptr;
    TUSBAUDIO_SetASIOBufferPreferredSize_t TUSBAUDIO_SetASIOBufferPreferredSize = nullptr;
    TUSBAUDIO_LoadFirmwareImageFromFile_t TUSBAUDIO_LoadFirmwareImageFromFile = nullptr;
    TUSBAUDIO_GetFirmwareImageSize_t TUSBAUDIO_GetFirmwareImageSize = nullptr;
    TUSBAUDIO_UnloadFirmwareImage_t TUSBAUDIO_UnloadFirmwareImage = nullptr;
    TUSBAUDIO_StartDfuDownload_t TUSBAUDIO_StartDfuDownload = nullptr;
    TUSBAUDIO_GetDfuStatus_t TUSBAUDIO_GetDfuStatus = nullptr;
    TUSBAUDIO_EndDfuProc_t TUSBAUDIO_EndDfuProc = nullptr;
    TUSBAUDIO_GetDspProperty_t TUSBAUDIO_GetDspProperty = nullptr;
    TUSBAUDIO_SetDspProperty_t TUSBAUDIO_SetDspProperty = nullptr;

private:
    template <typename Function>
    static void resolve(const TUsbAudioExport* exports, Function& target, const char* name);
    void resolveAll(const TUsbAudioExport* exports);

    bool mLoaded = false;
};
