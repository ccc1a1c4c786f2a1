#include "device/HidDevice.h"

#include <hidapi/hidapi.h>

#include <utility>

HidDevice& HidDevice::instance()
{
    static HidDevice device;
    return device;
}

int HidDevice::init()
{
    return hid_init();
}

void HidDevice::exit()
{
    hid_exit();
}

bool HidDevice::open(int vid, int pid)
{
    hid_device* opened = hid_open(static_cast<unsigned short>(vid), static_cast<unsigned short>(pid), nullptr);
    HidDevice& device = instance();
    std::lock_guard<std::mutex> locker(device.mutex);
    device.handle = opened;
    return opened != nullptr;
}

hid_device_* HidDevice::beginTransfer()
{
    std::lock_guard<std::mutex> locker(mutex);
    if (handle) {
        ++transfers;
    }
    return handle;
}

void HidDevice::endTransfer()
{
    std::lock_guard<std::mutex> locker(mutex);
    if (--transfers == 0) {
        idle.notify_all();
    }
}

int HidDevice::read(unsigned char* data, int length)
{
    HidDevice& device = instance();
    if (length < 0) {
        return -1;
    }
    hid_device* handle = device.beginTransfer();
    if (!handle) {
        return -1;
    }
    const int result = hid_read_timeout(handle, data, static_cast<size_t>(length), readTimeoutMs);
    device.endTransfer();
    if (result == -1) {
        close();
    }
    return result;
}

int HidDevice::write(const unsigned char* data, int length)
{
    HidDevice& device = instance();
    if (length < 0) {
        return -1;
    }
    hid_device* handle = device.beginTransfer();
    if (!handle) {
        return -1;
    }
    const int result = hid_write(handle, data, static_cast<size_t>(length));
    device.endTransfer();
    if (result == -1) {
        close();
    }
    return result;
}

void HidDevice::close()
{
    HidDevice& device = instance();
    std::unique_lock<std::mutex> locker(device.mutex);
    hid_device* closing = std::exchange(device.handle, nullptr);
    device.idle.wait(locker, [&device] { return device.transfers == 0; });
    if (closing) {
        hid_close(closing);
    }
}

bool HidDevice::isOpen()
{
    HidDevice& device = instance();
    std::lock_guard<std::mutex> locker(device.mutex);
    return device.handle != nullptr;
}
