/*
 * Forwards each call to the inherited strip and returns the same object, so calls can be chained.
 * Setup goes to the apply functions, device reports to the report functions, and meter levels to
 * feedMeter; no state is kept here.
 */
#include "strips/origin/OriginS1M2.h"

OriginS1M2::OriginS1M2(QWidget* parent, QString name) : EasyMicStrip(false, parent, name) {}

OriginS1M2::~OriginS1M2() = default;

OriginS1M2* OriginS1M2::setName(QString name)
{
    // The base must be named: a plain setName(name) would pick this override-like function again
    // and never return.
    OriginBase::setName(name);
    return this;
}

OriginS1M2* OriginS1M2::setFont(QFont font)
{
    applyFont(font);
    return this;
}

OriginS1M2* OriginS1M2::setGainRange(float min, float max)
{
    applyGainRange(min, max);
    return this;
}

OriginS1M2* OriginS1M2::setGainDefault(float value)
{
    applyGainDefault(value);
    return this;
}

OriginS1M2* OriginS1M2::setUnmuteOnGainChange(bool on)
{
    applyUnmuteOnGainChange(on);
    return this;
}

OriginS1M2* OriginS1M2::setChannelNameEditable(bool editable)
{
    applyChannelNameEditable(editable);
    return this;
}

OriginS1M2* OriginS1M2::set48V(bool on)
{
    report48V(on);
    return this;
}

OriginS1M2* OriginS1M2::setGain(float dB)
{
    reportGain(dB);
    return this;
}

OriginS1M2* OriginS1M2::setMute(bool on)
{
    reportMute(on);
    return this;
}

OriginS1M2* OriginS1M2::setMeterLevel(int level)
{
    feedMeter(level);
    return this;
}
