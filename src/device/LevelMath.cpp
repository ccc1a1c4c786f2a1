#include "device/LevelMath.h"

#include <cmath>
#include <limits>

double LevelMath::linearToDb(qint64 linear)
{
    if (linear <= 0)
        return SilenceDb;
    return 20.0 * std::log10(double(linear) / double(UnityGain));
}

qint64 LevelMath::dbToLinear(double dB, double floor)
{
    // Also silence for a value that is no number.
    if (!(dB > floor))
        return 0;
    const double linear = std::pow(10.0, dB / 20.0) * double(UnityGain);
    // Far above any real gain: keep the conversion defined.
    if (!(linear < 9.2e18))
        return std::numeric_limits<qint64>::max();
    return qint64(linear);
}
