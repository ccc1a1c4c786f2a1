/*
 * Chooses step, grid and text format by testing a value against the scale points from the top
 * down, which needs scalePoint1 >= scalePoint2 >= rangeMin.
 */
#include "widgets/gauges/ZoneScale.h"

#include <cmath>

float ZoneScale::stepDown(float value) const
{
    if (value > float(scalePoint1))
        return value - 0.5f;
    if (value > float(scalePoint2))
        return value - 1.0f;
    if (value > float(rangeMin))
        return value - 2.0f;
    return value;
}

float ZoneScale::stepUp(float value) const
{
    // Inclusive here but strict in stepDown, so a step from a boundary takes the size of the zone
    // it enters.
    if (value >= float(scalePoint1))
        return value + 0.5f;
    if (value >= float(scalePoint2))
        return value + 1.0f;
    if (value >= float(rangeMin))
        return value + 2.0f;
    return value;
}

bool ZoneScale::isWhole(double value)
{
    return std::floor(value) == value;
}

bool ZoneScale::fitsGrid(float value) const
{
    if (value >= float(scalePoint1) && isWhole(double(value) * 2.0))
        return true;
    if (value >= float(scalePoint2) && isWhole(value))
        return true;
    return value >= float(rangeMin) && isWhole(value) && std::fmod(double(value), 2.0) == 0.0;
}

QString ZoneScale::valueText(float value, float min, bool infinityAtMin) const
{
    QString text;
    if (value > float(scalePoint1)) {
        text = QString::number(double(value), 'f', 1);
        if (value > 0)
            text.prepend(QLatin1Char('+'));
    } else {
        text = QString::number(double(value), 'f', 0);
    }
    // Compares the rounded text, not the value: with a min of -30, -29.8 also shows as infinity.
    if (infinityAtMin && text.toFloat() == min)
        return QStringLiteral("-∞");
    return text;
}
