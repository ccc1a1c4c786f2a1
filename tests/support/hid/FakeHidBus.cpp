/*
 * Implements the hidapi calls on a list of emulated devices and a set of open handles. One mutex
 * guards devices, handles and counters, and methods ending in Locked expect it to be held. Opening
 * creates a handle record tied to its device; writes go straight to the device, while reads take
 * reports from the handle's inbox and sleep on the handle's condition variable when it is empty.
 * Closing marks the record closed and waits for its readers, but keeps the record, so later calls
 * with the same pointer can be recognised.
 */
#include "support/hid/FakeHidBus.h"

#include "support/hid/EmulatedDevice.h"
#include "support/hid/FakeHidHandle.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The error texts are literals, so a pointer returned by error() stays valid after the lock is
// released.
const wchar_t* const kSuccess = L"Success";
const wchar_t* const kNoDevice = L"No matching emulated device on the bus";
const wchar_t* const kBadHandle = L"Invalid or closed device handle";
const wchar_t* const kDisconnected = L"Device disconnected";
const wchar_t* const kBadArgument = L"Invalid argument";
const wchar_t* const kUnsupported = L"Not supported by the emulated device";
const wchar_t* const kInitFailed = L"Initialisation failed";
const wchar_t* const kPermissionDenied = L"Permission denied";

char* copyString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    char* result = new char[size_t(bytes.size()) + 1];
    // The extra byte is the terminating zero that QByteArray keeps behind its data. The array
    // comes from new[] because freeEnumeration() releases it with delete[].
    std::memcpy(result, bytes.constData(), size_t(bytes.size()) + 1);
    return result;
}

wchar_t* copyWide(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    wchar_t* result = new wchar_t[wide.size() + 1];
    std::wmemcpy(result, wide.c_str(), wide.size() + 1);
    return result;
}

QString manufacturerName()
{
    return QStringLiteral("KELVARO");
}

} // namespace

FakeHidBus& FakeHidBus::instance()
{
    // Never destroyed: reader threads may still wait on it while the process exits, and the
    // handle records must stay reachable.
    static FakeHidBus* bus = new FakeHidBus;
    return *bus;
}

int FakeHidBus::init()
{
    std::lock_guard<std::mutex> lock(mutex);
    // A failing init leaves mInitialized as it was.
    if (mInitResult != 0) {
        mGlobalError = kInitFailed;
        return mInitResult;
    }
    mInitialized = true;
    mGlobalError = kSuccess;
    return 0;
}

// Only the flag changes: devices stay plugged in and open handles stay usable.
int FakeHidBus::exit()
{
    std::lock_guard<std::mutex> lock(mutex);
    mInitialized = false;
    return 0;
}

// Builds an entry that shares no memory with the device; whoever receives it must release it
// through freeEnumeration().
hid_device_info* FakeHidBus::makeInfo(const EmulatedDevice& device, int interface)
{
    auto* info = new hid_device_info{};
    info->path = copyString(device.path(interface));
    info->vendor_id = device.vendorId();
    info->product_id = device.productId();
    info->serial_number = copyWide(device.serialNumber());
    info->release_number = 0x0100;
    info->manufacturer_string = copyWide(manufacturerName());
    info->product_string = copyWide(device.modelName());
    // The usage page sets the first interface, the one carrying the frames, apart from the others.
    info->usage_page = interface == 0 ? 0xFF00 : 0x000C;
    info->usage = 0x0001;
    info->interface_number = interface;
    info->next = nullptr;
    info->bus_type = HID_API_BUS_USB;
    return info;
}

