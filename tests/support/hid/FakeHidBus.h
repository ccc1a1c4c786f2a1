#pragma once

#include <hidapi/hidapi.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

class EmulatedDevice;

// The state behind the fake hidapi: the emulated devices on the bus and every handle handed
// out. One mutex guards all of it, the devices' state included. The C functions of hidapi.h
// are thin wrappers over the operations here; tests use FakeHid and EmulatedDevice instead.
class FakeHidBus
{
public:
    static FakeHidBus& instance();

    std::mutex mutex;

    // hidapi operations
    int init();
    int exit();
    hid_device_info* enumerate(unsigned short vendorId, unsigned short productId);
    static void freeEnumeration(hid_device_info* list);
    hid_device* open(unsigned short vendorId, unsigned short productId, const wchar_t* serial);
    hid_device* openPath(const char* path);
    int write(hid_device* handle, const unsigned char* data, size_t length);
    int read(hid_device* handle, unsigned char* data, size_t length, int milliseconds, bool honourNonBlocking);
    int setNonBlocking(hid_device* handle, int nonBlocking);
    void close(hid_device* handle);
    int unsupported(hid_device* handle);
    int deviceString(hid_device* handle, int which, wchar_t* buffer, size_t maxLength);
    hid_device_info* deviceInfo(hid_device* handle);
    const wchar_t* error(hid_device* handle);

    // control (FakeHid)
    std::shared_ptr<EmulatedDevice> plug(int model, unsigned short vendorId, unsigned short productId, int interfaces);
    std::vector<std::shared_ptr<EmulatedDevice>> devices();
    void reset();
    bool initialized();
    void setInitResult(int result);
    int openCalls();
    int enumerateCalls();
    int misuseCount();
    int longestReadWait();

    enum StringKind
    {
        Manufacturer,
        Product,
        Serial
    };

private:
    FakeHidBus() = default;
    // Known handle (open or closed); counts a misuse when the handle is unknown or closed.
    bool usableLocked(hid_device* handle);
    hid_device* openDeviceLocked(const std::shared_ptr<EmulatedDevice>& device, int interface);
    static hid_device_info* makeInfo(const EmulatedDevice& device, int interface);

    std::vector<std::shared_ptr<EmulatedDevice>> mDevices; // plugged in, present or not
    std::unordered_set<hid_device*> mHandles;              // every handle ever opened
    bool mInitialized = false;
    int mInitResult = 0;
    int mOpenCalls = 0;
    int mEnumerateCalls = 0;
    int mMisuse = 0;
    int mLongestReadWait = 0;
    int mNextSerial = 1;
    std::atomic<const wchar_t*> mGlobalError{L"Success"};
};
