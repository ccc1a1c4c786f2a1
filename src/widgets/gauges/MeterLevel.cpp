/*
 * Turns tenths of a decibel into whole decibels, keeping 1 apart as the overload mark.
 */
#include "widgets/gauges/MeterLevel.h"

#include <algorithm>

int MeterLevel::floorTenths(int v)
{
    int q = v / 10;
    // Division truncates toward zero: -15 gives -1 and must step down to -2, while -20 is exact.
    if (v % 10 != 0 && v < 0)
        --q;
    return q;
}

bool MeterLevel::convert(int v, int floor, int* db, bool* overload)
{
    if (v > 1)
        return false;
    *overload = v == 1;
    *db = *overload ? 0 : std::max(floorTenths(v), floor);
    return true;
}

bool MeterLevel::convertWithGain(int v, int gain, int floor, OriginGained* result)
{
    if (v > 1)
        return false;
    const int o = v == 1 ? 1 : floorTenths(v);
    // In 64 bits: a gain near the int limits must not wrap around.
    const long long sum = static_cast<long long>(o) + gain;
    // Any sum above 0 becomes the overload mark: -3 with gain 10 gives 7, clamped to 1.
    int gained = int(std::clamp<long long>(sum, floor, 1));
    int origin = std::max(o, floor);
    result->originOverload = origin == 1;
    if (result->originOverload)
        origin = 0;
    result->gainedOverload = gained == 1;
    if (result->gainedOverload)
        gained = 0;
    result->origin = origin;
    result->gained = gained;
    return true;
}