// Lists the interfaces of each matching device one after another in plug order; returns null and
// sets the bus-wide error when nothing matches.
hid_device_info* FakeHidBus::enumerate(unsigned short vendorId, unsigned short productId)
{
    std::lock_guard<std::mutex> lock(mutex);
    ++mEnumerateCalls;
    const auto now = Clock::now();
    hid_device_info* first = nullptr;
    hid_device_info* last = nullptr;
    for (const auto& device : mDevices) {
        if (!device->presentLocked(now)) {
            continue;
        }
        // An id of 0 is a wildcard, so (0, 0) lists every present device.
        if ((vendorId != 0 && vendorId != device->vendorId()) || (productId != 0 && productId != device->productId())) {
            continue;
        }
        for (int i = 0; i < device->interfaceCount(); ++i) {
            hid_device_info* info = makeInfo(*device, i);
            if (last) {
                last->next = info;
            } else {
                first = info;
            }
            last = info;
        }
    }
    mGlobalError = first ? kSuccess : kNoDevice;
    return first;
}

void FakeHidBus::freeEnumeration(hid_device_info* list)
{
    while (list) {
        // Read before the entry is deleted. A null list simply ends the loop.
        hid_device_info* next = list->next;
        delete[] list->path;
        delete[] list->serial_number;
        delete[] list->manufacturer_string;
        delete[] list->product_string;
        delete list;
        list = next;
    }
}

hid_device* FakeHidBus::openDeviceLocked(const std::shared_ptr<EmulatedDevice>& device, int interface)
{
    if (device->mOpenRefused) {
        mGlobalError = kPermissionDenied;
        return nullptr;
    }
    auto* handle = new hid_device_;
    handle->device = device;
    handle->interfaceNumber = interface;
    handle->info = makeInfo(*device, interface);
    // Handles are only ever added to this set, which lets usableLocked() tell a closed handle from
    // a usable one without touching freed memory.
    mHandles.insert(handle);
    device->attachLocked(handle, Clock::now());
    mGlobalError = kSuccess;
    return handle;
}

hid_device* FakeHidBus::open(unsigned short vendorId, unsigned short productId, const wchar_t* serial)
{
    std::lock_guard<std::mutex> lock(mutex);
    ++mOpenCalls;
    const auto now = Clock::now();
    for (const auto& device : mDevices) {
        // Unlike in enumerate(), an id of 0 is no wildcard here.
        if (!device->presentLocked(now) || device->vendorId() != vendorId || device->productId() != productId) {
            continue;
        }
        // A null serial accepts any device with the right ids.
        if (serial && QString::fromWCharArray(serial) != device->serialNumber()) {
            continue;
        }
        return openDeviceLocked(device, 0);
    }
    mGlobalError = kNoDevice;
    return nullptr;
}

hid_device* FakeHidBus::openPath(const char* path)
{
    std::lock_guard<std::mutex> lock(mutex);
    ++mOpenCalls;
    if (!path) {
        mGlobalError = kBadArgument;
        return nullptr;
    }
    const QString wanted = QString::fromUtf8(path);
    const auto now = Clock::now();
    for (const auto& device : mDevices) {
        if (!device->presentLocked(now)) {
            continue;
        }
        for (int i = 0; i < device->interfaceCount(); ++i) {
            // The first match ends the search even if the device refuses to be opened; the error
            // then says permission denied and not that no device was found.
            if (device->path(i) == wanted) {
                return openDeviceLocked(device, i);
            }
        }
    }
    mGlobalError = kNoDevice;
    return nullptr;
}

bool FakeHidBus::usableLocked(hid_device* handle)
{
    // The order matters: the pointer is looked up in the set before it is dereferenced, so an
    // unknown pointer is never followed.
    if (!handle || mHandles.find(handle) == mHandles.end() || !handle->open) {
        ++mMisuse;
        mGlobalError = kBadHandle;
        return false;
    }
    return true;
}

int FakeHidBus::write(hid_device* handle, const unsigned char* data, size_t length)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!usableLocked(handle)) {
        return -1;
    }
    if (!data || length == 0) {
        handle->error = kBadArgument;
        return -1;
    }
    // A handle whose device has left is still a valid handle, so this fails without counting as
    // misuse.
    if (handle->gone) {
        handle->error = kDisconnected;
        return -1;
    }
    const int result = handle->device->writeLocked(handle, data, length);
    handle->error = result < 0 ? L"Write failed" : kSuccess;
    return result;
}

