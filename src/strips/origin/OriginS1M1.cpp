/*
 * Gives the shared microphone strip its public, chainable setters. Each one passes its argument to
 * an inherited method and returns this object, so calls can be strung together without losing the
 * derived type. The class itself holds no state.
 */
#include "strips/origin/OriginS1M1.h"

OriginS1M1::OriginS1M1(QWidget* parent, QString name) : EasyMicStrip(true, parent, name) {}

OriginS1M1::~OriginS1M1() = default;

OriginS1M1* OriginS1M1::setName(QString name)
{
    // The qualification is required: a plain setName here would call this same method without end.
    OriginBase::setName(name);
    return this;
}

OriginS1M1* OriginS1M1::setFont(QFont font)
{
    applyFont(font);
    return this;
}

OriginS1M1* OriginS1M1::setGainRange(float min, float max)
{
    applyGainRange(min, max);
    return this;
}

OriginS1M1* OriginS1M1::setGainDefault(float value)
{
    applyGainDefault(value);
    return this;
}

OriginS1M1* OriginS1M1::setUnmuteOnGainChange(bool on)
{
    applyUnmuteOnGainChange(on);
    return this;
}

OriginS1M1* OriginS1M1::setChannelNameEditable(bool editable)
{
    applyChannelNameEditable(editable);
    return this;
}

OriginS1M1* OriginS1M1::set48V(bool on)
{
    report48V(on);
    return this;
}

OriginS1M1* OriginS1M1::setGain(float dB)
{
    reportGain(dB);
    return this;
}

OriginS1M1* OriginS1M1::setMute(bool on)
{
    reportMute(on);
    return this;
}

OriginS1M1* OriginS1M1::setMic(QString source)
{
    // The text is passed on unchecked; choosing a button for an unknown name is left to the base.
    reportMic(source);
    return this;
}

OriginS1M1* OriginS1M1::setMeterLevel(int level)
{
    feedMeter(level);
    return this;
}
