#pragma once

#include <QString>

// One device's USB identity as text: hexadecimal ids with the "0x" prefix, such as "0x152A".
struct DeviceUsbId
{
    QString vendorId;
    QString productId;

    friend bool operator==(const DeviceUsbId& a, const DeviceUsbId& b)
    {
        return a.vendorId == b.vendorId && a.productId == b.productId;
    }
    friend bool operator!=(const DeviceUsbId& a, const DeviceUsbId& b) { return !(a == b); }
};
