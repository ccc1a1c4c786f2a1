/*
 * Selects the S1M6 variant of the shared stereo strip and forwards every setter to it, returning
 * the same object for chaining. What the strip does with the values is decided in the base class.
 */
#include "strips/origin/OriginS1M6.h"

OriginS1M6::OriginS1M6(QWidget* parent, QString name) : EasyStereoStrip(Variant::S1M6, parent, name) {}

OriginS1M6::~OriginS1M6() = default;

OriginS1M6* OriginS1M6::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

OriginS1M6* OriginS1M6::setFont(QFont font)
{
    applyFont(font);
    return this;
}

OriginS1M6* OriginS1M6::setGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    // The maximum comes first and the minimum last. All four are int, so swapped arguments would
    // still compile.
    applyGainRange(max, scalePoint1, scalePoint2, min);
    return this;
}

OriginS1M6* OriginS1M6::setGainDefault(float value)
{
    applyGainDefault(value);
    return this;
}

OriginS1M6* OriginS1M6::setUnmuteOnGainChange(bool on)
{
    applyUnmuteOnGainChange(on);
    return this;
}

OriginS1M6* OriginS1M6::setChannelNameEditable(bool editable)
{
    applyChannelNameEditable(editable);
    return this;
}

OriginS1M6* OriginS1M6::setGain(float dB)
{
    reportGain(dB);
    return this;
}

OriginS1M6* OriginS1M6::setMute(bool on)
{
    reportMute(on);
    return this;
}

OriginS1M6* OriginS1M6::setMeterLevelLeft(int level)
{
    // The flag picks the side: false for left, true for right.
    feedMeter(false, level);
    return this;
}

OriginS1M6* OriginS1M6::setMeterLevelRight(int level)
{
    feedMeter(true, level);
    return this;
}
