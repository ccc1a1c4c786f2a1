// The C API of hidapi.h, served by the emulated devices on FakeHidBus.

#include "support/hid/FakeHidBus.h"

#include <hidapi/hidapi.h>

extern "C" {

int hid_init(void)
{
    return FakeHidBus::instance().init();
}

int hid_exit(void)
{
    return FakeHidBus::instance().exit();
}

// An id of 0 matches any vendor or product. The caller owns the returned list and gives it back
// through hid_free_enumeration().
struct hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    return FakeHidBus::instance().enumerate(vendor_id, product_id);
}

// Needs no bus instance, since the list is a separate copy that refers to no device.
void hid_free_enumeration(struct hid_device_info* devs)
{
    FakeHidBus::freeEnumeration(devs);
}

hid_device* hid_open(unsigned short vendor_id, unsigned short product_id, const wchar_t* serial_number)
{
    return FakeHidBus::instance().open(vendor_id, product_id, serial_number);
}

hid_device* hid_open_path(const char* path)
{
    return FakeHidBus::instance().openPath(path);
}

int hid_write(hid_device* dev, const unsigned char* data, size_t length)
{
    return FakeHidBus::instance().write(dev, data, length);
}

// The false makes the read ignore the handle's non-blocking flag: the timeout given here alone
// decides, and a negative one waits without end.
int hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds)
{
    return FakeHidBus::instance().read(dev, data, length, milliseconds, false);
}

// Waits without end (-1) unless hid_set_nonblocking() was called on the handle, in which case the
// bus turns the wait into 0.
int hid_read(hid_device* dev, unsigned char* data, size_t length)
{
    return FakeHidBus::instance().read(dev, data, length, -1, true);
}

int hid_set_nonblocking(hid_device* dev, int nonblock)
{
    return FakeHidBus::instance().setNonBlocking(dev, nonblock);
}

// The buffer is never touched. The handle is still checked, so a closed one counts as misuse here
// too.
int hid_send_feature_report(hid_device* dev, const unsigned char*, size_t)
{
    return FakeHidBus::instance().unsupported(dev);
}

int hid_get_feature_report(hid_device* dev, unsigned char*, size_t)
{
    return FakeHidBus::instance().unsupported(dev);
}

int hid_get_input_report(hid_device* dev, unsigned char*, size_t)
{
    return FakeHidBus::instance().unsupported(dev);
}

void hid_close(hid_device* dev)
{
    FakeHidBus::instance().close(dev);
}

// maxlen counts wide characters including the terminating zero; a longer name is cut.
int hid_get_manufacturer_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    return FakeHidBus::instance().deviceString(dev, FakeHidBus::Manufacturer, string, maxlen);
}

int hid_get_product_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    return FakeHidBus::instance().deviceString(dev, FakeHidBus::Product, string, maxlen);
}

int hid_get_serial_number_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    return FakeHidBus::instance().deviceString(dev, FakeHidBus::Serial, string, maxlen);
}

// The entry belongs to the handle and is freed by hid_close(), so the caller must neither free it
// nor use it afterwards.
struct hid_device_info* hid_get_device_info(hid_device* dev)
{
    return FakeHidBus::instance().deviceInfo(dev);
}

int hid_get_indexed_string(hid_device* dev, int, wchar_t*, size_t)
{
    return FakeHidBus::instance().unsupported(dev);
}

// A null handle asks for the last bus-wide error, such as that of a failed hid_open().
const wchar_t* hid_error(hid_device* dev)
{
    return FakeHidBus::instance().error(dev);
}

const struct hid_api_version* hid_version(void)
{
    // Static, so the returned pointer stays valid; the numbers come from the hidapi header this
    // was built with.
    static const hid_api_version version = {HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR, HID_API_VERSION_PATCH};
    return &version;
}

const char* hid_version_str(void)
{
    return HID_API_VERSION_STR;
}

} // extern "C"
