#include "device/HidDevice.h"

#include <hidapi/hidapi.h>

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
    HidDevice& device = instance();
    hid_device* opened = hid_open(static_cast<unsigned short>(vid), static_cast<unsigned short>(pid), nullptr);
    QWriteLocker locker(&device.lock);
    device.handle = opened;
    return opened != nullptr;
}

int HidDevice::read(unsigned char* data, int length)
{
    HidDevice& device = instance();
    if (length < 0) {
        return -1;
    }
    int result = -1;
    {
        QReadLocker locker(&device.lock);
        if (!device.handle) {
            return -1;
        }
        result = hid_read_timeout(device.handle, data, static_cast<size_t>(length), readTimeoutMs);
    }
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
    int result = -1;
    {
        QReadLocker locker(&device.lock);
        if (!device.handle) {
            return -1;
        }
        result = hid_write(device.handle, data, static_cast<size_t>(length));
    }
    if (result == -1) {
        close();
    }
    return result;
}

void HidDevice::close()
{
    HidDevice& device = instance();
    QWriteLocker locker(&device.lock);
    if (device.handle) {
        hid_close(device.handle);
        device.handle = nullptr;
    }
}

bool HidDevice::isOpen()
{
    HidDevice& device = instance();
    QReadLocker locker(&device.lock);
    return device.handle != nullptr;
}
