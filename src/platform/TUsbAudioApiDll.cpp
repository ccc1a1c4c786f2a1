/*
 * Fills the class's function pointers from the export table of the driver built into the program,
 * provided the class id asked for is that driver's. A load starts from the empty state and
 * resolves the two version functions, whose answer may then decide whether the rest are resolved.
 * A name the table lacks leaves its pointer null without failing the load.
 */
#include "platform/TUsbAudioApiDll.h"

#include "platform/LinuxUsbAudioDriver.h"

#include <cstring>

bool TUsbAudioApiDll::loadByClassId(const QString& classId, quint32 majorVersion, quint32 minorVersion,
                                    bool checkVersion)
{
    // Drops what an earlier load resolved, so that an unknown class id or a refused version leaves
    // none of it behind.
    unload();
    // The in-process server registered for the class id: on this platform the driver is built in.
    if (classId.compare(LinuxUsbAudioDriver::classId(), Qt::CaseInsensitive) != 0)
        return false;
    // The table is only read here: it may change once the library has been loaded.
    const QList<TUsbAudioExport> exports = LinuxUsbAudioDriver::instance().exports();
    mLoaded = true;
    resolve(exports.constData(), TUSBAUDIO_GetApiVersion, "TUSBAUDIO_GetApiVersion");
    resolve(exports.constData(), TUSBAUDIO_CheckApiVersion, "TUSBAUDIO_CheckApiVersion");
    // A refused version, or a library without a version check, still returns true: the other
    // pointers stay null, and those tell the caller.
    if (checkVersion && !(TUSBAUDIO_CheckApiVersion && TUSBAUDIO_CheckApiVersion(majorVersion, minorVersion) != 0))
        return true;
    resolveAll(exports.constData());
    return true;
}

// Assigning a fresh object gives each member its default again, so a pointer added to the class
// needs no line here.
void TUsbAudioApiDll::unload()
{
    *this = TUsbAudioApiDll();
}

// Takes the first entry whose name matches exactly, case included. The table comes without its
// length, so the entry with a null name must end it; a null table resolves nothing.
template <typename Function>
void TUsbAudioApiDll::resolve(const TUsbAudioExport* exports, Function& target, const char* name)
{
    target = nullptr;
    for (const TUsbAudioExport* entry = exports; entry && entry->name; ++entry) {
        if (std::strcmp(entry->name, name) == 0) {
            // The table holds all functions under one generic type; the cast trusts that name and
            // target belong together.
            target = reinterpret_cast<Function>(entry->function);
            return;
        }
    }
}

// A misspelt name compiles and merely leaves its pointer null.
void TUsbAudioApiDll::resolveAll(const TUsbAudioExport* exports)
{
    resolve(exports, TUSBAUDIO_EnumerateDevices, "TUSBAUDIO_EnumerateDevices");
    resolve(exports, TUSBAUDIO_GetDeviceCount, "TUSBAUDIO_GetDeviceCount");
    resolve(exports, TUSBAUDIO_OpenDeviceByIndex, "TUSBAUDIO_OpenDeviceByIndex");
    resolve(exports, TUSBAUDIO_CloseDevice, "TUSBAUDIO_CloseDevice");
    resolve(exports, TUSBAUDIO_GetDeviceProperties, "TUSBAUDIO_GetDeviceProperties");
    resolve(exports, TUSBAUDIO_SetPreferredASIODevice, "TUSBAUDIO_SetPreferredASIODevice");
    resolve(exports, TUSBAUDIO_GetCurrentSampleRate, "TUSBAUDIO_GetCurrentSampleRate");
    resolve(exports, TUSBAUDIO_GetSupportedSampleRates, "TUSBAUDIO_GetSupportedSampleRates");
    resolve(exports, TUSBAUDIO_SetSampleRate, "TUSBAUDIO_SetSampleRate");
    resolve(exports, TUSBAUDIO_GetASIOInstanceDetails, "TUSBAUDIO_GetASIOInstanceDetails");
    resolve(exports, TUSBAUDIO_GetASIOInstanceInfo, "TUSBAUDIO_GetASIOInstanceInfo");
    resolve(exports, TUSBAUDIO_SetASIOBufferPreferredSize, "TUSBAUDIO_SetASIOBufferPreferredSize");
    resolve(exports, TUSBAUDIO_LoadFirmwareImageFromFile, "TUSBAUDIO_LoadFirmwareImageFromFile");
    resolve(exports, TUSBAUDIO_GetFirmwareImageSize, "TUSBAUDIO_GetFirmwareImageSize");
    resolve(exports, TUSBAUDIO_UnloadFirmwareImage, "TUSBAUDIO_UnloadFirmwareImage");
    resolve(exports, TUSBAUDIO_StartDfuDownload, "TUSBAUDIO_StartDfuDownload");
    resolve(exports, TUSBAUDIO_GetDfuStatus, "TUSBAUDIO_GetDfuStatus");
    resolve(exports, TUSBAUDIO_EndDfuProc, "TUSBAUDIO_EndDfuProc");
    resolve(exports, TUSBAUDIO_GetDspProperty, "TUSBAUDIO_GetDspProperty");
    resolve(exports, TUSBAUDIO_SetDspProperty, "TUSBAUDIO_SetDspProperty");
}
