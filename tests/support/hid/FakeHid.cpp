/*
 * Passes the tests' control calls on to the single FakeHidBus, which also serves the C functions,
 * so both sides act on the same devices and counters. Nothing is stored here.
 */
#include "support/hid/FakeHid.h"

#include "support/hid/FakeHidBus.h"

FakeHid::Device FakeHid::plug(EmulatedModel::Id model, quint16 vendorId, quint16 productId, int interfaces)
{
    return FakeHidBus::instance().plug(model, vendorId, productId, interfaces);
}

void FakeHid::unplug(const Device& device)
{
    // An empty handle is ignored.
    if (device) {
        device->unplug();
    }
}

void FakeHid::unplugAll()
{
    // The loop runs over a copy of the bus's list, so the bus is not locked while the devices are
    // told to leave.
    for (const Device& device : FakeHidBus::instance().devices()) {
        device->unplug();
    }
}

QList<FakeHid::Device> FakeHid::devices()
{
    // Copied one by one, because the bus hands out a std::vector.
    QList<Device> result;
    for (const Device& device : FakeHidBus::instance().devices()) {
        result.append(device);
    }
    return result;
}

void FakeHid::reset()
{
    FakeHidBus::instance().reset();
}

bool FakeHid::isInitialized()
{
    return FakeHidBus::instance().initialized();
}

void FakeHid::setInitResult(int result)
{
    FakeHidBus::instance().setInitResult(result);
}

int FakeHid::openCalls()
{
    return FakeHidBus::instance().openCalls();
}

int FakeHid::enumerateCalls()
{
    return FakeHidBus::instance().enumerateCalls();
}

int FakeHid::misuseCount()
{
    return FakeHidBus::instance().misuseCount();
}

int FakeHid::longestReadWait()
{
    return FakeHidBus::instance().longestReadWait();
}