// Returns the number of bytes copied, 0 when the time is up, or -1 on an error. Each pass of the
// loop tests closed, gone, report and deadline in that order, and every wake-up, even a spurious
// one, goes through all of them again.
int FakeHidBus::read(hid_device* handle, unsigned char* data, size_t length, int milliseconds, bool honourNonBlocking)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (!usableLocked(handle)) {
        return -1;
    }
    if (!data) {
        handle->error = kBadArgument;
        return -1;
    }
    if (honourNonBlocking && handle->nonBlocking) {
        milliseconds = 0;
    }
    // A wait without end is negative and so never raises this maximum.
    mLongestReadWait = std::max(mLongestReadWait, milliseconds);
    const bool waitWithoutEnd = milliseconds < 0;
    // Fixed once, so wake-ups in between do not lengthen the wait. With a timeout of 0 the
    // deadline has already come, but the inbox is still looked at once.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    // close() waits for this count to reach zero, so each way out of the loop must pass the
    // decrement below.
    ++handle->readers;
    int result = 0;
    for (;;) {
        if (!handle->open) {
            handle->error = kBadHandle;
            result = -1;
            break;
        }
        // Tested before the inbox, so reports still queued when the device leaves are not
        // delivered.
        if (handle->gone) {
            handle->error = kDisconnected;
            result = -1;
            break;
        }
        const Clock::time_point now = Clock::now();
        const Clock::time_point nextLevels = handle->device->levelsLocked(handle, now);
        // Tested before the deadline, so a report that is ready wins over a timeout that has just
        // passed.
        if (!handle->inbox.empty()) {
            const QByteArray report = handle->inbox.front();
            handle->inbox.pop_front();
            // A report longer than the buffer is cut and its rest is lost: 64 bytes read into a
            // buffer of 16 return 16, and the next read starts with the next report.
            const size_t count = std::min(length, size_t(report.size()));
            std::memcpy(data, report.constData(), count);
            handle->error = kSuccess;
            result = int(count);
            break;
        }
        if (!waitWithoutEnd && now >= deadline) {
            handle->error = kSuccess;
            result = 0;
            break;
        }
        // Sleeps until the earlier of the deadline and the next levels. With 100 ms left and
        // levels due in 30 ms it wakes after 30 ms and goes round again.
        const Clock::time_point wake = waitWithoutEnd ? nextLevels : std::min(deadline, nextLevels);
        ++handle->waiting;
        // The maximum time point means that nothing is scheduled, so only a notification can end
        // this wait.
        if (wake == Clock::time_point::max()) {
            handle->changed.wait(lock);
        } else {
            handle->changed.wait_until(lock, wake);
        }
        --handle->waiting;
    }
    // The last reader to leave wakes a close() waiting for the handle.
    if (--handle->readers == 0) {
        handle->changed.notify_all();
    }
    return result;
}

int FakeHidBus::setNonBlocking(hid_device* handle, int nonBlocking)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!usableLocked(handle)) {
        return -1;
    }
    // Takes effect with the next hid_read(): a read already waiting has fixed its deadline and
    // keeps it.
    handle->nonBlocking = nonBlocking != 0;
    handle->changed.notify_all();
    return 0;
}

void FakeHidBus::close(hid_device* handle)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (!usableLocked(handle)) {
        return;
    }
    // Cleared before waiting, because the wait releases the mutex: new calls are then refused, and
    // a second close counts as misuse.
    handle->open = false;
    handle->changed.notify_all();
    // Readers blocked on this handle return -1; the record stays valid for them.
    handle->changed.wait(lock, [handle] { return handle->readers == 0; });
    // Only now is no reader left that could still use the inbox or the device through this handle.
    handle->device->detachLocked(handle);
    handle->inbox.clear();
    freeEnumeration(handle->info);
    handle->info = nullptr;
}

