#pragma once

#include "support/hid/EmulatedDevice.h"

#include <QList>

#include <memory>

// Control of the fake hidapi that tests link instead of the real one. The C functions of
// <hidapi/hidapi.h> (hid_init, hid_enumerate, hid_open, hid_read_timeout, hid_write,
// hid_close, ...) are served by the emulated devices plugged in here.
//
//     auto device = FakeHid::plug(EmulatedModel::R75);   // appears in hid_enumerate
//     device->setAuthMode(3);                             // answers "Auth" with Pro audio
//     ... run the product ...
//     QCOMPARE(device->writtenReports().first(), expectedBytes);
//     device->unplug();                                   // reads and writes now fail (-1)
//
// hid_enumerate lists, per present device, one entry per interface (see plug), each with the
// device's vendor and product id, its own path, the shared serial number, the manufacturer
// "KELVARO" and the model name ("R75", "ZT40") as product string. hid_open(vid, pid, serial)
// opens the first interface of the first present match, in plug order. The frames travel on
// the first interface only; the others accept writes and never report anything.
//
// Everything is thread-safe: the product may read on one thread, write on another and close
// from a third. hid_close wakes a read blocked on the same handle (which then returns -1) and
// waits for it to leave before it returns. Handles are never freed, so a call on a closed or
// unknown handle returns -1 (or nothing) and is counted by misuseCount() instead of crashing.
// hid_read_timeout waits on a condition variable: it returns as soon as a report arrives, the
// device leaves or the handle is closed, and 0 once its timeout has passed.
//
// Not supported by the emulated devices: feature reports, hid_get_input_report and
// hid_get_indexed_string (-1 with an error text).
class FakeHid
{
public:
    using Device = std::shared_ptr<EmulatedDevice>;

    // Plugs in a new device and returns the handle that controls it. interfaces > 1 makes
    // hid_enumerate list that many entries for this one physical device, as hidraw does.
    static Device plug(EmulatedModel::Id model = EmulatedModel::R75, quint16 vendorId = EmulatedDevice::DefaultVendorId,
                       quint16 productId = EmulatedDevice::DefaultProductId, int interfaces = 1);
    // Same as device->unplug(); the device can come back with device->plugBack().
    static void unplug(const Device& device);
    static void unplugAll();
    // The devices plugged in since the last reset, present or not, in plug order.
    static QList<Device> devices();

    // Back to an empty bus: every device leaves (open handles fail) and is forgotten, the
    // counters are cleared, hid_init succeeds again. Call it at the start of each test.
    static void reset();

    static bool isInitialized();           // between hid_init and hid_exit
    static void setInitResult(int result); // what hid_init returns (0 by default)
    static int openCalls();                // calls of hid_open and hid_open_path since reset
    static int enumerateCalls();           // calls of hid_enumerate since reset
    static int misuseCount();              // calls on closed or unknown handles since reset
    static int longestReadWait();          // the longest timeout (ms) a read was given since reset
};
