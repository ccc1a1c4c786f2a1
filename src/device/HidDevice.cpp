/*
 * Wraps hidapi around one shared handle. `read` and `write` both go through `transfer`, which
 * borrows the handle with `beginTransfer`, runs the hidapi call without holding the mutex, and
 * gives it back with `endTransfer`. The count of borrowed handles is what `close` waits on before
 * it frees anything. The mutex guards the handle, the count and the error text.
 */
#include "device/HidDevice.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <atomic>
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
    // Copied into a QString below, since hidapi owns the returned text.
    const wchar_t* error = opened ? nullptr : hid_error(nullptr);
    HidDevice& device = instance();
    std::lock_guard<std::mutex> locker(device.mutex);
    device.handle = opened;
    device.openError = error ? QString::fromWCharArray(error) : QString();
    return opened != nullptr;
}

QString HidDevice::lastOpenError()
{
    HidDevice& device = instance();
    std::lock_guard<std::mutex> locker(device.mutex);
    return device.openError;
}

QString HidDevice::listedPath(int vid, int pid)
{
    hid_device_info* list = hid_enumerate(static_cast<unsigned short>(vid), static_cast<unsigned short>(pid));
    QString path;
    for (const hid_device_info* info = list; info && path.isEmpty(); info = info->next) {
        // The path is copied because freeing the list also frees its strings.
        if (info->path)
            path = QString::fromLocal8Bit(info->path);
    }
    hid_free_enumeration(list);
    return path;
}

hid_device_* HidDevice::beginTransfer()
{
    std::lock_guard<std::mutex> locker(mutex);
    // Checking and counting under one lock leaves `close` no gap in which to free a handle just
    // given out.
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

template <typename Transfer>
int HidDevice::transfer(int length, Transfer run)
{
    HidDevice& device = instance();
    if (length < 0) {
        return -1;
    }
    hid_device* handle = device.beginTransfer();
    if (!handle) {
        return -1;
    }
    const int result = run(handle, static_cast<size_t>(length));
    device.endTransfer();
    // Must follow `endTransfer`: `close` waits for the count to reach zero and would otherwise
    // wait for this very transfer. A read that times out returns 0 and keeps the handle.
    if (result == -1) {
        close();
    }
    return result;
}

namespace {
std::atomic<int> gReadTimeoutMs{HidDevice::readTimeoutMs};
} // namespace

void HidDevice::setReadTimeout(int ms)
{
    gReadTimeoutMs.store(std::clamp(ms, 1, readTimeoutMs), std::memory_order_relaxed);
}

int HidDevice::readTimeout()
{
    return gReadTimeoutMs.load(std::memory_order_relaxed);
}

int HidDevice::read(unsigned char* data, int length, int timeoutMs)
{
    // A negative timeout means block forever to hidapi, so -1 becomes 0; 500 with a bound of 50
    // becomes 50.
    const int milliseconds = std::clamp(timeoutMs, 0, readTimeout());
    return transfer(length, [data, milliseconds](hid_device* handle, size_t size) {
        return hid_read_timeout(handle, data, size, milliseconds);
    });
}

int HidDevice::write(const unsigned char* data, int length)
{
    return transfer(length, [data](hid_device* handle, size_t size) { return hid_write(handle, data, size); });
}

void HidDevice::close()
{
    HidDevice& device = instance();
    std::unique_lock<std::mutex> locker(device.mutex);
    // Cleared before the wait, so that new transfers are refused and the count can drain.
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
