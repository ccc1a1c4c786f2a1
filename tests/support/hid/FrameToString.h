#pragma once

#include "support/hid/EmulatedDevice.h"

#include <QString>
#include <QtTest>

// A frame as a failed comparison prints it: "0x7705=2".
namespace QTest {
template <>
inline char* toString(const EmulatedDevice::Frame& frame)
{
    return qstrdup(QStringLiteral("0x%1=%2").arg(frame.address, 4, 16, QChar('0')).arg(frame.value).toUtf8().constData());
}
} // namespace QTest
