#pragma once

#include <QString>

// A decibel range split by two scale points into three zones of falling resolution:
// half steps at and above the first point, whole steps down to the second point and
// double steps below it. Shared by the zone-stepped dials and the zone fader.
class ZoneScale
{
public:
    int rangeMax = 0;
    int scalePoint1 = -10;
    int scalePoint2 = -20;
    int rangeMin = -30;

    // One step down or up from value, chosen by the zone the value lies in. From exactly
    // the first scale point a step down is 1 and a step up 0.5. No clamping.
    float stepDown(float value) const;
    float stepUp(float value) const;

    // True when value lies on the grid of its zone: a half step at or above the first
    // point, a whole number at or above the second, an even whole number above the floor.
    bool fitsGrid(float value) const;

    // One decimal with a "+" for positive values above the first point, no decimals at or
    // below it; "-∞" when infinityAtMin is set and the text reads as min.
    QString valueText(float value, float min, bool infinityAtMin) const;

    static bool isWhole(double value);
};
