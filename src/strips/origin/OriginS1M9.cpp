/*
 * Selects the S1M9 variant of the shared stereo strip and hands range, default, report and meter
 * calls on to it. Each setter returns the same object, so a strip can be configured in one chained
 * expression.
 */
#include "strips/origin/OriginS1M9.h"

OriginS1M9::OriginS1M9(QWidget* parent, QString name) : EasyStereoStrip(Variant::S1M9, parent, name) {}

OriginS1M9::~OriginS1M9() = default;

OriginS1M9* OriginS1M9::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

OriginS1M9* OriginS1M9::setFont(QFont font)
{
    applyFont(font);
    return this;
}

OriginS1M9* OriginS1M9::setGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    // Order is maximum, two scale points, minimum; the compiler cannot catch a mix-up between four
    // int values.
    applyGainRange(max, scalePoint1, scalePoint2, min);
    return this;
}

OriginS1M9* OriginS1M9::setGainDefault(float value)
{
    applyGainDefault(value);
    return this;
}

OriginS1M9* OriginS1M9::setUnmuteOnGainChange(bool on)
{
    applyUnmuteOnGainChange(on);
    return this;
}

OriginS1M9* OriginS1M9::setChannelNameEditable(bool editable)
{
    applyChannelNameEditable(editable);
    return this;
}

OriginS1M9* OriginS1M9::setGain(float dB)
{
    reportGain(dB);
    return this;
}

OriginS1M9* OriginS1M9::setMute(bool on)
{
    reportMute(on);
    return this;
}

OriginS1M9* OriginS1M9::setMeterLevelLeft(int level)
{
    // The first argument is the side, with false for left.
    feedMeter(false, level);
    return this;
}

OriginS1M9* OriginS1M9::setMeterLevelRight(int level)
{
    feedMeter(true, level);
    return this;
}
