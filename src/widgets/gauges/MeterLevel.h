#pragma once

// Conversion of the device's level reports (int, tenths of a decibel; 1 means overload)
// into whole decibels for the meters.
class MeterLevel
{
public:
    // v / 10 rounded toward minus infinity.
    static int floorTenths(int v);

    // Returns false for a report above 1, which the meters ignore. Otherwise db is 0 with
    // overload set for 1, else floorTenths(v) raised to the floor.
    static bool convert(int v, int floor, int* db, bool* overload);

    // The origin and gained levels of one report and the strip's gain in whole dB. False
    // for a report above 1. The gained level is the origin plus the gain (1 for an
    // overloaded origin), between floor and 0; a sum above 0 dB is an overload of the
    // gained bar, an origin of 1 an overload of the origin bar.
    struct OriginGained
    {
        int origin = 0;
        int gained = 0;
        bool originOverload = false;
        bool gainedOverload = false;
    };
    static bool convertWithGain(int v, int gain, int floor, OriginGained* result);
};