int FakeHidBus::unsupported(hid_device* handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!usableLocked(handle)) {
        return -1;
    }
    handle->error = kUnsupported;
    return -1;
}

// Does not ask whether the device is gone: the handle shares ownership of it, so the strings can
// still be read after unplugging.
int FakeHidBus::deviceString(hid_device* handle, int which, wchar_t* buffer, size_t maxLength)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!usableLocked(handle)) {
        return -1;
    }
    if (!buffer || maxLength == 0) {
        handle->error = kBadArgument;
        return -1;
    }
    QString text;
    switch (which) {
    case Manufacturer:
        text = manufacturerName();
        break;
    case Product:
        text = handle->device->modelName();
        break;
    // Any other value of which gives the serial number.
    default:
        text = handle->device->serialNumber();
        break;
    }
    const std::wstring wide = text.toStdWString();
    // One place is kept for the terminating zero: with maxLength 4, "KELVARO" becomes "KEL".
    const size_t count = std::min(wide.size(), maxLength - 1);
    std::wmemcpy(buffer, wide.c_str(), count);
    buffer[count] = L'\0';
    handle->error = kSuccess;
    return 0;
}

hid_device_info* FakeHidBus::deviceInfo(hid_device* handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!usableLocked(handle)) {
        return nullptr;
    }
    return handle->info;
}

const wchar_t* FakeHidBus::error(hid_device* handle)
{
    // The bus-wide text is loaded atomically, without taking the mutex.
    if (!handle) {
        return mGlobalError.load();
    }
    std::lock_guard<std::mutex> lock(mutex);
    // An unknown pointer gets a text but is not counted as misuse; a closed handle still returns
    // its own last error.
    if (mHandles.find(handle) == mHandles.end()) {
        return kBadHandle;
    }
    return handle->error;
}

std::shared_ptr<EmulatedDevice> FakeHidBus::plug(int model, unsigned short vendorId, unsigned short productId,
                                                 int interfaces)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Any model other than ZT40 becomes an R75, and an interface count below 1 becomes 1. Serial
    // numbers count up from 1 after a reset, so devices plugged in together differ.
    auto device =
        std::make_shared<EmulatedDevice>(model == EmulatedModel::ZT40 ? EmulatedModel::ZT40 : EmulatedModel::R75,
                                         vendorId, productId, std::max(interfaces, 1), mNextSerial++);
    mDevices.push_back(device);
    return device;
}

std::vector<std::shared_ptr<EmulatedDevice>> FakeHidBus::devices()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Returns a copy made under the lock; its shared pointers keep the devices alive even if
    // reset() runs meanwhile.
    return mDevices;
}

void FakeHidBus::reset()
{
    std::lock_guard<std::mutex> lock(mutex);
    // The devices must leave before the list is cleared, since open handles and tests may still
    // hold them. The handle set and mInitialized are left as they are.
    for (const auto& device : mDevices) {
        device->leaveBusLocked();
    }
    mDevices.clear();
    mInitResult = 0;
    mOpenCalls = 0;
    mEnumerateCalls = 0;
    mMisuse = 0;
    mLongestReadWait = 0;
    mNextSerial = 1;
    mGlobalError = kSuccess;
}

bool FakeHidBus::initialized()
{
    // This and the getters below take the lock because the program's threads may be changing the
    // values at the same time.
    std::lock_guard<std::mutex> lock(mutex);
    return mInitialized;
}

void FakeHidBus::setInitResult(int result)
{
    std::lock_guard<std::mutex> lock(mutex);
    mInitResult = result;
}

int FakeHidBus::openCalls()
{
    std::lock_guard<std::mutex> lock(mutex);
    return mOpenCalls;
}

int FakeHidBus::enumerateCalls()
{
    std::lock_guard<std::mutex> lock(mutex);
    return mEnumerateCalls;
}

int FakeHidBus::misuseCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return mMisuse;
}

int FakeHidBus::longestReadWait()
{
    std::lock_guard<std::mutex> lock(mutex);
    return mLongestReadWait;
}
